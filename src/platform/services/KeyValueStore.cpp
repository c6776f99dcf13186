#include "services/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "services/Log.h"
#include "services/ProfileSchema.h"
#include "services/SaveFolder.h"

namespace {

using ProfileSchema::IsBadFileCode;

// Long enough to ride out another instance finishing its own save, short enough that a stuck
// lock does not freeze the game for long.
constexpr int kBusyTimeoutMs = 1000;

namespace fs = std::filesystem;

// What a start needs free to be worth calling saving possible: a save appends a few pages to the
// journal, and a drive with less than this left fails the next one.
constexpr std::uintmax_t kMinFreeBytes = 64 * 1024;

std::string FolderOf(const std::string& path) {
  const fs::path dir = fs::path(path).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// Why nothing can be written at `path`, in the words the player reads after "cannot be saved: ",
// or empty when the file and its folder look writable.
std::string WhyNotWritable(const std::string& path) {
  const std::string dir = FolderOf(path);
  if (access(dir.c_str(), W_OK) != 0)
    return errno == EROFS ? "the drive that holds " + dir + " is read-only" : "the folder " + dir + " is read-only";
  // The folder takes writes, so whatever refuses them is the file itself.
  std::error_code ec;
  if (fs::exists(path, ec) && access(path.c_str(), W_OK) != 0) return "the profile file " + path + " is read-only";
  return {};
}

bool DiskFull(const std::string& path) {
  struct statvfs st {};
  if (statvfs(FolderOf(path).c_str(), &st) != 0) return false;
  // The super-user may write into the blocks a drive keeps back; everyone else may not.
  const std::uintmax_t blocks = geteuid() == 0 ? st.f_bfree : st.f_bavail;
  return blocks * st.f_frsize < kMinFreeBytes;
}

// The kept copies a notice is about, and the sentence each gets. The sentence is rebuilt from the
// kept file's name, so a notice can be remembered by an empty file.
constexpr const char* kNoticeInfix = ".notice.";
std::string NoticeSentence(const std::string& keptName) {
  if (keptName.find(".before-import-") != std::string::npos)
    return "Your progress was replaced by the imported one. What you had before was kept as " + keptName + ".";
  if (keptName.find(".reset-") != std::string::npos)
    return "Your saved progress looked unfinished, so it was set up afresh. A copy of it was kept as " + keptName + ".";
  return "Your saved progress could not be read. It was kept as " + keptName + " and a new profile was started.";
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() {
    if (stmt) sqlite3_finalize(stmt);
  }
};

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() { return std::unique_ptr<KeyValueStore>(new KeyValueStore()); }

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path) {
  std::unique_ptr<KeyValueStore> store(new KeyValueStore());
  store->path_ = path;
  // The causes a player can fix get a sentence of their own before SQLite turns them all into
  // "unable to open database file".
  std::error_code ec;
  if (fs::is_directory(path, ec))
    throw std::runtime_error("the profile " + path +
                             " is a folder; give the path of a file (it is created if missing)");
  const bool existed = fs::exists(path, ec);
  if (!existed && !fs::is_directory(FolderOf(path), ec))
    throw std::runtime_error("the folder " + FolderOf(path) + " for the profile " + path + " does not exist");
  store->LoadPendingNotices();

  // SQLite's companion files: the ones already there belong to the file; any others are the
  // empty ones our own look at it created.
  constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
  bool hadCompanion[3];
  for (int i = 0; i < 3; ++i) hadCompanion[i] = fs::exists(path + kCompanions[i], ec);
  // A new file that cannot be set up is taken away again, so that the next start does not find
  // an empty profile where there was none.
  auto createFailed = [&](const std::string& why) {
    store->Close();
    std::error_code ec2;
    if (fs::exists(path, ec2) && fs::file_size(path, ec2) == 0) fs::remove(path, ec2);
    for (int i = 0; i < 3; ++i)
      if (!hadCompanion[i]) fs::remove(path + kCompanions[i], ec2);
    std::string cause = DiskFull(path) ? "the disk is full" : WhyNotWritable(path);
    if (cause.empty()) cause = why;
    std::string text = "cannot create the profile " + path + ": " + cause;
    if (!store->notice_.empty()) text += ". " + store->notice_;
    throw std::runtime_error(text);
  };

  std::string why;
  bool opened = false;
  try {
    opened = store->OpenFile(path, &why);
  } catch (const std::runtime_error& e) {
    // A profile that can be read where nothing can be written (a read-only drive or folder, a
    // full disk) still shows the player their progress; saving is then reported as impossible.
    if (existed && (!WhyNotWritable(path).empty() || DiskFull(path)) && store->OpenReadOnly(path)) return store;
    if (!existed) createFailed(e.what());
    throw;
  }
  if (opened) {
    if (store->readOnly_) {
      store->SetSaveProblem(WhyNotWritable(path));
      if (store->saveProblem_.empty()) store->SetSaveProblem("the profile file " + path + " cannot be written");
    } else if (DiskFull(path)) {
      store->SetSaveProblem("the disk is full");
    }
    return store;
  }

  // The file is not a profile we can read. Keep it (and its journal) aside, untouched, and start
  // a fresh one, so that nothing the player had is destroyed by us.
  store->Close();
  store->values_.clear();
  store->unreadableRows_ = 0;
  const std::string aside = KeptCopyPath(path, "corrupt");
  fs::rename(path, aside, ec);
  if (ec)
    throw std::runtime_error("the profile " + path + " is unreadable (" + why +
                             ") and could not be moved aside: " + ec.message());
  for (int i = 0; i < 3; ++i) {
    const std::string companion = path + kCompanions[i];
    std::error_code ec2;
    if (!fs::exists(companion, ec2)) continue;
    if (hadCompanion[i])
      fs::rename(companion, aside + kCompanions[i], ec2);
    else
      fs::remove(companion, ec2);  // ours, and it must not be taken for the new profile's
    hadCompanion[i] = false;
  }
  Log::Line("profile: " + path + " could not be read (" + why + "); it was kept as " + aside +
            " and a new profile was started");
  store->AddNotice(aside, NoticeSentence(fs::path(aside).filename().string()));

  std::string why2;
  try {
    if (!store->OpenFile(path, &why2)) createFailed(why2);
  } catch (const std::runtime_error& e) {
    createFailed(e.what());
  }
  if (store->readOnly_) createFailed("it opened read-only");
  return store;
}

// Reads a profile that nothing may change: the drive or folder refuses every write, so SQLite
// cannot keep its shared-memory file beside it and is told the file is immutable instead.
bool KeyValueStore::OpenReadOnly(const std::string& path) {
  Close();
  values_.clear();
  unreadableRows_ = 0;
  char* uri = sqlite3_mprintf("file:%q?mode=ro&immutable=1", fs::absolute(path).string().c_str());
  // '?' and '#' in a folder name would end the path early in a URI.
  for (char* c = uri + 5; *c && *c != '?'; ++c)
    if (*c == '#') {
      sqlite3_free(uri);
      return false;
    }
  const int rc = sqlite3_open_v2(uri, &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  sqlite3_free(uri);
  std::string ignored;
  if (rc != SQLITE_OK || !LoadAll(&ignored)) {
    Close();
    values_.clear();
    return false;
  }
  readOnly_ = true;
  // A full disk refuses even SQLite's shared-memory file, so it lands here too.
  const std::string why = WhyNotWritable(path);
  SetSaveProblem(why.empty() ? "the disk is full" : why);
  Log::Line("profile: " + path + " can be read but not written (" + saveProblem_ + "); nothing will be saved");
  return true;
}

void KeyValueStore::AddNotice(const std::string& keptPath, const std::string& sentence) {
  if (!notice_.empty()) notice_ += ' ';
  notice_ += sentence;
  ++noticeGeneration_;
  // Remembered by an empty file: it needs no free space, so even a full disk keeps it.
  const fs::path kept(keptPath);
  const std::string profileName = fs::path(path_).filename().string();
  const std::string keptName = kept.filename().string();
  if (keptName.rfind(profileName + ".", 0) != 0) return;
  const fs::path marker = kept.parent_path() / (profileName + kNoticeInfix + keptName.substr(profileName.size() + 1));
  if (std::FILE* f = std::fopen(marker.string().c_str(), "wb")) {
    std::fclose(f);
    noticeMarkers_.push_back(marker.string());
  } else {
    Log::Line("profile: could not remember the notice about " + keptName + " for the next start");
  }
}

// Notices of an earlier start that the player never saw (it ended before the first screen).
void KeyValueStore::LoadPendingNotices() {
  const fs::path dir = FolderOf(path_);
  const std::string prefix = fs::path(path_).filename().string() + kNoticeInfix;
  std::error_code ec;
  std::vector<fs::path> markers;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) markers.push_back(it->path());
  std::sort(markers.begin(), markers.end());  // oldest first: the names end in their time
  for (const fs::path& m : markers) {
    const std::string keptName =
        fs::path(path_).filename().string() + "." + m.filename().string().substr(prefix.size());
    if (!fs::exists(dir / keptName, ec)) {
      fs::remove(m, ec);  // the player has dealt with the copy already
      continue;
    }
    if (!notice_.empty()) notice_ += ' ';
    notice_ += NoticeSentence(keptName);
    noticeMarkers_.push_back(m.string());
    ++noticeGeneration_;
  }
}

void KeyValueStore::MarkNoticeSeen() {
  for (const std::string& m : noticeMarkers_) {
    std::error_code ec;
    fs::remove(m, ec);
  }
  noticeMarkers_.clear();
}

void KeyValueStore::SetSaveProblem(std::string problem) {
  if (problem == saveProblem_) return;
  saveProblem_ = std::move(problem);
  ++noticeGeneration_;
}

// The cause of a failed write, in the player's words, or empty when SQLite's own must do.
std::string KeyValueStore::CauseOf(int code) const {
  const int primary = code & 0xFF;
  const int sys = db_ ? sqlite3_system_errno(db_) : 0;
  if (primary == SQLITE_FULL || sys == ENOSPC || sys == EDQUOT) return "the disk is full";
  if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || sys == EROFS ||
      sys == EACCES) {
    std::string why = WhyNotWritable(path_);
    return why.empty() ? "the profile file " + path_ + " cannot be written" : why;
  }
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "another program is using the profile";
  if (primary == SQLITE_IOERR && DiskFull(path_)) return "the disk is full";
  return {};
}

