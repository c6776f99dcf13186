#include "services/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "services/Log.h"

namespace {

// SQLite results that mean the file itself is not a usable database (as opposed to a folder or
// disk we cannot use right now).
bool IsBadFileCode(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
         primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Long enough to ride out another instance finishing its own save, short enough that a stuck
// lock does not freeze the game for long.
constexpr int kBusyTimeoutMs = 1000;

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
  namespace fs = std::filesystem;
  // SQLite's companion files: the ones already there belong to the file; any others are the
  // empty ones our own look at it created.
  constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
  bool hadCompanion[3];
  for (int i = 0; i < 3; ++i) {
    std::error_code ec;
    hadCompanion[i] = fs::exists(path + kCompanions[i], ec);
  }
  std::string why;
  if (store->OpenFile(path, &why)) return store;

  // The file is not a profile we can read. Keep it (and its journal) aside, untouched, and start
  // a fresh one, so that nothing the player had is destroyed by us.
  store->Close();
  store->values_.clear();
  std::string aside = path + ".corrupt-" + Timestamp();
  for (int n = 1; fs::exists(aside); ++n) aside = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  std::error_code ec;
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
  }
  Log::Line("profile: " + path + " could not be read (" + why + "); it was kept as " + aside +
            " and a new profile was started");
  const std::string keptName = fs::path(aside).filename().string();
  store->notice_ =
      "Your saved progress could not be read. It was kept as " + keptName + " and a new profile was started.";

  std::string why2;
  if (!store->OpenFile(path, &why2)) throw std::runtime_error("cannot create a new profile at " + path + ": " + why2);
  return store;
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

  // The first statement reads the header and the schema: that is what tells a database from
  // anything else.
  {
    Statement check;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr);
    std::string result;
    if (code == SQLITE_OK) {
      code = sqlite3_step(check.stmt);
      if (code == SQLITE_ROW) {
        const unsigned char* r = sqlite3_column_text(check.stmt, 0);
        result = r ? reinterpret_cast<const char*>(r) : "";
      }
    }
    if (code == SQLITE_ROW && result != "ok") {
      for (char& c : result)
        if (c == '\n') c = ' ';  // one log line, however many problems the check lists
      Close();
      *whyBad = "integrity check: " + result;
      return false;
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE) return failed(code, sqlite3_errmsg(db_));
  }

  // The schema: either nothing yet (a new file) or our one table with exactly our columns.
  bool hasProfile = false;
  {
    Statement tables;
    int code = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type='table'", -1, &tables.stmt, nullptr);
    if (code != SQLITE_OK) return failed(code, sqlite3_errmsg(db_));
    bool hasOther = false;
    while ((code = sqlite3_step(tables.stmt)) == SQLITE_ROW) {
      const unsigned char* n = sqlite3_column_text(tables.stmt, 0);
      (n && std::string_view(reinterpret_cast<const char*>(n)) == "profile" ? hasProfile : hasOther) = true;
    }
    if (code != SQLITE_DONE) return failed(code, sqlite3_errmsg(db_));
    if (hasOther && !hasProfile) {
      Close();
      *whyBad = "it holds other tables and no profile";
      return false;
    }
  }
  if (hasProfile) {
    Statement info;
    int code = sqlite3_prepare_v2(db_, "PRAGMA table_info(profile)", -1, &info.stmt, nullptr);
    if (code != SQLITE_OK) return failed(code, sqlite3_errmsg(db_));
    std::string columns;
    while ((code = sqlite3_step(info.stmt)) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(info.stmt, 1);
      const unsigned char* type = sqlite3_column_text(info.stmt, 2);
      columns += name ? reinterpret_cast<const char*>(name) : "";
      columns += ' ';
      columns += type ? reinterpret_cast<const char*>(type) : "";
      columns += ';';
    }
    if (code != SQLITE_DONE) return failed(code, sqlite3_errmsg(db_));
    if (columns != "key TEXT;kind INTEGER;int_value INTEGER;text_value TEXT;") {
      Close();
      *whyBad = "its profile table has another layout (" + columns + ")";
      return false;
    }
  }

  if (hasProfile && !LoadAll(whyBad)) return false;

  // The file is ours: from here on it may change.
  std::string msg;
  int code = exec("PRAGMA journal_mode=WAL", &msg);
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
  {
    Statement rows;
    int code = sqlite3_prepare_v2(db_, "SELECT key, kind, int_value, text_value FROM profile", -1, &rows.stmt, nullptr);
    if (code != SQLITE_OK) return failed(code);
    while ((code = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
      const unsigned char* k = sqlite3_column_text(rows.stmt, 0);
      const int kind = sqlite3_column_int(rows.stmt, 1);
      if (!k || (kind != 1 && kind != 2)) return bad("a row has no key or an unknown kind");
      Entry e;
      e.key.assign(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(rows.stmt, 0)));
      e.kind = static_cast<Kind>(kind);
      const sqlite3_int64 iv = sqlite3_column_int64(rows.stmt, 2);
      if (e.kind == Kind::Int && (iv < INT32_MIN || iv > INT32_MAX))
        return bad("\"" + e.key + "\" holds a number outside 32 bits");
      e.intValue = e.kind == Kind::Int ? static_cast<std::int32_t>(iv) : 0;
      if (e.kind == Kind::Text) {
        const unsigned char* t = sqlite3_column_text(rows.stmt, 3);
        if (t)
          e.textValue.assign(reinterpret_cast<const char*>(t),
                             static_cast<std::size_t>(sqlite3_column_bytes(rows.stmt, 3)));
      }
      std::string key = e.key;
      values_[std::move(key)] = std::move(e);
    }
    if (code != SQLITE_DONE) return failed(code);
  }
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
    // SQLite may already have rolled back on its own (a full disk does); a second one is harmless.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (why != lastFlushError_)
      Log::Line("profile: could not save " + std::to_string(dirty_.size()) + " value(s) to " + path_ + " (" + why +
                "); they are kept and saving is tried again at the next save");
    lastFlushError_ = why;
    return false;
  };
  if (!db_) return fail("the profile file is not open");
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db_));
  if (std::string why = WriteDirty(); !why.empty()) return fail(why);
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db_));
  if (!lastFlushError_.empty()) Log::Line("profile: saved again after an earlier failure");
  lastFlushError_.clear();
  dirty_.clear();
  ++committed_;
  return true;
}

std::vector<KeyValueStore::Entry> KeyValueStore::All() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (auto& [k, e] : values_) out.push_back(e);
  return out;
}
