// The lab through the real program: its tables do not depend on the number of workers, and a
// battle it played replays to the same result as a scenario script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Row = std::map<std::string, std::string>;

// Binary mode keeps the bytes as written, so files can be compared exactly.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Turns each line after the header into a map from column name to cell. It splits at every comma
// and knows no quoting, so cells must not contain commas.
std::vector<Row> Csv(const fs::path& p) {
  std::istringstream in(Read(p));
  std::vector<std::string> header;
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream cs(line);
    for (std::string c; std::getline(cs, c, ',');) cells.push_back(c);
    // getline yields no cell after a final comma: "4,0," gives two, and this adds the empty third.
    if (line.back() == ',') cells.emplace_back();
    if (header.empty()) {
      header = cells;
      continue;
    }
    Row r;
    // A short line leaves its last columns out of the map, so reading one with at() throws.
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) r[header[i]] = cells[i];
    rows.push_back(r);
  }
  return rows;
}

// Runs the built program as a child process inside a directory of the test's own. The process id
// and the test's name are in the directory's name, so tests running side by side don't share
// files.
class LabTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("strikeline-lab-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns the exit code, or -1 if the command did not exit normally. Standard output goes to
  // `outName` and errors to the same name with ".err", both in the test's directory.
  int Strikeline(const std::string& args, const std::string& outName) {
    const std::string cmd = std::string(STRIKELINE_BIN) + " " + args + " > " + (dir_ / outName).string() + " 2> " +
                            (dir_ / (outName + ".err")).string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Tables go to the directory `out` and the printed summary to `out`.txt, whose text is returned.
  // A non-zero exit fails the test and shows the error output.
  std::string Lab(const std::string& args, const std::string& out) {
    EXPECT_EQ(Strikeline("lab " + args + " --out " + (dir_ / out).string(), out + ".txt"), 0)
        << Read(dir_ / (out + ".txt.err"));
    return Read(dir_ / (out + ".txt"));
  }
  // Plays one battle the way a test script does: a profile set up by `profile set` lines, then
  // the battle started from the command line with the seed, the bot at the controls.
  nlohmann::json ScriptBattle(const std::vector<std::pair<std::string, std::string>>& keys, int level,
                              const std::string& seed) {
    // Named by seed: the setup run and the battle run below open the same profile, while a replay
    // with another seed gets a fresh one.
    const fs::path profile = dir_ / ("replay-" + seed + ".db");
    std::ofstream setup(dir_ / "setup.txt");
    setup << "scene Menu\n";
    for (const auto& [k, v] : keys) setup << "profile set " << k << " " << v << "\n";
    // Closed now so the lines are on disk before the program reads them.
    setup.close();
    EXPECT_EQ(Strikeline("--headless --profile " + profile.string() + " --script " + (dir_ / "setup.txt").string(),
                         "setup.out"),
              0);
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the next command starts.
    std::ofstream(dir_ / "battle.txt") << "bot on\nuntil shown win_Lost_Game_Canvas max 900\ndump battle\n"
                                          "dump player\n";
    // A second process: what the setup run put in the profile has to be read back from its file.
    EXPECT_EQ(Strikeline("--headless --profile " + profile.string() + " --seed " + seed +
                             " --scene Play --mode 1 --story-level " + std::to_string(level) + " --script " +
                             (dir_ / "battle.txt").string(),
                         "battle.out"),
              0)
        << Read(dir_ / "battle.out.err");
    nlohmann::json all;
    std::istringstream lines(Read(dir_ / "battle.out"));
    for (std::string line; std::getline(lines, line);) {
      // Each output line must be JSON, or parse throws. Only the two dumped objects are kept,
      // whichever lines they come on.
      const auto j = nlohmann::json::parse(line);
      for (const char* k : {"battle", "player"})
        if (j.contains(k)) all[k] = j[k];
    }
    return all;
  }
  void ExpectSameBattle(const Row& lab, const nlohmann::json& script) {
    // A failed ASSERT leaves this helper at once, before the lines below read objects that aren't
    // there.
    ASSERT_TRUE(script.contains("battle") && script.contains("player"));
    EXPECT_EQ(lab.at("won") == "1", script["battle"]["is_Win_Game"].get<bool>());
    EXPECT_EQ(lab.at("gold"), std::to_string(script["battle"]["earn_Gold_Value"].get<int>()));
    EXPECT_EQ(lab.at("balls"), std::to_string(script["battle"]["earn_Ball_Value"].get<int>()));
    EXPECT_EQ(lab.at("gems"), std::to_string(script["battle"]["earn_Gem_Value"].get<int>()));
    EXPECT_EQ(lab.at("health_left"), std::to_string(script["player"]["current_Player_Health"].get<int>()));
  }
  fs::path dir_;
};

}  // namespace

