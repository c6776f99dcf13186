#include "services/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/Log.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Files of the folder whose name starts with `prefix`.
  std::vector<fs::path> Matching(const std::string& prefix) const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(path_))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    return out;
  }

 private:
  fs::path path_;
};

// Collects log lines for the life of the object.
class LogCapture {
 public:
  LogCapture() {
    Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { Log::SetSink({}); }
  std::vector<std::string> lines;
};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A plain SQLite connection beside the store: builds odd files and holds locks.
class RawDb {
 public:
  explicit RawDb(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open failed");
  }
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      std::string why = err ? err : "?";
      sqlite3_free(err);
      throw std::runtime_error(sql + ": " + why);
    }
  }

 private:
  sqlite3* db_ = nullptr;
};

// A real profile with enough keys to span many pages, closed and checkpointed.
void MakeProfile(const std::string& path, int keys) {
  auto store = KeyValueStore::Open(path);
  for (int i = 0; i < keys; ++i) store->SetInt("KEY_WITH_A_LONGISH_NAME_" + std::to_string(i), i);
  store->SetText("DATE_SPIN_PER_DAY", "638000000000000000");
  ASSERT_TRUE(store->Flush());
}

TEST(KeyValueStoreTest, ReopeningKeepsValuesAndKinds) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  {
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->All().empty());
    EXPECT_EQ(store->notice(), "");
    store->SetInt("GOLD", 3000);
    store->SetInt("LOW", INT32_MIN);
    store->SetInt("HIGH", INT32_MAX);
    store->SetText("DATE_SPIN_PER_DAY", "0");
    store->SetText("EMPTY", "");
    EXPECT_EQ(store->DirtyCount(), 5u);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->DirtyCount(), 0u);
    EXPECT_EQ(store->CommittedFlushes(), 1);
    store->SetInt("GOLD", 3000);  // the same value again is not a change
    EXPECT_EQ(store->DirtyCount(), 0u);
    store->SetInt("GOLD", 2500);
    ASSERT_TRUE(store->Flush());
  }
  LogCapture log;
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(store->notice(), "");
  EXPECT_EQ(store->GetInt("GOLD"), 2500);
  EXPECT_EQ(store->GetInt("LOW"), INT32_MIN);
  EXPECT_EQ(store->GetInt("HIGH"), INT32_MAX);
  EXPECT_EQ(store->GetText("DATE_SPIN_PER_DAY"), "0");
  EXPECT_EQ(store->GetText("EMPTY"), "");
  EXPECT_EQ(store->GetInt("ABSENT"), std::nullopt);
  EXPECT_EQ(store->CommittedFlushes(), 0);  // opening writes nothing
  EXPECT_TRUE(log.lines.empty());
}

TEST(KeyValueStoreTest, AKeyReadWithTheOtherKindReadsAbsentAndIsLogged) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  {
    auto store = KeyValueStore::Open(path);
    store->SetText("DATE_SPIN_PER_DAY", "12345");
    store->SetInt("GOLD", 7);
    ASSERT_TRUE(store->Flush());
  }
  LogCapture log;
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(store->GetInt("DATE_SPIN_PER_DAY"), std::nullopt);
  EXPECT_EQ(store->GetText("GOLD"), std::nullopt);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("DATE_SPIN_PER_DAY"), std::string::npos);
  EXPECT_NE(log.lines[1].find("GOLD"), std::string::npos);
  // The stored values themselves are untouched and still read with their own kind.
  EXPECT_EQ(store->GetText("DATE_SPIN_PER_DAY"), "12345");
  EXPECT_EQ(store->GetInt("GOLD"), 7);
}

struct CorruptCase {
  const char* name;
  std::function<void(const std::string& path)> make;
};

