/*
 * Runs the whole program headless, in-process, and checks its exit codes, its printed output and
 * the files it leaves behind. Each test gets a scratch folder for its profile and script files;
 * launches within one test share that profile, so a later launch sees what an earlier one saved.
 * Most game state is checked by the script's own expect lines, which turn a failed expectation
 * into a nonzero exit code. The cases cover bad input, first and second launches, damaged profiles
 * and drives that refuse writes.
 */
#include "app/App.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AppRun.h"
#include "ScratchDrive.h"
#include "profile/ProfileKeys.h"
#include "services/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// Holds the scratch folder and the helpers that launch the program against it. A test that needs a
// damaged profile writes the file itself before its first launch.
class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("strikeline-app-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached TearDown, and process ids come round again, so a stale
    // folder is cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Profile() const { return (dir_ / "profile.db").string(); }
  std::string Script(const std::string& body) {
    // Numbered names give every launch its own script file, so an earlier one is never
    // overwritten.
    const fs::path p = dir_ / ("script" + std::to_string(++scripts_) + ".txt");
    std::ofstream(p) << body;
    return p.string();
  }
  AppRun Play(const std::string& script) {
    // The fixed seed keeps repeated launches comparable; the profile path is the same on every
    // call.
    return RunStrikeline({"--headless", "--profile", Profile(), "--seed", "1", "--script", Script(script)});
  }
  static std::string Bytes(const fs::path& p) {
    // Binary mode, because callers compare files byte for byte.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir_;
  int scripts_ = 0;
};

TEST_F(AppTest, HelpPrintsTheUsageAndOpensNothing) {
  // The profile path is given so that the last check can prove that help returns before a profile
  // file is created.
  AppRun r = RunStrikeline({"--help", "--profile", Profile()});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("usage: strikeline"), std::string::npos);
  EXPECT_FALSE(fs::exists(Profile()));
}

