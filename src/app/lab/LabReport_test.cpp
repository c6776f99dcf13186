#include "app/lab/LabReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

LabBattle::Outcome Battle(bool won, int seconds, int health, int gold, int balls = 0, int gems = 0) {
  LabBattle::Outcome o;
  o.finished = true;
  o.won = won;
  o.ticks = seconds * 60;
  o.healthLeft = health;
  o.startHealth = 1000;
  o.gold = gold;
  o.balls = balls;
  o.gems = gems;
  o.power = 28675;
  return o;
}

LabLevel Level(int level, std::vector<LabBattle::Outcome> battles) {
  LabLevel l;
  l.profile = "fresh";
  l.level = level;
  l.battles = std::move(battles);
  return l;
}

std::vector<std::string> Lines(const std::string& csv) {
  std::vector<std::string> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(LabReport, RowsTakeTimeAndHealthFromTheWinsAndMeansFromEveryBattle) {
  LabBattle::Outcome timedOut;  // no result: not a win, pays nothing
  std::vector<LabLevel> levels = {
      // Wins at 40 s and 80 s (median 60) with 900 and 500 health left (median 0.7); the loss's
      // 10 s and empty health bar must not pull the medians down.
      Level(1, {Battle(true, 40, 900, 1000, 10, 100), Battle(false, 10, 0, 200, 2), Battle(true, 80, 500, 900, 9)}),
      Level(2, {Battle(false, 30, 0, 100), Battle(false, 35, 0, 50), timedOut}),
      Level(3, {Battle(true, 61, 1000, 10)}),
  };
  levels[2].battlesToPass = 4;
  LabLevel::MarkStuck(levels, 3);
  const auto lines = Lines(LabReport::LevelsCsv(levels));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "profile,mode,level,battles,wins,win_rate,median_time_to_win_s,median_health_left,gold,balls,gems,"
            "no_result,power,battles_to_pass,stuck");
  EXPECT_EQ(lines[1], "fresh,story,1,3,2,0.667,60.0,0.700,700,7,33,0,28675,,0");
  EXPECT_EQ(lines[2], "fresh,story,2,3,0,0.000,,,50,0,0,1,28675,,1");
  EXPECT_EQ(lines[3], "fresh,story,3,1,1,1.000,61.0,1.000,10,0,0,0,28675,4,0");
}

TEST(LabReport, AStuckPointIsWhereAHardStretchBeginsOrWhereThePathGrinds) {
  // A fixed profile: win rates per level and which of them open a stretch below one half.
  const std::vector<std::pair<std::vector<double>, std::vector<bool>>> cases = {
      {{1, 0.5, 0.4, 0.1, 0.9, 0.2}, {false, false, true, false, false, true}},
      {{0.3, 0.6}, {true, false}},
      {{1, 1}, {false, false}},
  };
  for (const auto& [rates, want] : cases) {
    std::vector<LabLevel> levels;
    for (double r : rates) {
      std::vector<LabBattle::Outcome> b;
      for (int i = 0; i < 10; ++i) b.push_back(Battle(i < r * 10, 30, 500, 0));
      levels.push_back(Level(static_cast<int>(levels.size()) + 1, b));
    }
    LabLevel::MarkStuck(levels, 10);
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].stuck, want[i]) << "level " << i + 1;
  }
  // A path with rounds of 10: stuck where it needed a whole round or more, or never won, whatever
  // the win rate on arrival.
  const std::vector<std::pair<std::optional<int>, bool>> path = {{1, false}, {9, false}, {10, true}, {{}, true}};
  std::vector<LabLevel> levels;
  for (const auto& [toPass, stuck] : path) {
    levels.push_back(Level(static_cast<int>(levels.size()) + 1, {Battle(false, 30, 0, 0)}));
    levels.back().onPath = true;
    levels.back().battlesToPass = toPass;
  }
  LabLevel::MarkStuck(levels, 10);
  for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i].stuck, path[i].second) << "path level " << i + 1;
}

TEST(LabReport, ProfileNamesThatWouldSplitAFieldAreQuoted) {
  std::vector<LabLevel> levels = {Level(1, {Battle(true, 30, 500, 1)})};
  levels[0].profile = "strong, \"late\"";
  EXPECT_EQ(Lines(LabReport::LevelsCsv(levels))[1].rfind("\"strong, \"\"late\"\"\",story,1,", 0), 0u);
}
