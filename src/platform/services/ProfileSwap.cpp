#include "services/ProfileSwap.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "services/SaveFolder.h"

namespace ProfileSwap {
namespace {

namespace fs = std::filesystem;

// As long as another instance may take to finish one save of its own.
constexpr int kBusyTimeoutMs = 1000;

struct Db {
  sqlite3* db = nullptr;
  ~Db() {
    if (db) sqlite3_close_v2(db);
  }
};

bool IsBusy(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The mode the file is in after asking for rollback journaling: "delete" when SQLite let go of
// the log, the old mode (with SQLITE_BUSY) when another connection still uses it.
int LeaveLogMode(sqlite3* db, std::string* mode) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* m = sqlite3_column_text(stmt, 0);
      *mode = m ? reinterpret_cast<const char*>(m) : "";
      rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK) rc = sqlite3_extended_errcode(db);
  sqlite3_finalize(stmt);
  return rc;
}

// A copy of the locked profile, through the connection that holds the lock: a second handle on
// the file in this process would drop SQLite's locks on it when closed.
bool KeepCopy(sqlite3* current, const std::string& to, std::string* why) {
  Db dst;
  if (sqlite3_open_v2(to.c_str(), &dst.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    *why = "cannot write " + to + ": " + (dst.db ? sqlite3_errmsg(dst.db) : "out of memory");
    return false;
  }
  Exec(dst.db, "PRAGMA synchronous=FULL");
  sqlite3_backup* backup = sqlite3_backup_init(dst.db, "main", current, "main");
  int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(dst.db);
  if (backup) sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    *why = "cannot keep a copy of the profile as " + to + ": " + sqlite3_errmsg(dst.db);
    return false;
  }
  if (sqlite3_close(dst.db) != SQLITE_OK) {
    *why = "cannot finish the copy " + to;
    return false;
  }
  dst.db = nullptr;
  // SQLite flushed the copy's commit; the folder entry of the new file is flushed with the swap.
  return true;
}

// Files SQLite keeps beside a database. Beside a profile that is not there they belong to
// nothing, and a log left there would be read into the new profile as if it were its own.
void RemoveOrphanCompanions(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
}

}  // namespace

Outcome Replace(const std::string& profilePath, std::string_view image) {
  Outcome out;
  std::error_code ec;
  if (fs::is_directory(profilePath, ec)) {
    out.why = "the profile " + profilePath + " is a folder";
    return out;
  }
  Db current;
  if (fs::exists(profilePath, ec)) {
    if (sqlite3_open_v2(profilePath.c_str(), &current.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      out.why =
          "cannot open the profile " + profilePath + ": " + (current.db ? sqlite3_errmsg(current.db) : "out of memory");
      return out;
    }
    sqlite3_extended_result_codes(current.db, 1);
    sqlite3_busy_timeout(current.db, kBusyTimeoutMs);
    std::string mode;
    int rc = LeaveLogMode(current.db, &mode);
    if (rc == SQLITE_OK && mode != "delete") rc = SQLITE_BUSY;
    // Held from the first write on and never let go: a game starting now finds the file locked
    // until the swap is over. The write changes nothing; the copy below needs none to be open.
    if (rc == SQLITE_OK) rc = Exec(current.db, "PRAGMA locking_mode=EXCLUSIVE");
    if (rc == SQLITE_OK) rc = Exec(current.db, "BEGIN EXCLUSIVE");
    if (rc == SQLITE_OK) rc = Exec(current.db, "COMMIT");
    if (IsBusy(rc)) {
      out.inUse = true;
      out.why = "the profile " + profilePath + " is in use by a running game; close the game and import again";
      return out;
    }
    if (rc != SQLITE_OK) {
      out.why = "the profile " + profilePath + " cannot be read (" + sqlite3_errmsg(current.db) +
                "); start the game once, which keeps it aside, then import again";
      return out;
    }
    const std::string kept = KeptCopyPath(profilePath, "before-import");
    if (!KeepCopy(current.db, kept, &out.why)) {
      fs::remove(kept, ec);
      return out;
    }
    out.keptAs = kept;
  } else {
    RemoveOrphanCompanions(profilePath);
  }

  // The new file is written whole beside the profile, then put in its place in one rename.
  const std::string part = profilePath + ".import-part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool written = fd >= 0;
  for (std::size_t done = 0; written && done < image.size();) {
    const ssize_t n = ::write(fd, image.data() + done, image.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      written = false;
    else
      done += static_cast<std::size_t>(n);
  }
  if (written && ::fsync(fd) != 0) written = false;
  const std::string cause = std::strerror(errno);
  if (fd >= 0) ::close(fd);
  if (!written) {
    out.why = "cannot write the new profile beside " + profilePath + ": " + cause;
    ::unlink(part.c_str());
    return out;
  }
  if (::rename(part.c_str(), profilePath.c_str()) != 0) {
    out.why = "cannot put the new profile in place of " + profilePath + ": " + std::strerror(errno);
    ::unlink(part.c_str());
    return out;
  }
  // The rename is done; a folder that will not flush leaves it to the file system's own time,
  // which is no reason to call the import failed.
  fs::path folder = fs::path(profilePath).parent_path();
  if (folder.empty()) folder = ".";
  if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  out.done = true;
  return out;
}

}  // namespace ProfileSwap
