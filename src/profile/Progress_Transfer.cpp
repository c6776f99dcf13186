/*
 * Puts progress through one chain of checks in both directions: the SQLite image, then each row,
 * then the first-start marker. Export takes a snapshot, checks it and only then packs and writes
 * it; import reads the whole file into memory, unpacks and checks it, and only then hands the
 * image to a swap. The two imports differ just in who swaps, ProfileSwap by path or the open store
 * itself.
 */
#include "profile/Progress_Transfer.h"

#include <filesystem>

#include "profile/ProfileKeys.h"
#include "services/ProfileArchive.h"
#include "services/ProfileSwap.h"

namespace {

namespace fs = std::filesystem;
using Result = Progress_Transfer::Result;
using Fault = Progress_Transfer::Fault;

Result Fail(Fault fault, std::string message) { return {fault, std::move(message), {}}; }

// The rules a profile must meet to travel, after the file and the store's own have passed.
std::string WhyNotProgress(const std::vector<KeyValueStore::Entry>& rows) {
  bool started = false;
  // The first bad row ends the check, so the message names one problem.
  for (const KeyValueStore::Entry& row : rows) {
    if (std::string why = ProfileKeys::WhyNotPlayable(row); !why.empty()) return why;
    // The marker has no range, so a 0 passes WhyNotPlayable; it just does not count as a finished
    // start, while 1 does.
    if (row.key == ProfileKeys::kFirstSaveGame && row.intValue > 0) started = true;
  }
  // Without the marker the first start would set the profile up afresh over what it holds.
  if (!started) return "it holds no finished first start (\"FIRST_SAVE_GAME\")";
  return {};
}

// The rows are filled before the progress rules run, so they mean something to a caller only when
// the result is ok.
Result CheckImage(std::string_view image, std::vector<KeyValueStore::Entry>* rows) {
  std::string why;
  if (!ProfileArchive::ReadImage(image, rows, &why)) return Fail(Fault::BadFile, why);
  why = WhyNotProgress(*rows);
  if (!why.empty()) return Fail(Fault::BadFile, why);
  return {};
}

// Reads and checks a progress file; `image` then points into `bytes`.
Result Load(const std::string& file, std::string* bytes, std::string_view* image) {
  std::string why;
  // A file that cannot be read is CannotUse, as it may work later; one with the wrong content is
  // BadFile from here on.
  if (!ProfileArchive::ReadFile(file, bytes, &why)) return Fail(Fault::CannotUse, why);
  ProfileArchive::Header header;
  if (!ProfileArchive::Unpack(*bytes, &header, image, &why)) return Fail(Fault::BadFile, why);
  std::vector<KeyValueStore::Entry> rows;
  Result r = CheckImage(*image, &rows);
  if (r.ok()) r.message = "exported " + header.exportedAt;
  return r;
}

Result Swapped(const ProfileSwap::Outcome& swap, const std::string& file) {
  // The file has passed its checks by now, so a failed swap is CannotUse and not BadFile.
  if (!swap.done) return Fail(Fault::CannotUse, swap.why);
  Result r;
  r.keptAs = swap.keptAs;
  r.message = "imported " + file;
  r.message +=
      swap.keptAs.empty() ? " (there was no profile before)" : "; the previous profile was kept as " + swap.keptAs;
  return r;
}

}  // namespace

const char* Progress_Transfer::GameVersion() { return STRIKELINE_VERSION; }

Result Progress_Transfer::ExportBytes(const std::string& profilePath, std::string* bytes) {
  std::string image, why;
  if (!ProfileArchive::Snapshot(profilePath, &image, &why)) return Fail(Fault::CannotUse, why);
  std::vector<KeyValueStore::Entry> rows;
  // Runs before Pack, so on a refusal the caller's bytes are left untouched. The fault stays
  // BadFile and only the message is extended.
  Result r = CheckImage(image, &rows);
  if (!r.ok()) {
    r.message = "the profile cannot be brought back as it is, so it is not exported: " + r.message;
    return r;
  }
  ProfileArchive::Header header;
  header.gameVersion = GameVersion();
  header.exportedAt = ProfileArchive::UtcNowIso();
  *bytes = ProfileArchive::Pack(header, image);
  // Export builds its own sentence around this: "exported N keys to FILE".
  r.message = std::to_string(rows.size()) + " keys";
  return r;
}

Result Progress_Transfer::Export(const std::string& profilePath, const std::string& file) {
  // Written over the profile (or a file SQLite keeps beside it), the export would be the only
  // copy left, and not one the game can play on.
  std::error_code ec;
  // Resolves links and dot segments in the part of the path that exists and lets the rest be
  // missing, so another spelling of the profile's path is caught and a new file is still accepted.
  const fs::path target = fs::weakly_canonical(file, ec);
  // The bare path is the profile, "-wal" and "-shm" belong to SQLite's write-ahead log, and
  // "-journal" is its rollback journal.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code ec2;
    if (!ec && target == fs::weakly_canonical(profilePath + suffix, ec2) && !ec2)
      return Fail(Fault::CannotUse, file + " is the profile itself (or its log); give another file to export to");
  }
  std::string bytes;
  Result r = ExportBytes(profilePath, &bytes);
  if (!r.ok()) return r;
  std::string why;
  if (!ProfileArchive::WriteFileDurably(file, bytes, &why)) return Fail(Fault::CannotUse, why);
  r.message = "exported " + r.message + " to " + file;
  return r;
}

Result Progress_Transfer::Check(std::string_view bytes, std::vector<KeyValueStore::Entry>* rows) {
  ProfileArchive::Header header;
  std::string_view image;
  std::string why;
  if (!ProfileArchive::Unpack(bytes, &header, &image, &why)) return Fail(Fault::BadFile, why);
  return CheckImage(image, rows);
}

Result Progress_Transfer::CheckFile(const std::string& file) {
  std::string bytes;
  std::string_view image;
  return Load(file, &bytes, &image);
}

Result Progress_Transfer::Import(const std::string& profilePath, const std::string& file) {
  // Must outlive the swap, because image is only a view into it.
  std::string bytes;
  std::string_view image;
  Result r = Load(file, &bytes, &image);
  if (!r.ok()) return r;
  return Swapped(ProfileSwap::Replace(profilePath, image), file);
}

Result Progress_Transfer::ImportInto(KeyValueStore& store, const std::string& file) {
  std::string bytes;
  std::string_view image;
  Result r = Load(file, &bytes, &image);
  if (!r.ok()) return r;
  return Swapped(store.ReplaceWith(image), file);
}
