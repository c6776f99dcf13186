// Profiles as the fuzzer makes them: the first byte picks whether the rest is the file itself (a
// mutated SQLite file) or rows to store in a good one (key, kind and a value of any SQLite type).
// Opening either must end in a usable profile or a clean error, never a crash; a good-looking
// profile then saves and opens again with what was saved.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "services/KeyValueStore.h"
#include "services/Log.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const fs::path dir = [] {
    // In memory where the machine has it: every save syncs, and a real disk would set the pace.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("strikeline-profile-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void WriteFile(const fs::path& p, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) __builtin_trap();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// Rows: "key\tkind\tTvalue\n" where T is i (integer), r (real), t (text), b (blob) or n (null).
void WriteRows(const fs::path& p, const std::string& text) {
  sqlite3* db = nullptr;
  if (sqlite3_open(p.c_str(), &db) != SQLITE_OK) __builtin_trap();
  sqlite3_exec(db, "CREATE TABLE profile(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* ins = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO profile VALUES(?1, ?2, ?3, ?4)", -1, &ins, nullptr);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const std::size_t t1 = line.find('\t'), t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
    if (t2 == std::string::npos || t2 + 1 >= line.size()) continue;
    const std::string key = line.substr(0, t1), kind = line.substr(t1 + 1, t2 - t1 - 1);
    const char type = line[t2 + 1];
    const std::string value = line.substr(t2 + 2);
    sqlite3_reset(ins);
    sqlite3_bind_text(ins, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(ins, 2, std::strtoll(kind.c_str(), nullptr, 10));
    const int column = value.size() % 2 ? 3 : 4;  // either column may hold the odd value
    switch (type) {
      case 'i':
        sqlite3_bind_int64(ins, column, std::strtoll(value.c_str(), nullptr, 10));
        break;
      case 'r':
        sqlite3_bind_double(ins, column, std::strtod(value.c_str(), nullptr));
        break;
      case 'b':
        sqlite3_bind_blob(ins, column, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        break;
      case 'n':
        sqlite3_bind_null(ins, column);
        break;
      default:
        sqlite3_bind_text(ins, column, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(ins);
  }
  sqlite3_finalize(ins);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 256 * 1024) return -1;
  Log::SetSink([](std::string_view) {});
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(Folder(), ec)) fs::remove(e.path(), ec);
  const fs::path path = Folder() / "profile.db";
  if (data[0] % 2 == 0)
    WriteFile(path, data + 1, size - 1);
  else
    WriteRows(path, std::string(reinterpret_cast<const char*>(data + 1), size - 1));

  std::unique_ptr<KeyValueStore> store;
  try {
    store = KeyValueStore::Open(path.string());
  } catch (const std::runtime_error&) {
    return 0;  // a clean refusal, with its reason
  }
  for (const auto& e : store->All())
    if (e.kind == KeyValueStore::Kind::Int) (void)store->GetInt(e.key);
  store->SetInt("GOLD", 1234);
  store->SetText("DATE_SPIN_PER_DAY", "0");
  const bool saved = store->Flush();
  store.reset();
  if (saved) {
    auto again = KeyValueStore::Open(path.string());
    if (again->GetInt("GOLD") != 1234) __builtin_trap();  // a save that said yes must be there
  }
  return 0;
}
