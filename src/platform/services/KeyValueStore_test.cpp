/*
 * Exercises a key-value store kept in a SQLite file by damaging, locking or restricting that file
 * and then checking the values, notices, log lines and files left behind. Most tests write through
 * one store, destroy it and open another on the same path, so that the values they read come from
 * disk and not from memory. Raw byte helpers and a second SQLite connection create the states the
 * store would not write itself. Log lines are gathered through one static sink, so two captures
 * must not overlap.
 */
#include "services/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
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

#include "ScratchDrive.h"
#include "services/Log.h"

namespace fs = std::filesystem;

namespace {

// Collects log lines for the life of the object.
class LogCapture {
 public:
  // The sink holds a pointer to this object, so the object must stay where it is until the
  // destructor clears the sink. Tests create it after their setup, which keeps lines logged by the
  // setup out of the counts.
  LogCapture() {
    Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { Log::SetSink({}); }
  std::vector<std::string> lines;
};

// A file that cannot be opened reads as an empty string, not as an error. Callers that compare
// bytes therefore check for emptiness or size where it matters.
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
  // Runs one or more statements separated by semicolons and throws on the first failure. The
  // message belongs to SQLite, so it is copied into a string before it is freed and then used in
  // the exception.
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
  // The store is local, so it is closed when this function returns and callers can then work on
  // the bare file. Key number i holds the value i, which is why later tests expect 49 under the
  // key ending in _49. The date adds one text row, so 50 keys give 51 rows.
  auto store = KeyValueStore::Open(path);
  for (int i = 0; i < keys; ++i) store->SetInt("KEY_WITH_A_LONGISH_NAME_" + std::to_string(i), i);
  store->SetText("DATE_SPIN_PER_DAY", "638000000000000000");
  // A fatal assertion returns only from this helper, not from the test that called it.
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
    // Unsaved changes are counted per key: five different keys were set, so five are dirty until
    // the flush commits them.
    EXPECT_EQ(store->DirtyCount(), 5u);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(store->DirtyCount(), 0u);
    EXPECT_EQ(store->CommittedFlushes(), 1);
    store->SetInt("GOLD", 3000);  // the same value again is not a change
    EXPECT_EQ(store->DirtyCount(), 0u);
    // A changed value for a saved key must replace the old row, so the reopened store below has to
    // read 2500 and not 3000.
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
  // A key that was never stored gives no value at all, which differs from the stored empty text
  // checked just above.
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
  // Capture starts with the second store, so the two lines counted below come from the two
  // mismatched reads, in the order they are made.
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

// One way to spoil a profile: make leaves the bad file at the given path, and name labels the case
// in failure output.
struct CorruptCase {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// Every case goes through the same steps: spoil the file, open it, compare the copy set aside,
// then use the fresh profile over three launches. A new kind of damage needs only a new table
// entry.
TEST(KeyValueStoreTest, AnUnusableFileIsKeptAsideAndAFreshProfileStarts) {
  const CorruptCase cases[] = {
      {"random bytes",
       [](const std::string& path) {
         // The fixed seed gives the same bytes on each run, so a failure can be repeated.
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
         // More than 16384 bytes before the cut leaves more than 8192 after it, so the remaining
         // half still begins with whole pages and fails for what is missing behind them.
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
         // The loop below overwrites offsets 8200 to 10191, so the file must reach well past them.
         // The first page, with the SQLite header, stays intact.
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
    // Taken before the store touches the file, since this is what the copy set aside must equal.
    // The check for emptiness also catches a maker whose own assertion ended it early.
    const std::string original = ReadBytes(path);
    ASSERT_FALSE(original.empty());

    // Installed after the file is made, because some makers open a store of their own and the test
    // expects exactly one line from the open that follows.
    LogCapture log;
    std::unique_ptr<KeyValueStore> store;
    ASSERT_NO_THROW(store = KeyValueStore::Open(path));
    EXPECT_TRUE(store->All().empty());

    const auto aside = dir.Matching("profile.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0].string()), original);  // kept byte for byte

    const std::string kept = aside[0].filename().string();
    const std::string notice = store->notice();
    ASSERT_FALSE(notice.empty());
    // The notice is text for the player, so it has to read as a sentence, with a capital first and
    // a full stop last, and name the file where the old data went.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(notice.front()))) << notice;
    EXPECT_EQ(notice.back(), '.') << notice;
    EXPECT_NE(notice.find(kept), std::string::npos) << notice;
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(kept), std::string::npos) << log.lines[0];
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << log.lines[0];

    // The fresh profile works and is the one found at the next launch. The notice is told again
    // until the player has seen it, and then no more.
    store->SetInt("GOLD", 3000);
    ASSERT_TRUE(store->Flush());
    // The old store is destroyed before the next Open. Assigning directly would run Open first,
    // with two stores on the file for a moment.
    store.reset();
    store = KeyValueStore::Open(path);
    EXPECT_EQ(store->notice(), notice);
    EXPECT_EQ(store->GetInt("GOLD"), 3000);
    store->MarkNoticeSeen();
    store.reset();
    store = KeyValueStore::Open(path);
    EXPECT_EQ(store->notice(), "");
    EXPECT_EQ(store->GetInt("GOLD"), 3000);
    // Later launches found a good profile, so the single copy from the first launch is still the
    // only one.
    EXPECT_EQ(dir.Matching("profile.db.corrupt-").size(), 1u);
  }
}

// A lock says nothing about the health of the data, so Open must throw and leave the file in
// place. Treating it as damage would cost the player a good profile.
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
    // Exclusive locking mode keeps its lock after the transaction ends, so the rollback alone is
    // not enough. The connection closes at the end of this block, and only then are the bytes
    // compared and the profile opened again.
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
  // A failed save must lose nothing: both changes stay dirty, reads give the new values, and the
  // count of committed flushes stays at 1 from the setup.
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->DirtyCount(), 2u);
  EXPECT_EQ(store->GetInt("GOLD"), 2000);
  EXPECT_EQ(store->CommittedFlushes(), 1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("could not save 2 value(s)"), std::string::npos) << log.lines[0];

  // Closing the connection rolls back its open transaction and so frees the write lock. The next
  // flush then stores the same two values without their being set again.
  other.reset();  // the other program goes away
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->DirtyCount(), 0u);
  EXPECT_EQ(store->CommittedFlushes(), 2);
  store.reset();
  store = KeyValueStore::Open(path);
  EXPECT_EQ(store->GetInt("GOLD"), 2000);
  EXPECT_EQ(store->GetInt("GEM"), 90);
}

// Each round forks a child that saves without pause, kills it at a random moment and inspects the
// file. All keys of a batch carry the same number, so a save that landed in part would show up as
// keys that differ.
TEST(KeyValueStoreTest, AKilledSaveLandsWholeOrNotAtAll) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  constexpr int kKeys = 30;
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("COUNTER_" + std::to_string(i));

  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> pauseUs(500, 30000);
  std::int32_t lastSeen = 0;
  // Ends the rounds after about four seconds even on a slow machine. Fewer than five rounds fails
  // the test at the end, since that would prove too little.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  int rounds = 0;
  for (; rounds < 20 && std::chrono::steady_clock::now() < deadline; ++rounds) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves batches forever: every key of a batch gets the same, ever larger number.
      try {
        auto store = KeyValueStore::Open(path);
        // Continues from the number stored last, so values grow across rounds: if the previous
        // child got as far as 41, this one starts by saving 42. Starting over would break the
        // check against lastSeen.
        std::int32_t n = store->GetInt(keys[0]).value_or(0);
        for (;;) {
          ++n;
          for (const auto& k : keys) store->SetInt(k, n);
          store->Flush();
        }
      } catch (...) {
      }
      // Reached only when something threw, as the loop has no other way out. It ends the child at
      // once, without running the test framework's remaining work a second time.
      _exit(1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so its locks are released before the parent opens the
    // file.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own";

    SCOPED_TRACE("round " + std::to_string(rounds));
    LogCapture log;
    // Lives only until the end of the round, so no SQLite connection is open in the parent when it
    // forks again. SQLite connections must not be carried across a fork.
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(store->notice(), "");
    EXPECT_TRUE(dir.Matching("profile.db.corrupt-").empty());
    const auto first = store->GetInt(keys[0]);
    // If the child was killed before its first commit, every key is absent, and that counts as
    // equal too. The number is then taken as 0 below.
    for (const auto& k : keys) ASSERT_EQ(store->GetInt(k), first) << k;
    const std::int32_t n = first.value_or(0);
    EXPECT_GE(n, lastSeen);  // a committed save never goes missing later
    lastSeen = n;
  }
  EXPECT_GE(rounds, 5);
  EXPECT_GT(lastSeen, 0) << "no save ever finished, so nothing was tested";
}

}  // namespace