TEST_F(AppTest, BadCommandLinesAndScriptLinesExitWithTheirCodes) {
  // The extra arguments, an optional script, the expected exit code and a piece of the expected
  // error text. In this table 1 is a failed expectation, 2 a bad command line or script line, and
  // 3 an until that ran out of time.
  struct Case {
    std::vector<std::string> args;
    std::string script;
    int code;
    const char* err;
  };
  const std::vector<Case> cases = {
      {{"--seed", "x"}, "", 2, "--seed needs a whole number"},
      {{"--clock", "yesterday"}, "", 2, "--clock needs a date"},
      {{"--frobnicate"}, "", 2, "unknown option"},
      {{}, "frames 1\njump\n", 2, "script:2: unknown verb \"jump\""},
      {{}, "tap no_Such_Button\n", 2, "script:1: no object named \"no_Such_Button\""},
      {{}, "wait -1\n", 2, "script:1: seconds must be a number of 0 or more"},
      {{}, "dump battle\n", 2, "script:1: there is no battle: load the Play scene first"},
      {{}, "until shown never_Shown max 0.5\n", 3, "script:1:"},
      {{}, "expect profile GOLD 1\n", 1, "expected profile GOLD = 1, found 3000"},
      // Empty values and a folder are mistakes, not "use the default".
      {{"--profile", ""}, "", 2, "--profile needs a file path"},
      {{"--clock", ""}, "", 2, "--clock needs a date"},
      {{"--script", ""}, "", 2, "--script needs a file"},
      {{"--script", dir_.string()}, "", 2, "is a folder"},
      {{"--clock", "2026-02-31T10:00:00+01:00"}, "", 2, "--clock needs a date"},
      {{"--clock", "2026-12-23T10:00:60Z"}, "", 2, "--clock needs a date"},
      // Counts past their bounds, and numbers that are no numbers, never run (or hang) anything.
      {{}, "wait 1e300\n", 2, "script:1: seconds must be a number of 0 or more and at most 86400"},
      {{}, "wait nan\n", 2, "script:1: seconds must be"},
      {{}, "wait inf\n", 2, "script:1: seconds must be"},
      {{}, "wait 86401\n", 2, "script:1: seconds must be"},
      {{}, "frames 5184001\n", 2, "script:1: the frame count runs from 0 to 5184000"},
      {{}, "until shown never_Shown max 2147483648\n", 2, "script:1: usage: ... max SECONDS"},
      {{}, "until shown never_Shown max nan\n", 2, "script:1: usage: ... max SECONDS"},
      {{}, "soak 2147483648\n", 2, "script:1: the number of battles runs from 1 to 100000"},
      {{}, "clock advance 1e300\n", 2, "script:1: seconds must be"},
      // The ladder screens exist only in their own modes, as the hub opens them.
      {{}, "scene Infi_Arena\n", 2, "script:1: scene Infi_Arena is the infinity or the arena screen"},
      {{}, "mode 3\nscene Infi_Arena\nmode 1\nscene Infi_Arena\n", 2, "script:4: scene Infi_Arena"},
      {{"--scene", "Infi_Arena"}, "", 2, "--scene Infi_Arena is the infinity or the arena screen"},
      {{"--scene", "Infi_Arena", "--mode", "1"}, "", 2, "--scene Infi_Arena is the infinity or the arena screen"},
      {{}, "mode 3\nscene Level\n", 2, "script:2: scene Level is the story screen: it needs mode 1"},
      {{"--scene", "Level", "--mode", "2"}, "", 2, "--scene Level is the story screen"},
  };
  for (const Case& c : cases) {
    // Every case runs on the same profile, so a new case must not change the gold: the GOLD case
    // expects to find 3000. The case's own arguments come last, which makes an empty --profile the
    // second one on the line.
    std::vector<std::string> args = {"--headless", "--profile", Profile()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Without a script body no --script is added, so cases about the option itself supply their
    // own.
    if (!c.script.empty()) {
      args.push_back("--script");
      args.push_back(Script(c.script));
    }
    AppRun r = RunStrikeline(args);
    EXPECT_EQ(r.code, c.code) << c.script << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

TEST_F(AppTest, AFreshInstallDumpsExactlyTheFirstRunTable) {
  AppRun r = Play("dump profile\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // The expectation starts from the program's own first-run table, so a key added there is covered
  // without a change here. Only values written later in the start are set by hand below.
  nlohmann::json expected = nlohmann::json::object();
  for (const auto& k : ProfileKeys::FirstRunKeys()) expected[std::string(k.name)] = k.firstRunValue;
  // The hub's start recounts the totals, which stores the first best power rating.
  expected["Q_HIGHTES_POWER"] = 28675;
  // The daily spin timer's own first run: the earliest date, so the first free spin is due at once.
  expected["DATE_SPIN_PER_DAY"] = "0";
  expected["SET_FIRST_SAVE_TIME"] = 1;
  // The dump follows what the start logged (no settings file yet).
  const auto at = r.out.find("{\"profile\"");
  // Must stop here when nothing is found: substr with npos as its start would throw.
  ASSERT_NE(at, std::string::npos) << r.out;
  const auto line = r.out.substr(at, r.out.find('\n', at) - at);
  // Compares whole objects, so a missing key fails as surely as an extra one; key order does not
  // matter.
  EXPECT_EQ(nlohmann::json::parse(line)["profile"], expected);
}

TEST_F(AppTest, ASecondLaunchWritesNothing) {
  AppRun first = Play("expect text total_Gold_Text 3000\n");
  ASSERT_EQ(first.code, 0) << first.err;
  // Taken after the first launch has ended, so its first-run writes are already in the file.
  const std::string before = Bytes(Profile());
  // Sixty frames give the per-frame code a chance to write, not just the start.
  AppRun second = Play("frames 60\ndump profile\n");
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(Bytes(Profile()), before);
  EXPECT_NE(second.out.find("\"GOLD\":3000"), std::string::npos);
}

TEST_F(AppTest, ACorruptProfileIsKeptAsideAndTheFirstScreenSaysSo) {
  const std::string garbage = "this was never a database, but it is the player's file\n";
  std::ofstream(Profile(), std::ios::binary) << garbage;
  AppRun r = Play("expect shown profile_Notice\nexpect text total_Gold_Text 3000\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("could not be read"), std::string::npos) << r.out;
  // Counts the copies as well as comparing them: one damaged file must leave exactly one copy,
  // with its bytes unchanged.
  int kept = 0;
  for (auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind("profile.db.corrupt-", 0) == 0) {
      ++kept;
      EXPECT_EQ(Bytes(e.path()), garbage);
    }
  EXPECT_EQ(kept, 1);
}

TEST_F(AppTest, AMarkerThatWentBadResetsTheProfileOnlyAfterACopyIsKept) {
  // Gold is moved off its first-run value so that the reset can be told apart: 3000 in the live
  // profile afterwards, 5000 in the copy.
  ASSERT_EQ(Play("profile set GOLD 5000\nprofile set-text FIRST_SAVE_GAME yes\n").code, 0);
  AppRun r = Play("expect shown profile_Notice\nexpect profile GOLD 3000\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("FIRST_SAVE_GAME"), std::string::npos) << r.out;  // the odd value is named
  std::vector<fs::path> kept;
  for (auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind("profile.db.reset-", 0) == 0) kept.push_back(e.path());
  // An assertion rather than an expectation, because the lines below read kept[0].
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(KeyValueStore::Open(kept[0].string())->GetInt("GOLD"), 5000);
  EXPECT_NE(r.out.find(kept[0].filename().string()), std::string::npos);
}

TEST_F(AppTest, ANoticeIsToldAgainUntilAFrameHasShownIt) {
  std::ofstream(Profile(), std::ios::binary) << "not a database";
  EXPECT_EQ(Play("").code, 0);  // ends after the first update, before a frame showed it
  // The expect runs before the frame, so it sees the notice still pending from the launch above;
  // the frame then shows it, and the next launch must find it hidden.
  EXPECT_EQ(Play("expect shown profile_Notice\nframes 1\n").code, 0);
  AppRun r = Play("expect hidden profile_Notice\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(AppTest, AProfilePathThatCannotHoldAProfileStopsWithItsCause) {
  const std::pair<std::string, std::string> cases[] = {
      {dir_.string(), "is a folder"},
      {(dir_ / "missing" / "profile.db").string(), "does not exist"},
  };
  for (const auto& [path, cause] : cases) {
    AppRun r = RunStrikeline({"--headless", "--profile", path, "--script", Script("frames 1\n")});
    // A profile path that cannot be used has an exit code of its own, apart from the 2 of a
    // mistyped option.
    EXPECT_EQ(r.code, 4) << path;
    EXPECT_NE(r.err.find(cause), std::string::npos) << r.err;
  }
}

// Saving made impossible from outside: the hub says so at start, and the result screen of a battle
// whose rewards were not written says so again.
TEST_F(AppTest, SavesThatCannotHappenAreToldOnTheHubAndTheResultScreen) {
  struct Case {
    const char* name;
    const char* hub;
  };
  const Case cases[] = {
      {"read-only drive", "Your progress cannot be saved: the drive that holds "},
      {"full disk", "Your progress cannot be saved: the disk is full."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One megabyte is enough for a profile and quick to fill. The drive is unmounted at the end of
    // each pass, so the cases do not affect each other.
    ScratchDrive drive("1m");
    // Skipping returns from the whole test, so without the super-user neither case runs.
    SKIP_WITHOUT_DRIVE(drive);
    const std::string profile = drive.dir().File("profile.db");
    // Scripts still go to the fixture's folder, not to the drive, so they can be written once the
    // drive is full or read-only.
    auto run = [&](const std::string& script) {
      return RunStrikeline({"--headless", "--profile", profile, "--seed", "1", "--script", Script(script)});
    };
    // This launch must come before the drive is blocked: it creates the profile that the second
    // launch opens but cannot save.
    ASSERT_EQ(run("frames 1\n").code, 0);
    if (std::string(c.name) == "full disk")
      drive.Fill();
    else
      ASSERT_TRUE(drive.MakeReadOnly());
    // The bot plays story level 1 to its end, within 600 seconds, so that the result screen has
    // rewards it failed to store.
    AppRun r =
        run("expect shown profile_Notice\ndump ui\nmode 1\nstory-level 1\nscene Play\nbot on\n"
            "until shown win_Lost_Game_Canvas max 600\nexpect shown save_Problem\ndump ui\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(c.hub), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("The rewards of this battle could not be saved: "), std::string::npos);
  }
}

}  // namespace
