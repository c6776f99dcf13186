/*
 * Tests moving progress on real SQLite files in scratch directories: a round trip at both
 * extremes, a table of bad files, a refused export, an import under an open store, and exports
 * taken while another process keeps saving. Store and Stored go through KeyValueStore, while Sql
 * changes a file behind its back. ExtremeProfile draws its rows from AllKeys(), so a key added
 * there is covered without touching the tests. The last test needs POSIX processes and signals.
 */
#include "profile/Progress_Transfer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "ScratchDrive.h"
#include "profile/ProfileKeys.h"
#include "services/ProfileArchive.h"

namespace fs = std::filesystem;
using Kind = KeyValueStore::Kind;

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty, with no failure of its own.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file when
  // the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  // Opening creates a missing file, which is how the foreign databases below come about. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  // SQLite allocated the message, so SQLite frees it; a null pointer is fine here.
  sqlite3_free(err);
  sqlite3_close(db);
}

// Every known key at one end of what play can store there: levels at the top (or the bottom) of
// their range, balances and counters at the largest 32-bit value (or 0), the keys whose rules
// take any number at the 32-bit ends, the one text key with quotes, a line break and non-ASCII.
std::vector<KeyValueStore::Entry> ExtremeProfile(bool high) {
  std::vector<KeyValueStore::Entry> rows;
  for (const ProfileKeys::KeyInfo& k : ProfileKeys::AllKeys()) {
    // The value field a kind does not use stays 0 or empty, because ExpectSame compares both
    // fields of every row.
    KeyValueStore::Entry e{std::string(k.name), k.kind, 0, {}};
    if (k.kind == Kind::Text)
      e.textValue = high ? "2026-12-25T23:59:59+14:00 \"Zoë\"\n'ü'" : "";
    else if (k.HasRange())
      e.intValue = high ? k.hi : k.lo;
    else if (k.tally)
      e.intValue = high ? INT32_MAX : 0;
    else
      e.intValue = high ? INT32_MAX : INT32_MIN;
    // The marker has no range, so the low end would be INT32_MIN, which does not count as a
    // finished first start. 1 is the lowest number that does.
    if (k.name == ProfileKeys::kFirstSaveGame) e.intValue = high ? INT32_MAX : 1;
    rows.push_back(e);
  }
  return rows;
}

void Store(const std::string& path, const std::vector<KeyValueStore::Entry>& rows) {
  // The store is released on return, so a test can then read the file raw or import over it
  // without a game having it open.
  auto store = KeyValueStore::Open(path);
  for (const auto& e : rows)
    if (e.kind == Kind::Int)
      store->SetInt(e.key, e.intValue);
    else
      store->SetText(e.key, e.textValue);
  ASSERT_TRUE(store->Flush());
}

std::vector<KeyValueStore::Entry> Stored(const std::string& path) {
  auto store = KeyValueStore::Open(path);
  // Opening can put an unreadable profile aside; the empty notice shows that these rows come from
  // the file itself.
  EXPECT_EQ(store->notice(), "") << "the profile was kept aside as unreadable";
  return store->All();
}

void ExpectSame(const std::vector<KeyValueStore::Entry>& a, std::vector<KeyValueStore::Entry> b) {
  // Rows come back in the store's order and not in that of AllKeys(), so both sides are sorted by
  // key first.
  std::vector<KeyValueStore::Entry> sortedA = a;
  auto byKey = [](const auto& x, const auto& y) { return x.key < y.key; };
  std::sort(sortedA.begin(), sortedA.end(), byKey);
  std::sort(b.begin(), b.end(), byKey);
  // Fatal, because the loop below indexes sortedA up to the size of b.
  ASSERT_EQ(sortedA.size(), b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    EXPECT_EQ(sortedA[i].key, b[i].key);
    EXPECT_EQ(sortedA[i].kind, b[i].kind) << b[i].key;
    EXPECT_EQ(sortedA[i].intValue, b[i].intValue) << b[i].key;
    EXPECT_EQ(sortedA[i].textValue, b[i].textValue) << b[i].key;
  }
}

