#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// The persistent key-value store: one SQLite file, table
//   profile(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT)
// in WAL mode with synchronous=FULL. Reads come from an in-memory copy; writes mark keys dirty;
// Flush writes every dirty key in one transaction, so a batch lands whole or not at all.
//
// A file that is not a usable profile (not a database, truncated, failing quick_check, another
// schema) is renamed aside as NAME.corrupt-TIMESTAMP, never deleted, and a fresh store starts;
// `notice()` then says so in plain words for the first screen.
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
  // std::runtime_error with the reason when the file cannot be used for another cause (locked by
  // another program, read-only, an unusable folder): such a profile is left exactly as it was.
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

  std::size_t DirtyCount() const { return dirty_.size(); }
  // Transactions committed by this store: a launch that changes nothing commits none.
  std::int64_t CommittedFlushes() const { return committed_; }
  std::vector<Entry> All() const;  // in key order
  const std::string& path() const { return path_; }
  // What happened at open that the player should be told (a profile kept aside), or empty.
  const std::string& notice() const { return notice_; }

 private:
  KeyValueStore() = default;
  bool OpenFile(const std::string& path, std::string* whyBad);
  bool LoadAll(std::string* whyBad);
  void Set(std::string_view key, Kind kind, std::int32_t intValue, std::string_view textValue);
  std::string WriteDirty();
  void Close();

  sqlite3* db_ = nullptr;
  std::string path_;
  std::string notice_;
  std::map<std::string, Entry, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  mutable std::map<std::string, bool, std::less<>> mismatchLogged_;
  std::int64_t committed_ = 0;
  std::string lastFlushError_;
};
