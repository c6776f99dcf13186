/*
 * Turns a SQLite profile into one file with a text header and back again. On the way out, Snapshot
 * copies the live database, Pack puts the header before the image and WriteFileDurably stores the
 * result; on the way in, ReadFile, Unpack and ReadImage undo this step by step. The steps do not
 * call each other: the caller hands the output of one to the next, and stops at the first false,
 * whose reason is in `why`. Unpack's image is a view into the file's bytes, so these must stay
 * alive until ReadImage is done.
 */
#include "services/ProfileArchive.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

#include "services/ProfileSchema.h"
#include "services/SaveFolder.h"

namespace ProfileArchive {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "STRIKELINE PROGRESS ";
// The header is a handful of short lines; a file without its end this early is not ours.
constexpr std::size_t kMaxHeaderBytes = 1024;

// The bytes are taken as unsigned char, so one of 0x80 or more is not sign-extended over the upper
// bits of the hash. Empty input gives the starting value.
std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Fills the buffer from the lowest digit backwards and keeps leading zeros, so 0x1f becomes
// fourteen zeros and then 1f. Unpack insists on all 16 digits.
std::string Hex16(std::uint64_t v) {
  char buf[17];
  for (int i = 15; i >= 0; --i, v >>= 4) buf[i] = "0123456789abcdef"[v & 0xF];
  buf[16] = 0;
  return buf;
}

// The whole text must be the number: "12x" fails because parsing stops before the end, " 1"
// because from_chars skips no spaces, and a value too big for T through ec. `*out` may already be
// changed when this returns false, as with the 12 of "12x".
template <typename T>
bool ParseNumber(std::string_view s, T* out, int base = 10) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out, base);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// Closes on every way out, also after a failed open, since SQLite usually hands back a handle then
// too, to carry the error text.
struct Db {
  sqlite3* db = nullptr;
  ~Db() {
    if (db) sqlite3_close_v2(db);
  }
};

// Reads errno, so call it before close or unlink, which may overwrite the code of the call that
// failed.
std::string SysError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// A rename changes the folder, not the file, so the folder needs its own flush for the new name to
// outlast a crash. A bare file name has no parent path and means the current folder.
bool SyncFolder(const std::string& file, std::string* why) {
  fs::path dir = fs::path(file).parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    *why = SysError("cannot open the folder", dir.string());
    return false;
  }
  // Some file systems (the browser's) take no sync of a folder; the rename is all they have.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOSYS;
  if (!ok) *why = SysError("cannot flush the folder", dir.string());
  ::close(fd);
  return ok;
}

}  // namespace

std::string UtcNowIso() { return UtcNowText("%Y-%m-%dT%H:%M:%SZ"); }

// Size and checksum are worked out from the image itself. The version and export time go in as
// they are, so they must hold no line break: it would split their line and Unpack would misread
// the header.
std::string Pack(const Header& header, std::string_view image) {
  std::string out;
  out += kMagic;
  out += std::to_string(header.format) + "\n";
  out += "game " + header.gameVersion + "\n";
  out += "exported " + header.exportedAt + "\n";
  out += "size " + std::to_string(image.size()) + "\n";
  out += "fnv1a64 " + Hex16(Fnv1a64(image)) + "\n\n";
  out.append(image.data(), image.size());
  return out;
}