// Plays the same seed and options with one worker and with four, then compares the output files
// byte for byte.
TEST_F(LabTest, TheTablesAreTheSameWhateverTheNumberOfWorkers) {
  std::ofstream(dir_ / "sturdy.json") << R"({"ATTACK_LEVEL": 40, "HP_LEVEL": 40, "SKILL_1": 3})";
  const std::string args =
      "--levels 1-2 --battles 3 --seed 11 --path greedy --profile-levels " + (dir_ / "sturdy.json").string();
  const std::string summary = Lab(args + " --workers 1", "one");
  Lab(args + " --workers 4", "four");
  for (const char* file : {"lab.csv", "battles.csv", "path.csv", "lab.svg"})
    EXPECT_EQ(Read(dir_ / "one" / file), Read(dir_ / "four" / file)) << file;

  const auto rows = Csv(dir_ / "one" / "lab.csv");
  // The fixed profile's two levels come first, so row 2 is the path's first level.
  ASSERT_EQ(rows.size(), 4u);  // two levels for each of the two profiles
  EXPECT_EQ(rows[0].at("profile"), "sturdy");
  EXPECT_EQ(rows[2].at("profile"), "greedy");
  for (const Row& r : rows) EXPECT_EQ(r.at("battles"), "3");
  // Not empty means the path won its first level.
  EXPECT_FALSE(rows[2].at("battles_to_pass").empty());
  EXPECT_NE(summary.find("greedy: "), std::string::npos) << summary;
  // rfind with position 0 matches only at the start, so this tests that the file begins with
  // "<svg".
  EXPECT_EQ(Read(dir_ / "one" / "lab.svg").rfind("<svg", 0), 0u);
}

// Takes two battles from the lab's tables, one of a fixed profile and one of the path, and plays
// each again from a script with the recorded level and seed. Result, earnings and health left must
// agree.
TEST_F(LabTest, ALabBattleIsTheBattleAScriptPlaysWithItsSeed) {
  std::ofstream(dir_ / "sturdy.json") << R"({"ATTACK_LEVEL": 40, "HP_LEVEL": 40, "SKILL_1": 3})";
  Lab("--levels 2-3 --battles 1 --seed 3 --path greedy --profile-levels " + (dir_ / "sturdy.json").string(), "run");
  const auto battles = Csv(dir_ / "run" / "battles.csv");
  const auto path = Csv(dir_ / "run" / "path.csv");
  // The second step is needed below: it holds the profile as the path reached its second level.
  ASSERT_GE(path.size(), 2u);

  // A profile of fixed levels on the story level it has just reached.
  const Row& fixed = battles.at(2);  // sorted by profile: greedy first, then sturdy
  // With one battle a round, the path fills just rows 0 and 1 if it plays a single round on each
  // of its two levels. A further round would put a greedy row here and stop the test.
  ASSERT_EQ(fixed.at("profile"), "sturdy");
  ExpectSameBattle(
      fixed,
      ScriptBattle({{"ATTACK_LEVEL", "40"}, {"HP_LEVEL", "40"}, {"SKILL_1", "3"}, {"LEVEL_STORY", fixed.at("level")}},
                   std::stoi(fixed.at("level")), fixed.at("seed")));

  // The path's first battle on its second level, with what it bought after the first.
  const Row& step = path.at(1);
  const Row* onPath = nullptr;
  for (const Row& b : battles)
    if (b.at("profile") == "greedy" && b.at("level") == step.at("level") && b.at("round") == "1" &&
        b.at("battle") == "1")
      onPath = &b;
  // Points into `battles`, which must not change while it is in use.
  ASSERT_TRUE(onPath);
  // Apart from the four columns skipped here, the path table's columns are profile keys, so they
  // can be set by name as they stand.
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& [k, v] : step)
    if (k != "profile" && k != "level" && k != "battles_before" && k != "hours_before") keys.emplace_back(k, v);
  keys.emplace_back("LEVEL_STORY", step.at("level"));
  ExpectSameBattle(*onPath, ScriptBattle(keys, std::stoi(step.at("level")), onPath->at("seed")));
}

// Also covers the printed summary: the stop, the count of battles spent on the level and the
// warning must all appear in it.
TEST_F(LabTest, APathThatCannotWinALevelStopsThereAndBattlesWithoutAResultAreToldOf) {
  // One second of game time is too short for any battle to end: nothing is won, nothing is paid.
  const std::string summary = Lab("--levels 4-6 --battles 2 --max-seconds 1 --path greedy --workers 3", "wall");
  const auto rows = Csv(dir_ / "wall" / "lab.csv");
  ASSERT_EQ(rows.size(), 1u);  // the path never reached level 5
  EXPECT_EQ(rows[0].at("level"), "4");
  EXPECT_EQ(rows[0].at("wins"), "0");
  // The level's row counts one round of two battles, though the path played ten rounds there.
  EXPECT_EQ(rows[0].at("no_result"), "2");
  EXPECT_EQ(rows[0].at("gold"), "0");
  // No win, so the cell is empty instead of holding a number.
  EXPECT_EQ(rows[0].at("battles_to_pass"), "");
  EXPECT_EQ(rows[0].at("stuck"), "1");
  // kMaxRounds is 10, and two battles a round make 20.
  EXPECT_EQ(Csv(dir_ / "wall" / "battles.csv").size(), 20u);  // ten rounds of two
  EXPECT_NE(summary.find("greedy: stopped at level 4: no win in 20 battles there"), std::string::npos) << summary;
  EXPECT_NE(summary.find("warning: 20 battles had no result within 1 s"), std::string::npos) << summary;
}