TEST(KeyValueStoreTest, OneOddRowIsABadValueNamedInTheLogAndTheRestIsKept) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  MakeProfile(path, 3);
  {
    RawDb db(path);
    // The columns are key, kind, integer value and text value, and kind 1 marks an integer.
    // Numbers outside 32 bits should be clamped, so 9223372036854775807 and 1e300 both read as
    // 2147483647. Text, a blob, null, a fraction or an unknown kind makes the row unreadable.
    db.Exec(
        "INSERT INTO profile VALUES('GOLD', 1, 9223372036854775807, NULL), ('LOW', 1, -9223372036854775808, NULL),"
        "('HUGE', 1, 1e300, NULL), ('GEM', 1, '12abc', NULL), ('BALL', 1, x'0102', NULL), ('ARENA', 1, NULL, NULL),"
        "('HALF', 1, 12.5, NULL), ('ODD_KIND', 7, 5, NULL), ('LEVEL_STORY', 1, 9, NULL)");
  }
  LogCapture log;
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(store->notice(), "");
  EXPECT_TRUE(dir.Matching("profile.db.corrupt-").empty());
  EXPECT_EQ(store->GetInt("GOLD"), INT32_MAX);
  EXPECT_EQ(store->GetInt("LOW"), INT32_MIN);
  EXPECT_EQ(store->GetInt("HUGE"), INT32_MAX);
  for (const char* absent : {"GEM", "BALL", "ARENA", "HALF", "ODD_KIND"}) EXPECT_FALSE(store->Has(absent)) << absent;
  EXPECT_EQ(store->GetInt("LEVEL_STORY"), 9);
  EXPECT_EQ(store->GetInt("KEY_WITH_A_LONGISH_NAME_2"), 2);
  // MakeProfile wrote 4 rows and 9 were added, so 13 are stored. The 5 unreadable ones are still
  // counted there but are missing from All, which holds 8.
  EXPECT_EQ(store->StoredKeys(), store->All().size() + 5);
  for (const char* named : {"GOLD", "LOW", "HUGE", "GEM", "BALL", "ARENA", "HALF", "ODD_KIND"}) {
    // The key is searched for with its quotes, so a short name cannot match inside a longer one.
    // Clamped values must be reported as well as rejected ones.
    const bool logged = std::any_of(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
      return l.find(std::string("\"") + named + "\"") != std::string::npos;
    });
    EXPECT_TRUE(logged) << named;
  }
  // A bad value is replaced by the next save of its key.
  store->SetInt("GEM", 40);
  ASSERT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(KeyValueStore::Open(path)->GetInt("GEM"), 40);
}