bool KeyValueStore::KeepCopyBeforeReset(std::string* failure) {
  if (path_.empty()) return true;
  if (!db_) {
    *failure = "the profile file is not open";
    return false;
  }
  const std::string kept = KeptCopyPath(path_, "reset");
  // A copy through SQLite holds what the journal holds too; a file copy could miss it.
  Statement vacuum;
  int code = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum.stmt, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_bind_text(vacuum.stmt, 1, kept.c_str(), static_cast<int>(kept.size()), SQLITE_TRANSIENT);
    code = sqlite3_step(vacuum.stmt);
  }
  if (code != SQLITE_DONE) {
    std::error_code ec;
    std::string cause = DiskFull(kept) ? "the disk is full" : WhyNotWritable(kept);
    *failure = cause.empty() ? sqlite3_errmsg(db_) : cause;
    fs::remove(kept, ec);
    if (!notice_.empty()) notice_ += ' ';
    notice_ += "Your saved progress looks unfinished, but no copy of it could be kept (" + *failure +
               "), so it was left as it is.";
    ++noticeGeneration_;
    return false;
  }
  Log::Line("profile: " + path_ + " is about to be set up afresh; a copy was kept as " + kept);
  AddNotice(kept, NoticeSentence(fs::path(kept).filename().string()));
  return true;
}