// `image` is set only on success and points into `bytes`. `header` may be partly filled on
// failure: a file of a newer format leaves its number there.
bool Unpack(std::string_view bytes, Header* header, std::string_view* image, std::string* why) {
  const std::string notOurs = "it is not a Strikeline progress file";
  if (bytes.substr(0, kMagic.size()) != kMagic) {
    *why = bytes.substr(0, 16) == std::string_view("SQLite format 3\0", 16)
               ? notOurs + " (it is a bare SQLite database; export the progress with the game)"
               : notOurs;
    return false;
  }
  const std::size_t end = bytes.find("\n\n");
  if (end == std::string_view::npos || end > kMaxHeaderBytes) {
    *why = bytes.size() < kMaxHeaderBytes ? "it is cut short inside its header" : notOurs + " (its header has no end)";
    return false;
  }
  std::map<std::string_view, std::string_view> fields;
  // Keeps the first of the two line breaks, so that every line here ends in one and the loop below
  // always finds it. A header "...PROGRESS 1", "game 0.1.0" leaves "1\ngame 0.1.0\n".
  std::string_view head = bytes.substr(kMagic.size(), end + 1 - kMagic.size());
  const std::size_t firstEnd = head.find('\n');
  if (!ParseNumber(head.substr(0, firstEnd), &header->format) || header->format < 1) {
    *why = notOurs + " (its format is \"" + std::string(head.substr(0, firstEnd)) + "\")";
    return false;
  }
  // A newer layout is refused before anything else is read from it: its other lines may mean
  // something this game does not know.
  if (header->format > kFormat) {
    *why = "it was written by a newer version of the game (format " + std::to_string(header->format) +
           "; this one reads format " + std::to_string(kFormat) + "); update the game first";
    return false;
  }
  for (std::size_t at = firstEnd + 1; at < head.size();) {
    const std::size_t nl = head.find('\n', at);
    const std::string_view line = head.substr(at, nl - at);
    at = nl + 1;
    const std::size_t sp = line.find(' ');
    if (sp == std::string_view::npos) {
      *why = "its header has a broken line \"" + std::string(line) + "\"";
      return false;
    }
    fields[line.substr(0, sp)] = line.substr(sp + 1);
  }
  for (const char* name : {"game", "exported", "size", "fnv1a64"})
    if (!fields.count(name)) {
      *why = std::string("its header has no \"") + name + "\" line";
      return false;
    }
  // The four known names are all present by now, so any other count means an extra one.
  if (fields.size() != 4) {
    *why = "its header has lines this game does not know";
    return false;
  }
  std::uint64_t size = 0, sum = 0;
  if (!ParseNumber(fields["size"], &size) || !ParseNumber(fields["fnv1a64"], &sum, 16) ||
      fields["fnv1a64"].size() != 16) {
    *why = "its header has a broken size or checksum";
    return false;
  }
  header->gameVersion = fields["game"];
  header->exportedAt = fields["exported"];
  const std::string_view body = bytes.substr(end + 2);
  // The shorter case goes first, and each subtraction or comparison is unsigned: with a stated
  // size of 12288, a body of 12000 bytes is cut short and one of 12290 has 2 too many.
  if (body.size() < size) {
    *why = "it is cut short: it holds " + std::to_string(body.size()) + " of its " + std::to_string(size) +
           " bytes of progress";
    return false;
  }
  if (body.size() > size) {
    *why = "it has " + std::to_string(body.size() - size) + " bytes more than its header says";
    return false;
  }
  if (Fnv1a64(body) != sum) {
    *why = "it is damaged: its bytes do not match its checksum";
    return false;
  }
  *image = body;
  return true;
}