std::vector<std::string> Listing(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& p : dir.Matching("")) names.push_back(p.filename().string());
  // A directory lists its files in no fixed order, and two listings are compared with each other.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ProgressTransfer, ExportThenImportBringsBackEveryKeyExactly) {
  for (bool high : {true, false}) {
    TempDir dir;
    const std::string from = dir.File("old-phone.db"), to = dir.File("new-phone.db"), file = dir.File("move.progress");
    const auto rows = ExtremeProfile(high);
    Store(from, rows);
    // The target starts at the opposite extreme, where every key has a different value, so a key
    // the import failed to replace would show.
    auto before = ExtremeProfile(!high);
    Store(to, before);

    const auto exported = Progress_Transfer::Export(from, file);
    ASSERT_TRUE(exported.ok()) << exported.message;
    const auto imported = Progress_Transfer::Import(to, file);
    ASSERT_TRUE(imported.ok()) << imported.message;

    ExpectSame(rows, Stored(to));
    // The profile it replaced is kept whole beside it, named with the time.
    ASSERT_FALSE(imported.keptAs.empty());
    EXPECT_EQ(fs::path(imported.keptAs).parent_path(), fs::path(to).parent_path());
    // With position 0, rfind tries only the start of the name, so a result of 0 means that the
    // name begins with this text.
    EXPECT_EQ(fs::path(imported.keptAs).filename().string().rfind("new-phone.db.before-import-2", 0), 0u);
    ExpectSame(before, Stored(imported.keptAs));
    EXPECT_FALSE(fs::exists(to + ".import-part"));
  }
}

// A profile file built row by row, wrapped as an export would wrap it (checks skipped).
std::string Wrapped(const TempDir& dir, const std::function<void(const std::string&)>& build) {
  // Gives each call a file of its own, build1.sqlite, build2.sqlite and so on, so no case starts
  // on the tables of the one before.
  static int n = 0;
  const std::string path = dir.File("build" + std::to_string(++n) + ".sqlite");
  build(path);
  std::string image, why;
  EXPECT_TRUE(ProfileArchive::Snapshot(path, &image, &why)) << why;
  ProfileArchive::Header header;
  header.gameVersion = "0.1.0";
  header.exportedAt = "2026-12-25T00:00:00Z";
  return ProfileArchive::Pack(header, image);
}