ProfileSwap::Outcome KeyValueStore::ReplaceWith(std::string_view image) {
  ProfileSwap::Outcome out;
  if (path_.empty()) {
    out.why = "the profile lives in memory only";
    return out;
  }
  if (readOnly_ || !db_) {
    out.why = "the profile " + path_ + " cannot be written" + (saveProblem_.empty() ? "" : ": " + saveProblem_);
    return out;
  }
  // The copy kept aside holds everything played up to the import.
  if (!Flush()) {
    out.why = "the profile cannot be saved now (" + saveProblem_ + "), so it is not replaced";
    return out;
  }
  // The last connection closing folds the log into the file, so the swap finds it alone.
  Close();
  out = ProfileSwap::Replace(path_, image);
  values_.clear();
  dirty_.clear();
  mismatchLogged_.clear();
  unreadableRows_ = 0;
  std::string whyBad;
  try {
    if (!OpenFile(path_, &whyBad))
      SetSaveProblem("the profile " + path_ + " could not be opened again (" + whyBad + ")");
  } catch (const std::runtime_error& e) {
    SetSaveProblem(e.what());
  }
  if (out.done && !out.keptAs.empty()) AddNotice(out.keptAs, NoticeSentence(fs::path(out.keptAs).filename().string()));
  KeepSavedFiles();
  return out;
}