TEST(KeyValueStoreTest, AProfileTableWithoutItsPrimaryKeyIsKeptAside) {
  // Saving replaces rows by key; without the key constraint every save would fail for good.
  TempDir dir;
  const std::string path = dir.File("profile.db");
  {
    RawDb db(path);
    // The columns are the ones the store uses; only the key constraint is missing. A check of
    // column names alone would accept this table.
    db.Exec("CREATE TABLE profile(key TEXT, kind INTEGER, int_value INTEGER, text_value TEXT)");
  }
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(dir.Matching("profile.db.corrupt-").size(), 1u);
  // A successful save shows that the store now works on a new table and not on the one set aside.
  store->SetInt("GOLD", 1);
  EXPECT_TRUE(store->Flush());
}

TEST(KeyValueStoreTest, ADamagedKeyIndexIsRebuiltSoASaveReplacesItsRow) {
  // A real profile whose key index lost a row (the quick check passes it): a save of that key
  // used to land beside the old row, and the next start read the old value back.
  TempDir dir;
  const std::string path = dir.File("profile.db");
  // Works on a copy, so that the repair and the save leave the fixture as it was for the next run.
  std::filesystem::copy_file(std::string(STRIKELINE_TESTS_DIR) + "/fixtures/profiles/damaged_key_index.sqlite", path);
  LogCapture log;
  auto store = KeyValueStore::Open(path);
  EXPECT_EQ(store->GetInt("LEVEL_STORY"), 2) << "the progress is kept, not set aside";
  EXPECT_TRUE(dir.Matching("profile.db.corrupt-").empty());
  store->SetInt("GOLD", 1234);
  ASSERT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(KeyValueStore::Open(path)->GetInt("GOLD"), 1234);
  bool told = false;
  // Searches all the lines, since the repair message need not be the only one logged.
  for (const std::string& l : log.lines) told = told || l.find("key index was damaged") != std::string::npos;
  EXPECT_TRUE(told);
}

