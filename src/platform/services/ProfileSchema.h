#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "services/KeyValueStore.h"

struct sqlite3;

// What makes a SQLite database a profile, and how its rows read as values. The store applies
// these rules to the file it opens and the progress import to the file it is handed, so both
// take and refuse the same databases.
namespace ProfileSchema {

// SQLite results that mean the file itself is not a usable database (as opposed to a folder or
// disk we cannot use right now).
bool IsBadFileCode(int code);

struct Look {
  bool bad = false;       // not a usable profile: `why` says why
  int code = 0;           // with !bad: SQLITE_OK, or the SQLite error that left us unable to tell
  std::string why;        // the reason, in a few plain words
  bool hasTable = false;  // the profile table is there (an empty database has none yet)
};

// The whole integrity check (a damaged key index alone is rebuilt from the rows, since a save
// through a damaged index lands beside the row it should replace), then the schema: nothing yet,
// or our one table with exactly our columns and its primary key.
Look Inspect(sqlite3* db);

// Reads every row of the profile table into `out`. A row that cannot be one value (no key, an
// unknown kind, text or a blob where a number belongs) is left out and counted in `unreadable`;
// a number outside 32 bits is held to the 32-bit range. Each such row adds one sentence naming
// its key to `problems`. Returns SQLITE_DONE when every row was walked, else the SQLite error.
int ReadRows(sqlite3* db, std::map<std::string, KeyValueStore::Entry, std::less<>>* out,
             std::vector<std::string>* problems, std::size_t* unreadable);

}  // namespace ProfileSchema