// Opens the file and reads every key. False with a reason when the file is not a usable profile.
// Throws when the file cannot be used right now for another reason (locked by another program,
// read-only, an I/O error), so that a good profile is never mistaken for a bad one and moved aside.
//
// Everything that could change the file (switching it to WAL, creating our table, checkpointing
// on close) waits until the checks have passed: a file we end up keeping aside keeps its bytes.
bool KeyValueStore::OpenFile(const std::string& path, std::string* whyBad) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    if (IsBadFileCode(rc)) {
      *whyBad = msg;
      return false;
    }
    throw std::runtime_error("cannot open the profile " + path + ": " + msg);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // A rejected WAL-mode file must not have its log folded into it when we let go of it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Sorts a failure into "this file is bad" (false) or "we cannot tell right now" (throws).
  auto failed = [&](int code, const std::string& why) {
    Close();
    if (IsBadFileCode(code)) {
      *whyBad = why;
      return false;
    }
    throw std::runtime_error("cannot use the profile " + path + ": " + why);
  };
  auto exec = [&](const char* sql, std::string* msg) {
    char* err = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    *msg = err ? err : sqlite3_errstr(code);
    sqlite3_free(err);
    return code;
  };

  const ProfileSchema::Look look = ProfileSchema::Inspect(db_);
  if (look.bad) {
    Close();
    *whyBad = look.why;
    return false;
  }
  if (look.code != SQLITE_OK) return failed(look.code, look.why);
  const bool hasProfile = look.hasTable;

  if (hasProfile && !LoadAll(whyBad)) return false;
  if (sqlite3_db_readonly(db_, "main") == 1) {
    // SQLite fell back to reading: the file is ours but nothing may change it.
    readOnly_ = true;
    return true;
  }

  // The file is ours: from here on it may change.
  std::string msg;
#ifdef __EMSCRIPTEN__
  // In the browser the file lives in memory and the page copies it whole to IndexedDB after every
  // save, between two of the game's steps: a log that grows beside it would be copied whole each time.
  int code = exec("PRAGMA journal_mode=DELETE", &msg);
#else
  int code = exec("PRAGMA journal_mode=WAL", &msg);
#endif
  if (code == SQLITE_OK) code = exec("PRAGMA synchronous=FULL", &msg);
  if (code == SQLITE_OK && !hasProfile)
    code = exec("CREATE TABLE profile(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT)", &msg);
  if (code != SQLITE_OK) {
    values_.clear();
    return failed(code, msg);
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

bool KeyValueStore::LoadAll(std::string* whyBad) {
  values_.clear();
  unreadableRows_ = 0;
  auto bad = [&](std::string why) {
    values_.clear();
    Close();
    *whyBad = std::move(why);
    return false;
  };
  auto failed = [&](int code) {
    std::string why = sqlite3_errmsg(db_);
    if (IsBadFileCode(code)) return bad(std::move(why));
    values_.clear();
    Close();
    throw std::runtime_error("cannot read the profile " + path_ + ": " + why);
  };
  std::vector<std::string> problems;
  const int code = ProfileSchema::ReadRows(db_, &values_, &problems, &unreadableRows_);
  for (const std::string& p : problems) Log::Line("profile: " + p);
  if (code != SQLITE_DONE) return failed(code);
  return true;
}

std::optional<std::int32_t> KeyValueStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (it->second.kind != Kind::Int) {
    if (mismatchLogged_.emplace(std::string(key), true).second)
      Log::Line("profile: \"" + std::string(key) + "\" is stored as text but was read as a number; it reads as absent");
    return std::nullopt;
  }
  return it->second.intValue;
}

