// The floor for start-up: a program that only opens the same SQLite profile and reads it.
#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: open_profile_only PROFILE\n");
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) return 1;
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA quick_check;", nullptr, nullptr, nullptr);
  int rows = 0;
  sqlite3_exec(
      db, "SELECT key, kind, int_value, text_value FROM profile",
      [](void* n, int, char**, char**) {
        ++*static_cast<int*>(n);
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows >= 0 ? 0 : 1;
}
