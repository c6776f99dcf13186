// A battle started straight from the command line, as tests and tools do: it computes the stat
// totals itself and writes nothing before its result, and one with nothing to fight is refused
// before it starts, with a clear message (the direct start and a script's scene line both end
// with a usage error).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppRun.h"

namespace fs = std::filesystem;

namespace {

// Runs the whole program through RunStrikeline and judges it by its exit code and error text. The
// runs of one test share one profile file in a temporary directory, so progress stored by one
// script is what the next run starts from, and the order of runs matters. SetUp gives the test an
// empty directory; TearDown removes it and drops the asset override.
class BattleDirectStart : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep directories apart when several test processes run at
    // once.
    dir_ = fs::temp_directory_path() / ("strikeline-direct-start-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    unsetenv("STRIKELINE_ASSETS");
    fs::remove_all(dir_);
  }
  std::string Profile() const { return (dir_ / "profile.db").string(); }
  std::string Script(const std::string& body) {
    const fs::path p = dir_ / ("script" + std::to_string(++scripts_) + ".txt");
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before its path is handed on.
    std::ofstream(p) << body;
    return p.string();
  }
  AppRun Play(const std::string& script) {
    return RunStrikeline({"--headless", "--profile", Profile(), "--seed", "1", "--script", Script(script)});
  }
  fs::path dir_;
  int scripts_ = 0;
};

TEST_F(BattleDirectStart, ComputesTheTotalsAndWritesNothingBeforeTheResult) {
  // The expectations run inside the program, so a wrong number shows up here only as a nonzero
  // exit code, with the reason in err.
  const AppRun r = RunStrikeline({"--headless", "--profile", Profile(), "--seed", "1", "--scene", "Play", "--mode", "1",
                                  "--story-level", "1", "--script",
                                  Script("expect player start_Health 2575\n"
                                         "expect player Start_Player_Damage 56\n"
                                         "expect profile FIRST_SAVE_GAME 1\n"
                                         "expect profile Q_HIGHTES_POWER 0\n")});
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(BattleDirectStart, EveryBossBeatenOrTheLadderRunOutLeavesNothingToFight) {
  struct Case {
    const char* what;
    const char* profile;  // script lines storing the progress
    const char* mode;
    const char* expected;  // in the message
  } cases[] = {
      {"every arena boss beaten", "profile set ARENA 49\n", "3", "arena"},
      {"an infinity run past the last level", "profile set LEVEL_INFINITY 121\n", "2", "infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This run only stores the progress; the two runs below read it back from the same profile.
    ASSERT_EQ(Play(c.profile).code, 0);
    const AppRun direct =
        RunStrikeline({"--headless", "--profile", Profile(), "--scene", "Play", "--mode", c.mode, "--frames", "30"});
    EXPECT_EQ(direct.code, 2);
    EXPECT_NE(direct.err.find(c.expected), std::string::npos) << direct.err;
    const AppRun scripted = Play(std::string("mode ") + c.mode + "\nscene Play\n");
    EXPECT_EQ(scripted.code, 2);
    EXPECT_NE(scripted.err.find("script:2: "), std::string::npos) << scripted.err;
    EXPECT_NE(scripted.err.find(c.expected), std::string::npos) << scripted.err;
  }
  // The last levels themselves still start.
  ASSERT_EQ(Play("profile set ARENA 48\nprofile set LEVEL_INFINITY 120\n").code, 0);
  // 48 and 120 lie one below the refused 49 and 121, which pins the limit from both sides.
  EXPECT_EQ(Play("mode 3\nscene Play\nexpect battle choose_Level_Game 48\n").code, 0);
  EXPECT_EQ(Play("mode 2\nscene Play\nexpect battle choose_Level_Game 120\n").code, 0);
}

TEST_F(BattleDirectStart, ContentWithoutFighterTemplatesSetsUpNoBattle) {
  const fs::path assets = dir_ / "assets";
  fs::copy(STRIKELINE_ASSETS_DIR, assets, fs::copy_options::recursive);
  // Opening the stream empties the copied file first, so the content directory the tests share
  // stays as it was.
  std::ofstream(assets / "templates" / "foes.json") << R"({"templates": []})";
  setenv("STRIKELINE_ASSETS", assets.c_str(), 1);
  const AppRun direct = RunStrikeline(
      {"--headless", "--profile", Profile(), "--scene", "Play", "--mode", "1", "--story-level", "1", "--frames", "30"});
  EXPECT_EQ(direct.code, 2);
  EXPECT_NE(direct.err.find("template"), std::string::npos) << direct.err;
}

}  // namespace
