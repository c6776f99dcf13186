#include "services/ProfileSchema.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <string_view>

#include "services/Log.h"

namespace ProfileSchema {
namespace {

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() {
    if (stmt) sqlite3_finalize(stmt);
  }
};

Look Bad(std::string why) {
  Look look;
  look.bad = true;
  look.why = std::move(why);
  return look;
}

// Sorts a failed statement into "this file is bad" or "we cannot tell right now".
Look Failed(sqlite3* db, int code) {
  if (IsBadFileCode(code)) return Bad(sqlite3_errmsg(db));
  Look look;
  look.code = code;
  look.why = sqlite3_errmsg(db);
  return look;
}

int Integrity(sqlite3* db, std::string* out) {
  Statement check;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check.stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(check.stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* r = sqlite3_column_text(check.stmt, 0);
      *out = r ? reinterpret_cast<const char*>(r) : "";
    }
  }
  return rc;
}

}  // namespace

bool IsBadFileCode(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
         primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

Look Inspect(sqlite3* db) {
  // The first statement reads the header and the schema: that is what tells a database from
  // anything else. The whole check, not the quick one: a profile is a few pages, and the quick
  // check does not compare the key index with the rows.
  {
    std::string result;
    const int code = Integrity(db, &result);
    // Only the index is rebuilt from the rows when it alone is damaged; the rows are the progress.
    if (code == SQLITE_ROW && result != "ok" && result.find("missing from index") != std::string::npos &&
        sqlite3_exec(db, "REINDEX", nullptr, nullptr, nullptr) == SQLITE_OK) {
      std::string again;
      if (Integrity(db, &again) == SQLITE_ROW && again == "ok") {
        Log::Line("profile: its key index was damaged and has been rebuilt from the saved rows");
        result = again;
      }
    }
    if (code == SQLITE_ROW && result != "ok") {
      for (char& c : result)
        if (c == '\n') c = ' ';  // one line, however many problems the check lists
      return Bad("integrity check: " + result);
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE) return Failed(db, code);
  }

  Look look;
  {
    Statement tables;
    int code = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &tables.stmt, nullptr);
    if (code != SQLITE_OK) return Failed(db, code);
    bool hasOther = false;
    while ((code = sqlite3_step(tables.stmt)) == SQLITE_ROW) {
      const unsigned char* n = sqlite3_column_text(tables.stmt, 0);
      (n && std::string_view(reinterpret_cast<const char*>(n)) == "profile" ? look.hasTable : hasOther) = true;
    }
    if (code != SQLITE_DONE) return Failed(db, code);
    if (hasOther && !look.hasTable) return Bad("it holds other tables and no profile");
  }
  if (look.hasTable) {
    Statement info;
    int code = sqlite3_prepare_v2(db, "PRAGMA table_info(profile)", -1, &info.stmt, nullptr);
    if (code != SQLITE_OK) return Failed(db, code);
    std::string columns;
    while ((code = sqlite3_step(info.stmt)) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(info.stmt, 1);
      const unsigned char* type = sqlite3_column_text(info.stmt, 2);
      columns += name ? reinterpret_cast<const char*>(name) : "";
      columns += ' ';
      columns += type ? reinterpret_cast<const char*>(type) : "";
      // Saving replaces a key's row by its primary key: without one every save would fail.
      if (sqlite3_column_int(info.stmt, 5) != 0) columns += " PRIMARY KEY";
      columns += ';';
    }
    if (code != SQLITE_DONE) return Failed(db, code);
    if (columns != "key TEXT PRIMARY KEY;kind INTEGER;int_value INTEGER;text_value TEXT;")
      return Bad("its profile table has another layout (" + columns + ")");
  }
  return look;
}

int ReadRows(sqlite3* db, std::map<std::string, KeyValueStore::Entry, std::less<>>* out,
             std::vector<std::string>* problems, std::size_t* unreadable) {
  using Kind = KeyValueStore::Kind;
  Statement rows;
  int code = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM profile", -1, &rows.stmt, nullptr);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
    // One odd row is one bad value: it is named and the rest of the profile stays.
    const unsigned char* k = sqlite3_column_text(rows.stmt, 0);
    const int kindType = sqlite3_column_type(rows.stmt, 1);
    const sqlite3_int64 kind = kindType == SQLITE_INTEGER ? sqlite3_column_int64(rows.stmt, 1) : 0;
    if (!k) {
      ++*unreadable;
      problems->push_back("a row without a key was skipped");
      continue;
    }
    KeyValueStore::Entry e;
    e.key.assign(reinterpret_cast<const char*>(k), static_cast<std::size_t>(sqlite3_column_bytes(rows.stmt, 0)));
    const std::string quoted = "\"" + e.key + "\"";
    if (kind != 1 && kind != 2) {
      ++*unreadable;
      problems->push_back(quoted + " is stored with an unknown kind; it reads as absent");
      continue;
    }
    e.kind = static_cast<Kind>(kind);
    e.intValue = 0;
    if (e.kind == Kind::Int) {
      const int type = sqlite3_column_type(rows.stmt, 2);
      sqlite3_int64 iv = 0;
      if (type == SQLITE_INTEGER) {
        iv = sqlite3_column_int64(rows.stmt, 2);
      } else if (type == SQLITE_FLOAT && std::isfinite(sqlite3_column_double(rows.stmt, 2)) &&
                 std::trunc(sqlite3_column_double(rows.stmt, 2)) == sqlite3_column_double(rows.stmt, 2)) {
        // A whole number too big for an integer column to keep as one.
        const double d = sqlite3_column_double(rows.stmt, 2);
        iv = d < 0 ? INT64_MIN : INT64_MAX;
      } else {
        const char* what = type == SQLITE_TEXT    ? "text"
                           : type == SQLITE_BLOB  ? "a blob"
                           : type == SQLITE_FLOAT ? "a fraction"
                                                  : "nothing";
        ++*unreadable;
        problems->push_back(quoted + " should hold a whole number but holds " + what + "; it reads as absent");
        continue;
      }
      if (iv < INT32_MIN || iv > INT32_MAX) {
        const std::int32_t held = iv < 0 ? INT32_MIN : INT32_MAX;
        problems->push_back(quoted + " holds " + std::to_string(iv) + ", outside the 32-bit range; it reads as " +
                            std::to_string(held));
        iv = held;
      }
      e.intValue = static_cast<std::int32_t>(iv);
    } else {
      const unsigned char* t = sqlite3_column_text(rows.stmt, 3);
      if (t)
        e.textValue.assign(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(rows.stmt, 3)));
    }
    std::string key = e.key;
    (*out)[std::move(key)] = std::move(e);
  }
  return code;
}

}  // namespace ProfileSchema