TEST(KeyValueStoreTest, AnUnusableFileIsKeptAsideAndAFreshProfileStarts) {
  const CorruptCase cases[] = {
      {"random bytes",
       [](const std::string& path) {
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteBytes(path, bytes);
       }},
      {"a text file",
       [](const std::string& path) { WriteBytes(path, "GOLD=3000\nGEM=100\nthis is not a database\n"); }},
      {"a truncated profile",
       [](const std::string& path) {
         MakeProfile(path, 400);
         const std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 4u * 4096);
         WriteBytes(path, bytes.substr(0, bytes.size() / 2));
       }},
      {"another program's database",
       [](const std::string& path) {
         RawDb db(path);
         db.Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 12)");
       }},
      {"a profile table of another layout",
       [](const std::string& path) {
         RawDb db(path);
         db.Exec("CREATE TABLE profile(key TEXT PRIMARY KEY, value INTEGER); INSERT INTO profile VALUES('GOLD', 1)");
       }},
      {"a damaged page",
       [](const std::string& path) {
         MakeProfile(path, 400);
         std::string bytes = ReadBytes(path);
         ASSERT_GT(bytes.size(), 6u * 4096);
         // Scribble over the middle of the third page: the file still opens, but a tree page is garbage.
         for (std::size_t i = 2 * 4096 + 8; i < 2 * 4096 + 2000; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
         WriteBytes(path, bytes);
       }},
  };
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("profile.db");
    c.make(path);
    const std::string original = ReadBytes(path);
    ASSERT_FALSE(original.empty());

    LogCapture log;
    std::unique_ptr<KeyValueStore> store;
    ASSERT_NO_THROW(store = KeyValueStore::Open(path));
    EXPECT_TRUE(store->All().empty());

    const auto aside = dir.Matching("profile.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0].string()), original);  // kept byte for byte

    const std::string kept = aside[0].filename().string();
    const std::string& notice = store->notice();
    ASSERT_FALSE(notice.empty());
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(notice.front()))) << notice;
    EXPECT_EQ(notice.back(), '.') << notice;
    EXPECT_NE(notice.find(kept), std::string::npos) << notice;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(kept), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << log.lines[0];

    // The fresh profile works and is the one found at the next launch.
    store->SetInt("GOLD", 3000);
    ASSERT_TRUE(store->Flush());
    store.reset();
    store = KeyValueStore::Open(path);
    EXPECT_EQ(store->notice(), "");
    EXPECT_EQ(store->GetInt("GOLD"), 3000);
    EXPECT_EQ(dir.Matching("profile.db.corrupt-").size(), 1u);
  }
}

TEST(KeyValueStoreTest, AProfileLockedByAnotherProgramIsNeverMovedAside) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  MakeProfile(path, 50);
  const std::string before = ReadBytes(path);
  {
    // Exclusive locking mode keeps even readers out until this connection lets go.
    RawDb other(path);
    other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE profile SET int_value=int_value");
    LogCapture log;
    try {
      KeyValueStore::Open(path);
      ADD_FAILURE() << "a locked profile opened";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_TRUE(dir.Matching("profile.db.corrupt-").empty());
    other.Exec("ROLLBACK");
  }
  EXPECT_EQ(ReadBytes(path), before);
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(store->notice(), "");
  EXPECT_EQ(store->GetInt("KEY_WITH_A_LONGISH_NAME_49"), 49);
}

TEST(KeyValueStoreTest, AFailedSaveKeepsTheValuesAndTheNextSaveStoresThem) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  auto store = KeyValueStore::Open(path);
  store->SetInt("GOLD", 3000);
  ASSERT_TRUE(store->Flush());

  LogCapture log;
  auto other = std::make_unique<RawDb>(path);
  other->Exec("BEGIN IMMEDIATE");  // holds the write lock, so our transaction cannot begin
  store->SetInt("GOLD", 2000);
  store->SetInt("GEM", 90);
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->DirtyCount(), 2u);
  EXPECT_EQ(store->GetInt("GOLD"), 2000);
  EXPECT_EQ(store->CommittedFlushes(), 1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("could not save 2 value(s)"), std::string::npos) << log.lines[0];

  other.reset();  // the other program goes away
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->DirtyCount(), 0u);
  EXPECT_EQ(store->CommittedFlushes(), 2);
  store.reset();
  store = KeyValueStore::Open(path);
  EXPECT_EQ(store->GetInt("GOLD"), 2000);
  EXPECT_EQ(store->GetInt("GEM"), 90);
}

TEST(KeyValueStoreTest, AKilledSaveLandsWholeOrNotAtAll) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  constexpr int kKeys = 30;
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("COUNTER_" + std::to_string(i));

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pauseUs(500, 30000);
  std::int32_t lastSeen = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  int rounds = 0;
  for (; rounds < 20 && std::chrono::steady_clock::now() < deadline; ++rounds) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves batches forever: every key of a batch gets the same, ever larger number.
      try {
        auto store = KeyValueStore::Open(path);
        std::int32_t n = store->GetInt(keys[0]).value_or(0);
        for (;;) {
          ++n;
          for (const auto& k : keys) store->SetInt(k, n);
          store->Flush();
        }
      } catch (...) {
      }
      _exit(1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own";

    SCOPED_TRACE("round " + std::to_string(rounds));
    LogCapture log;
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(store->notice(), "");
    EXPECT_TRUE(dir.Matching("profile.db.corrupt-").empty());
    const auto first = store->GetInt(keys[0]);
    for (const auto& k : keys) ASSERT_EQ(store->GetInt(k), first) << k;
    const std::int32_t n = first.value_or(0);
    EXPECT_GE(n, lastSeen);  // a committed save never goes missing later
    lastSeen = n;
  }
  EXPECT_GE(rounds, 5);
  EXPECT_GT(lastSeen, 0) << "no save ever finished, so nothing was tested";
}

}  // namespace