TEST(KeyValueStoreTest, EachCauseOfAnUnusablePlaceGetsItsOwnSentence) {
  TempDir dir;
  // The folder sits at the very path given to Open. In the second case it is the parent folder
  // that is missing.
  fs::create_directories(dir.File("a_folder"));
  const std::pair<std::string, std::string> cases[] = {
      {dir.File("a_folder"), "is a folder"},
      {dir.File("missing/profile.db"), "does not exist"},
  };
  for (const auto& [path, sentence] : cases) {
    try {
      KeyValueStore::Open(path);
      ADD_FAILURE() << path << " opened";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(sentence), std::string::npos) << e.what();
    }
  }
}

TEST(KeyValueStoreTest, ACopyBeforeAResetHoldsEverythingAndIsToldOf) {
  TempDir dir;
  const std::string path = dir.File("profile.db");
  MakeProfile(path, 20);
  auto store = KeyValueStore::Open(path);
  store->SetInt("GOLD", 777);  // in the journal only, not yet folded into the file
  // After this flush GOLD is committed but may be absent from the main file, so a plain copy of
  // that file could miss it. The copy is opened as a profile of its own below to prove that 777 is
  // in it.
  ASSERT_TRUE(store->Flush());
  std::string why;
  ASSERT_TRUE(store->KeepCopyBeforeReset(&why)) << why;
  const auto kept = dir.Matching("profile.db.reset-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(store->notice().find(kept[0].filename().string()), std::string::npos) << store->notice();
  auto copy = KeyValueStore::Open(kept[0].string());
  EXPECT_EQ(copy->GetInt("GOLD"), 777);
  EXPECT_EQ(copy->GetInt("KEY_WITH_A_LONGISH_NAME_19"), 19);
}

TEST(KeyValueStoreTest, AProfileThatCannotBeWrittenStillOpensAndSaysWhy) {
  struct Case {
    const char* name;
    bool wholeDrive;
    const char* sentence;
  };
  const Case cases[] = {{"a read-only file", false, "the profile file"},
                        {"a read-only drive", true, "drive that holds"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a drive of its own, because the read-only state set below is not undone. The
    // profile has to be written before that state is set.
    ScratchDrive drive("1m");
    SKIP_WITHOUT_DRIVE(drive);
    const std::string path = drive.dir().File("profile.db");
    MakeProfile(path, 5);
    ASSERT_TRUE(c.wholeDrive ? drive.MakeReadOnly() : drive.MakeFileReadOnly(path));
    const std::string before = ReadBytes(path);
    LogCapture log;
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("KEY_WITH_A_LONGISH_NAME_4"), 4);
    // The cause is known as soon as the store is open, before any save has been tried.
    EXPECT_NE(store->saveProblem().find(c.sentence), std::string::npos) << store->saveProblem();
    const std::uint32_t generation = store->noticeGeneration();
    store->SetInt("GOLD", 1);
    EXPECT_FALSE(store->Flush());
    EXPECT_NE(store->saveProblem().find(c.sentence), std::string::npos) << store->saveProblem();
    EXPECT_EQ(store->noticeGeneration(), generation);  // the same problem: nothing to redraw
    // Closed before the comparison, so that anything written on closing would be caught as well.
    store.reset();
    EXPECT_EQ(ReadBytes(path), before);
  }
}

TEST(KeyValueStoreTest, AFullDiskIsNamedUntilASaveSucceedsAgain) {
  ScratchDrive drive("256k");
  SKIP_WITHOUT_DRIVE(drive);
  const std::string path = drive.dir().File("profile.db");
  auto store = KeyValueStore::Open(path);
  store->SetInt("GOLD", 1);
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(store->saveProblem(), "");
  drive.Fill();
  // 200 values of 500 characters are about 100,000 bytes, far more than a filled drive can take,
  // so the save fails for lack of room.
  for (int i = 0; i < 200; ++i) store->SetText("FILLER_" + std::to_string(i), std::string(500, 'y'));
  EXPECT_FALSE(store->Flush());
  EXPECT_EQ(store->saveProblem(), "the disk is full");
  drive.Free();
  // The values that failed are still waiting, so freeing space is enough for this flush to store
  // them and clear the problem.
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->saveProblem(), "");
  store.reset();
  // Reopened on a full disk, the problem is told before any save is tried.
  drive.Fill();
  EXPECT_EQ(KeyValueStore::Open(path)->saveProblem(), "the disk is full");
}