std::optional<std::string> KeyValueStore::GetText(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (it->second.kind != Kind::Text) {
    if (mismatchLogged_.emplace(std::string(key), true).second)
      Log::Line("profile: \"" + std::string(key) + "\" is stored as a number but was read as text; it reads as absent");
    return std::nullopt;
  }
  return it->second.textValue;
}

bool KeyValueStore::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::Set(std::string_view key, Kind kind, std::int32_t intValue, std::string_view textValue) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{std::string(key), kind, 0, {}}).first;
  } else if (it->second.kind == kind && it->second.intValue == intValue && it->second.textValue == textValue) {
    return;  // unchanged: nothing to save
  }
  // Updated in place, so rewriting a known key (a balance after every purchase) reuses its memory.
  it->second.kind = kind;
  it->second.intValue = intValue;
  it->second.textValue.assign(textValue.data(), textValue.size());
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(std::string(key));
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) { Set(key, Kind::Int, value, {}); }

void KeyValueStore::SetText(std::string_view key, std::string_view value) { Set(key, Kind::Text, 0, value); }

// Writes the dirty keys inside an open transaction; the reason on failure, empty on success.
std::string KeyValueStore::WriteDirty() {
  Statement upsert;
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO profile(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
                         "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, int_value=excluded.int_value, "
                         "text_value=excluded.text_value",
                         -1, &upsert.stmt, nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db_);
  for (const std::string& key : dirty_) {
    const Entry& e = values_.at(key);
    sqlite3_reset(upsert.stmt);
    sqlite3_bind_text(upsert.stmt, 1, e.key.c_str(), static_cast<int>(e.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert.stmt, 2, static_cast<int>(e.kind));
    if (e.kind == Kind::Int) {
      sqlite3_bind_int64(upsert.stmt, 3, e.intValue);
      sqlite3_bind_null(upsert.stmt, 4);
    } else {
      sqlite3_bind_null(upsert.stmt, 3);
      sqlite3_bind_text(upsert.stmt, 4, e.textValue.c_str(), static_cast<int>(e.textValue.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert.stmt) != SQLITE_DONE) return sqlite3_errmsg(db_);
  }
  return {};
}

bool KeyValueStore::Flush() {
  if (dirty_.empty()) return true;
  if (path_.empty()) {  // in memory only
    dirty_.clear();
    ++committed_;
    return true;
  }
  auto fail = [&](const std::string& why) {
    // The cause is read before the rollback, which would replace SQLite's last error.
    std::string cause = readOnly_ ? saveProblem_ : CauseOf(db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN);
    // SQLite may already have rolled back on its own (a full disk does); a second one is harmless.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (why != lastFlushError_)
      Log::Line("profile: could not save " + std::to_string(dirty_.size()) + " value(s) to " + path_ + " (" + why +
                "); they are kept and saving is tried again at the next save");
    lastFlushError_ = why;
    SetSaveProblem(cause.empty() ? why : std::move(cause));
    return false;
  };
  if (!db_) return fail("the profile file is not open");
  if (readOnly_) return fail(saveProblem_);
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db_));
  if (std::string why = WriteDirty(); !why.empty()) return fail(why);
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db_));
  if (!lastFlushError_.empty()) Log::Line("profile: saved again after an earlier failure");
  lastFlushError_.clear();
  SetSaveProblem({});
  dirty_.clear();
  ++committed_;
  KeepSavedFiles();
  return true;
}

std::vector<KeyValueStore::Entry> KeyValueStore::All() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (auto& [k, e] : values_) out.push_back(e);
  return out;
}
