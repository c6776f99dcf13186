#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/ProfileSwap.h"

struct sqlite3;

// The persistent key-value store: one SQLite file, table
//   profile(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT)
// in WAL mode with synchronous=FULL. Reads come from an in-memory copy; writes mark keys dirty;
// Flush writes every dirty key in one transaction, so a batch lands whole or not at all.
//
// A file that is not a usable profile (not a database, truncated, failing quick_check, another
// schema) is renamed aside as NAME.corrupt-TIMESTAMP, never deleted, and a fresh store starts;
// `notice()` then says so in plain words. Such a notice is remembered beside the profile (an
// empty NAME.notice.* file, which needs no free space) until MarkNoticeSeen(), so a start that
// dies before the player saw it tells it again next time.
//
// One bad row is a bad value, not a bad file: a number outside 32 bits is held to the 32-bit
// range, text or a blob where a number belongs reads as absent, and each is logged by its key.
//
// A profile that can be read but not written (a read-only file, folder or drive) still opens, so
// the player keeps their progress on screen; `saveProblem()` says why nothing can be saved, and
// so does every failed Flush (a full disk) until one succeeds again.
class KeyValueStore {
 public:
  enum class Kind { Int = 1, Text = 2 };

  struct Entry {
    std::string key;
    Kind kind;
    std::int32_t intValue;
    std::string textValue;
  };

  // Opens or creates the file. Never throws for a bad file (it is moved aside). Throws
  // std::runtime_error naming the cause when there is no profile to play with: the path is a
  // folder, its folder is missing, a new file cannot be created (read-only folder, full disk), or
  // another program holds it locked. Such a profile is left exactly as it was.
  static std::unique_ptr<KeyValueStore> Open(const std::string& path);
  // A store that lives in memory only (unit tests); Flush always succeeds.
  static std::unique_ptr<KeyValueStore> InMemory();
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Reads. An absent key, or a key stored with the other kind, reads as nothing (a kind
  // mismatch is logged once per key).
  std::optional<std::int32_t> GetInt(std::string_view key) const;
  std::optional<std::string> GetText(std::string_view key) const;
  bool Has(std::string_view key) const;

  // Writes land in memory at once; an unchanged value is not a write.
  void SetInt(std::string_view key, std::int32_t value);
  void SetText(std::string_view key, std::string_view value);

  // Writes every dirty key in one transaction. On failure (full disk, read-only folder, locked
  // file) the values stay in memory and dirty, the failure is logged (once per distinct reason),
  // and the next Flush tries again. Returns whether everything is stored.
  bool Flush();

  // Before the profile is started afresh over what it holds: keeps a consistent copy of the file
  // as NAME.reset-TIMESTAMP and adds a notice naming it. False, with the cause in `failure`, when
  // no copy could be made. A store in memory has nothing to keep and says true.
  bool KeepCopyBeforeReset(std::string* failure);
  // Puts a checked profile image (ProfileArchive::ReadImage) in the place of this store's file,
  // the current profile saved and kept aside first (ProfileSwap), and goes on with whichever
  // profile is in place afterwards: the new one, or the old one when the swap was refused.
  ProfileSwap::Outcome ReplaceWith(std::string_view image);
  // Keys held, counting rows that were stored but could not be read.
  std::size_t StoredKeys() const { return values_.size() + unreadableRows_; }

  std::size_t DirtyCount() const { return dirty_.size(); }
  // Transactions committed by this store: a launch that changes nothing commits none.
  std::int64_t CommittedFlushes() const { return committed_; }
  std::vector<Entry> All() const;  // in key order
  const std::string& path() const { return path_; }
  // What happened to the profile that the player should be told (a profile kept aside), or empty.
  const std::string& notice() const { return notice_; }
  // Why the profile cannot be saved now, as the end of a sentence ("the disk is full"), or empty.
  const std::string& saveProblem() const { return saveProblem_; }
  // Changes whenever notice() or saveProblem() does, so a screen can redraw only then.
  std::uint32_t noticeGeneration() const { return noticeGeneration_; }
  // The player has seen notice(): it is not repeated at the next start.
  void MarkNoticeSeen();

 private:
  KeyValueStore() = default;
  bool OpenFile(const std::string& path, std::string* whyBad);
  bool OpenReadOnly(const std::string& path);
  void AddNotice(const std::string& keptPath, const std::string& sentence);
  void LoadPendingNotices();
  void SetSaveProblem(std::string problem);
  std::string CauseOf(int code) const;
  bool LoadAll(std::string* whyBad);
  void Set(std::string_view key, Kind kind, std::int32_t intValue, std::string_view textValue);
  std::string WriteDirty();
  void Close();

  sqlite3* db_ = nullptr;
  std::string path_;
  std::string notice_;
  std::vector<std::string> noticeMarkers_;  // files that remember notice() until it is seen
  std::string saveProblem_;
  std::uint32_t noticeGeneration_ = 0;
  bool readOnly_ = false;
  std::size_t unreadableRows_ = 0;
  std::map<std::string, Entry, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  mutable std::map<std::string, bool, std::less<>> mismatchLogged_;
  std::int64_t committed_ = 0;
  std::string lastFlushError_;
};