TEST(ProgressTransfer, ABadFileIsRefusedWithItsReasonAndChangesNothing) {
  TempDir dir;
  const auto good = ExtremeProfile(true);
  auto withGood = [&](std::function<void(const std::string&)> change) {
    // Holds change by value, since the parameter is gone once withGood returns; good lives as long
    // as the test, so a reference will do.
    return [&good, change](const std::string& path) {
      Store(path, good);
      change(path);
    };
  };
  const std::string src = dir.File("src.sqlite");
  Store(src, good);
  std::string goodFile;
  ASSERT_TRUE(Progress_Transfer::ExportBytes(src, &goodFile).ok());
  // The header ends at the first blank line: with the two line breaks found at 100, the image
  // starts at 102.
  const std::size_t imageAt = goodFile.find("\n\n") + 2;

  auto changed = [&](std::size_t at, char c) {
    // Works on a copy, so goodFile stays intact for the other cases.
    std::string b = goodFile;
    b[at] = c;
    return b;
  };
  std::string foreign;
  {
    const std::string path = dir.File("notes.sqlite");
    Sql(path, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes(body) VALUES('hi');");
    foreign = ReadBytes(path);
  }
  std::string newer = goodFile;
  // Swaps three characters for three, so the length stays the same and only the format number in
  // the header differs.
  newer.replace(newer.find(" 1\n"), 3, " 2\n");

  struct Case {
    const char* what;
    std::string bytes;
    // A fragment to look for in the message, so the wording around it may change.
    const char* reason;
  };
  // The cases made by Wrapped or Pack carry a header and checksum that fit their image, so they
  // get past the archive checks and must be refused for what is inside.
  const std::vector<Case> cases = {
      {"text", "hello, this is not progress\n", "not a Strikeline progress file"},
      {"empty", "", "not a Strikeline progress file"},
      {"a foreign SQLite file", foreign, "bare SQLite database"},
      {"a foreign SQLite file, wrapped",
       Wrapped(dir, [](const std::string& p) { Sql(p, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"); }),
       "holds other tables and no profile"},
      {"a profile table of another layout",
       Wrapped(dir, [](const std::string& p) { Sql(p, "CREATE TABLE profile(key TEXT, value INTEGER);"); }),
       "another layout"},
      {"truncated", goodFile.substr(0, goodFile.size() - 4096), "cut short: it holds"},
      {"truncated inside the header", goodFile.substr(0, 30), "cut short inside its header"},
      {"longer than it says", goodFile + "x", "1 bytes more than its header says"},
      {"one byte changed", changed(imageAt + 5000, goodFile[imageAt + 5000] ^ 0x20), "do not match its checksum"},
      {"a newer format", newer, "newer version of the game (format 2"},
      {"a damaged database, checksum right",
       [&] {
         // The table's root page overwritten: the checksum matches, the integrity check does not.
         std::string image = goodFile.substr(imageAt);
         // Leaves the first 4096 bytes alone, so the file still begins with a proper SQLite header
         // and only its body is broken.
         std::fill(image.begin() + 4096, image.begin() + 4096 + 200, '\x55');
         return ProfileArchive::Pack({1, "0.1.0", "2026-12-25T00:00:00Z"}, image);
       }(),
       "not a usable profile"},
      {"a level out of range", Wrapped(dir, withGood([](const std::string& p) {
                                         // 500 fits in 32 bits, so it is the key's own range that
                                         // must refuse it.
                                         Sql(p, "UPDATE profile SET int_value=500 WHERE key='LEVEL_STORY'");
                                       })),
       "\"LEVEL_STORY\" holds 500, outside 1 to 121"},
      {"a negative balance",
       Wrapped(dir, withGood([](const std::string& p) { Sql(p, "UPDATE profile SET int_value=-1 WHERE key='GOLD'"); })),
       "\"GOLD\" holds -1, outside 0 to 2147483647"},
      {"a number past 32 bits", Wrapped(dir, withGood([](const std::string& p) {
                                          // This is 2 to the power 32. SQLite stores it whole, but
                                          // cut to 32 bits it would be 0, a valid balance, so it
                                          // has to be refused before any narrowing.
                                          Sql(p, "UPDATE profile SET int_value=4294967296 WHERE key='GEM'");
                                        })),
       "\"GEM\" holds 4294967296, outside the 32-bit range"},
      {"text where a number belongs",
       Wrapped(dir, withGood([](const std::string& p) {
                 // Kind and both values change together, so the row is a proper text row and only
                 // the comparison with the key's own kind can refuse it.
                 Sql(p, "UPDATE profile SET kind=2, int_value=NULL, text_value='lots' WHERE key='BALL'");
               })),
       "\"BALL\" should be a number but is text"},
      {"a key the game does not know", Wrapped(dir, withGood([](const std::string& p) {
                                                 Sql(p, "INSERT INTO profile VALUES('UNLIMITED_GEMS', 1, 1, NULL)");
                                               })),
       "\"UNLIMITED_GEMS\" is not a key of the profile"},
      {"no finished first start",
       Wrapped(dir, withGood([](const std::string& p) { Sql(p, "DELETE FROM profile WHERE key='FIRST_SAVE_GAME'"); })),
       "no finished first start"},
  };

  const std::string profile = dir.File("profile.db");
  const auto mine = ExtremeProfile(false);
  Store(profile, mine);
  // Settled as a game leaves it, so that any write at all would show in its bytes.
  { auto settle = KeyValueStore::Open(profile); }
  const std::string bytesBefore = ReadBytes(profile);
  for (const Case& c : cases) {
    const std::string file = dir.File("in.progress");
    WriteBytes(file, c.bytes);
    // Taken after the input file is written, so only files the import itself adds or removes can
    // make a difference.
    const auto listing = Listing(dir);
    const auto r = Progress_Transfer::Import(profile, file);
    // These checks are not fatal, so one run reports every failing case, told apart by its label.
    EXPECT_EQ(r.fault, Progress_Transfer::Fault::BadFile) << c.what << ": " << r.message;
    EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.what << ": " << r.message;
    EXPECT_EQ(ReadBytes(profile), bytesBefore) << c.what;
    EXPECT_EQ(Listing(dir), listing) << c.what;
  }
  ExpectSame(mine, Stored(profile));
}

TEST(ProgressTransfer, AProfileThatCouldNotComeBackIsNotExported) {
  TempDir dir;
  const std::string profile = dir.File("profile.db"), file = dir.File("out.progress");
  Store(profile, ExtremeProfile(true));
  // 50 is one past the cap. The round trip carries 49, so the two tests together pin the limit as
  // inclusive.
  Sql(profile, "UPDATE profile SET int_value=50 WHERE key='ARENA'");
  const auto r = Progress_Transfer::Export(profile, file);
  EXPECT_EQ(r.fault, Progress_Transfer::Fault::BadFile);
  EXPECT_NE(r.message.find("\"ARENA\" holds 50, outside 1 to 49"), std::string::npos) << r.message;
  EXPECT_FALSE(fs::exists(file));
  // A profile that is not there is CannotUse, unlike the unfit one above.
  EXPECT_EQ(Progress_Transfer::Export(dir.File("none.db"), file).fault, Progress_Transfer::Fault::CannotUse);
  EXPECT_FALSE(fs::exists(dir.File("none.db"))) << "a look at a missing profile made one";
}

TEST(ProgressTransfer, AnImportFromTheGameSwapsTheProfileUnderItsOwnStore) {
  TempDir dir;
  const std::string profile = dir.File("profile.db"), other = dir.File("other.db"), file = dir.File("in.progress");
  const auto theirs = ExtremeProfile(true);
  Store(other, theirs);
  ASSERT_TRUE(Progress_Transfer::Export(other, file).ok());
  auto store = KeyValueStore::Open(profile);
  // Sets number keys only, so the text key is absent here and has to arrive with the import.
  for (const auto& e : ExtremeProfile(false))
    if (e.kind == Kind::Int) store->SetInt(e.key, e.intValue);
  ASSERT_TRUE(store->Flush());
  store->SetInt(ProfileKeys::kGold, 4321);  // played but not saved yet: the kept copy has it

  const auto r = Progress_Transfer::ImportInto(*store, file);
  ASSERT_TRUE(r.ok()) << r.message;
  // Asks the same store object without opening it again, which shows that it has moved over to the
  // new file.
  ExpectSame(theirs, store->All());
  EXPECT_NE(store->notice().find("kept as profile.db.before-import-"), std::string::npos) << store->notice();
  // The store goes on saving into the new profile.
  store->SetInt(ProfileKeys::kGem, 5);
  ASSERT_TRUE(store->Flush());
  // Closes the store so that the next two lines read what is on disk. The 5 must be in the new
  // profile, and 4321 in the kept copy although the last Flush before the import had stored 0.
  store.reset();
  EXPECT_EQ(KeyValueStore::Open(profile)->GetInt(ProfileKeys::kGem), 5);
  EXPECT_EQ(KeyValueStore::Open(r.keptAs)->GetInt(ProfileKeys::kGold), 4321);
}

// A game on the profile, saving batches as fast as it can: every key of a batch gets the same,
// ever larger number.
pid_t StartGameWriting(const std::string& profile, const std::vector<std::string_view>& keys) {
  // The child must not return into the test runner, or the remaining tests would run twice. It
  // loops until it is killed, or leaves through _exit, which skips the exit handlers copied from
  // the parent.
  const pid_t child = fork();
  if (child == 0) {
    try {
      auto store = KeyValueStore::Open(profile);
      for (std::int32_t n = 1;; ++n) {
        // All keys are set before the one Flush, so each stored batch holds a single number
        // throughout.
        for (auto k : keys) store->SetInt(k, n);
        store->Flush();
      }
    } catch (...) {
    }
    _exit(1);
  }
  return child;
}

TEST(ProgressTransfer, ExportWhileAGameWritesTakesWholeSaves) {
  TempDir dir;
  const std::string profile = dir.File("profile.db");
  // The profile has to be fit for export before the game's first save. The batch keys are all
  // tallies, so they start at 0 and may take any number the game counts up to.
  Store(profile, ExtremeProfile(false));
  const std::vector<std::string_view> batch = {ProfileKeys::kGold, ProfileKeys::kQTaps, ProfileKeys::kQDeath,
                                               ProfileKeys::kWatchVideo, ProfileKeys::kTotalPoint};
  const pid_t game = StartGameWriting(profile, batch);
  ASSERT_GT(game, 0);
  // Only a head start: if the child is slower, the first exports see the zeros stored above and
  // still pass.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::int32_t last = 0;
  int exports = 0;
  for (int i = 0; i < 30; ++i) {
    const std::string file = dir.File("p" + std::to_string(i) + ".progress");
    const auto r = Progress_Transfer::Export(profile, file);
    ASSERT_TRUE(r.ok()) << r.message;
    std::vector<KeyValueStore::Entry> rows;
    const auto check = Progress_Transfer::Check(ReadBytes(file), &rows);
    ASSERT_TRUE(check.ok()) << check.message;
    // No batch key holds -1, so it stands for none seen yet. Were the keys missing from the
    // export, it would stay and fail the comparison with last.
    std::int32_t n = -1;
    for (const auto& e : rows)
      if (std::find(batch.begin(), batch.end(), e.key) != batch.end()) {
        if (n < 0) n = e.intValue;
        // A batch read as 7, 7, 7, 7, 7 passes; 7 next to 8 would mean that the snapshot caught
        // two different saves.
        EXPECT_EQ(e.intValue, n) << e.key << " in export " << i << ": half a save";
      }
    // Equal is allowed, since two exports can fall between the same two saves.
    EXPECT_GE(n, last) << "an export went back in time";
    last = n;
    ++exports;
  }
  // And the game was playing all along: an import now would pull the file from under it.
  const auto refused = Progress_Transfer::Import(profile, dir.File("p0.progress"));
  // p0.progress passed Check in the loop, so this refusal is about the profile being in use and
  // not about the file.
  EXPECT_EQ(refused.fault, Progress_Transfer::Fault::CannotUse);
  EXPECT_NE(refused.message.find("in use by a running game"), std::string::npos) << refused.message;
  kill(game, SIGKILL);
  // Collects the killed child, so it is gone before the checks end and the scratch directory goes
  // away.
  waitpid(game, nullptr, 0);
  // Proves that the loop really ran against a writer: with a child that never saved, each export
  // would have held 0.
  EXPECT_GT(last, 1) << "the game never saved while the exports ran";
  EXPECT_EQ(exports, 30);
  // The refused import must not have put a copy aside either.
  EXPECT_TRUE(dir.Matching("profile.db.before-import").empty());
}

}  // namespace