bool Snapshot(const std::string& path, std::string* image, std::string* why) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    *why = fs::exists(path, ec) ? "the profile " + path + " is not a file" : "there is no profile at " + path;
    return false;
  }
  Db src, dst;
  // Read-only and never created: a look at the profile must not make one, nor change it.
  if (sqlite3_open_v2(path.c_str(), &src.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_open(":memory:", &dst.db) != SQLITE_OK) {
    *why = "cannot open the profile " + path + ": " + (src.db ? sqlite3_errmsg(src.db) : "out of memory");
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(dst.db, "main", src.db, "main");
  // SQLite leaves the error of a failed backup start on the destination connection, not on the
  // source.
  if (!backup) {
    *why = std::string("cannot copy the profile: ") + sqlite3_errmsg(dst.db);
    return false;
  }
  // All pages in one step, so the copy is one read of the file: a save landing meanwhile is in it
  // whole or not at all. A game in the middle of its own save holds the file for a moment.
  int rc = SQLITE_OK;
  // Up to 200 tries 10 ms apart, so a locked profile is given up after about two seconds. Any
  // result other than busy or locked ends the loop at once.
  for (int tries = 0; tries < 200; ++tries) {
    rc = sqlite3_backup_step(backup, -1);
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Finishing comes before the result is judged, so the backup is released on failure too, and
  // before the copy is serialized.
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    *why = "cannot read the profile " + path + ": " +
           (rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? "another program keeps it locked" : sqlite3_errstr(rc));
    return false;
  }
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(dst.db, "main", &size, 0);
  if (!bytes) {
    *why = "out of memory while copying the profile";
    return false;
  }
  image->assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  sqlite3_free(bytes);
  // The copy carries the profile's write-ahead-log marks (bytes 18 and 19 of the header); as a
  // file of its own it has no log, and SQLite opens an image only without them.
  if (image->size() >= 100) (*image)[18] = (*image)[19] = 1;
  return true;
}

bool ReadImage(std::string_view image, std::vector<KeyValueStore::Entry>* rows, std::string* why) {
  if (image.size() < 512 || image.substr(0, 16) != std::string_view("SQLite format 3\0", 16)) {
    *why = "what it carries is not a profile database";
    return false;
  }
  if (image[18] != 1 || image[19] != 1) {
    *why = "what it carries is a database that keeps a separate log";
    return false;
  }
  Db mem;
  if (sqlite3_open(":memory:", &mem.db) != SQLITE_OK) {
    *why = "out of memory";
    return false;
  }
  // SQLite takes this buffer over and frees it on close, so it must come from SQLite's own
  // allocator. With FREEONCLOSE it is freed even when deserializing fails, which is why the error
  // path below does not free it.
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  if (!copy) {
    *why = "out of memory";
    return false;
  }
  std::memcpy(copy, image.data(), image.size());
  const auto n = static_cast<sqlite3_int64>(image.size());
  if (sqlite3_deserialize(mem.db, "main", copy, n, n, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
      SQLITE_OK) {
    *why = std::string("what it carries cannot be read as a database: ") + sqlite3_errmsg(mem.db);
    return false;
  }
  const ProfileSchema::Look look = ProfileSchema::Inspect(mem.db);
  if (look.bad || look.code != SQLITE_OK) {
    *why = "what it carries is not a usable profile: " + look.why;
    return false;
  }
  if (!look.hasTable) {
    *why = "what it carries is an empty database with no profile table";
    return false;
  }
  std::map<std::string, KeyValueStore::Entry, std::less<>> values;
  std::vector<std::string> problems;
  std::size_t unreadable = 0;
  const int rc = ProfileSchema::ReadRows(mem.db, &values, &problems, &unreadable);
  if (rc != SQLITE_DONE) {
    *why = std::string("what it carries cannot be read: ") + sqlite3_errmsg(mem.db);
    return false;
  }
  if (!problems.empty()) {
    // The first is enough for the player; the rest are of the same kind.
    *why = "a value cannot be taken as it is: " + problems.front();
    return false;
  }
  // The caller's rows are touched only after every check has passed; the map makes them come out
  // in key order.
  rows->clear();
  for (auto& [key, e] : values) rows->push_back(std::move(e));
  return true;
}

bool ReadFile(const std::string& path, std::string* bytes, std::string* why) {
  std::error_code ec;
  // Opening a folder for reading succeeds on Linux and only the read fails, so it is caught here
  // with a clearer reason.
  if (fs::is_directory(path, ec)) {
    *why = path + " is a folder; give the progress file";
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    *why = SysError("cannot read", path);
    return false;
  }
  bytes->clear();
  char buf[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *why = SysError("cannot read", path);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    bytes->append(buf, static_cast<std::size_t>(got));
    // Checked after each chunk, so an oversized file costs at most one 64 KB buffer beyond the
    // limit. A file of exactly the limit is accepted.
    if (bytes->size() > kMaxFileBytes) {
      *why = "it is far too big to be progress (over " + std::to_string(kMaxFileBytes >> 20) + " MB)";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

bool WriteFileDurably(const std::string& path, std::string_view bytes, std::string* why) {
  // In the same folder as the target, because rename cannot cross file systems.
  const std::string part = path + ".part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    *why = SysError("cannot write", part);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *why = SysError("cannot write", part);
      ::close(fd);
      ::unlink(part.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // The bytes must be on the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (::fsync(fd) != 0) {
    *why = SysError("cannot flush", part);
    ::close(fd);
    ::unlink(part.c_str());
    return false;
  }
  ::close(fd);
  if (::rename(part.c_str(), path.c_str()) != 0) {
    *why = SysError("cannot put the new file in place of", path);
    ::unlink(part.c_str());
    return false;
  }
  // The new file is already in place here, so false means only that the rename may not outlast a
  // crash, not that the old file was kept.
  return SyncFolder(path, why);
}

}  // namespace ProfileArchive