// Setting the bad file aside works even without free space, but creating its replacement does not.
// The error therefore has to name both the full disk and the file that was kept.
TEST(KeyValueStoreTest, ACorruptFileOnAFullDiskLeavesNoEmptyProfileAndItsNoticeWaits) {
  ScratchDrive drive("256k");
  SKIP_WITHOUT_DRIVE(drive);
  const std::string path = drive.dir().File("profile.db");
  WriteBytes(path, std::string(20000, 'z'));
  drive.Fill();
  try {
    KeyValueStore::Open(path);
    ADD_FAILURE() << "a new profile was created on a full disk";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("the disk is full"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("profile.db.corrupt-"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(path));
  ASSERT_EQ(drive.dir().Matching("profile.db.corrupt-").size(), 1u);
  drive.Free();
  // The first Open threw and left no store behind, so the notice about the kept file has to reach
  // this later launch by another way than memory.
  auto store = KeyValueStore::Open(path);
  EXPECT_NE(store->notice().find(drive.dir().Matching("profile.db.corrupt-")[0].filename().string()), std::string::npos)
      << store->notice();
}

TEST(KeyValueStoreTest, ANewProfileInAReadOnlyFolderCannotBeCreatedAndSaysSo) {
  ScratchDrive drive("256k");
  SKIP_WITHOUT_DRIVE(drive);
  // Set before any profile exists. An existing profile could still be opened for reading, but here
  // there is nothing to read, so Open must throw.
  ASSERT_TRUE(drive.MakeReadOnly());
  try {
    KeyValueStore::Open(drive.dir().File("profile.db"));
    ADD_FAILURE() << "a profile was created on a read-only drive";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("is read-only"), std::string::npos) << e.what();
  }
}
