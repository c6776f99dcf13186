#include "app/lab/LabChart.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

LabLevel Level(const std::string& profile, int level, int wins, int of) {
  LabLevel l;
  l.profile = profile;
  l.level = level;
  for (int i = 0; i < of; ++i) {
    LabBattle::Outcome o;
    o.finished = true;
    o.won = i < wins;
    o.ticks = 60 * (30 + level);
    o.healthLeft = 10;
    o.startHealth = 20;
    l.battles.push_back(o);
  }
  return l;
}

std::vector<std::string> Paths(const std::string& svg) {
  std::vector<std::string> d;
  const std::regex path("<path d=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator(); ++it)
    d.push_back((*it)[1]);
  return d;
}

}  // namespace

TEST(LabChart, OneLinePerProfileBrokenWhereALevelHasNoWinAndTheStuckPointsRinged) {
  // "weak" wins no battle of level 3: its time line must stop at 2 and pick up again at 4, never
  // dive to zero; level 3 is where it gets stuck.
  std::vector<LabLevel> levels = {Level("weak", 2, 3, 3),   Level("weak", 3, 0, 3),   Level("weak", 4, 2, 3),
                                  Level("strong", 2, 3, 3), Level("strong", 3, 3, 3), Level("strong", 4, 3, 3)};
  std::vector<LabLevel> weak(levels.begin(), levels.begin() + 3);
  LabLevel::MarkStuck(weak, 3);
  std::copy(weak.begin(), weak.end(), levels.begin());
  levels[4].onPath = true;
  levels[4].battlesToPass = 1;
  const std::string svg = LabChart::Svg(levels, 2, 4, "balance & such");

  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_NE(svg.find("balance &amp; such"), std::string::npos);
  const auto paths = Paths(svg);
  ASSERT_EQ(paths.size(), 4u);  // win rate and time, for each profile
  auto moves = [](const std::string& d) { return std::count(d.begin(), d.end(), 'M'); };
  EXPECT_EQ(moves(paths[0]), 1);  // weak: win rate has a figure on every level
  EXPECT_EQ(moves(paths[1]), 2);  // weak: no time to win on level 3
  EXPECT_EQ(moves(paths[3]), 1);
  EXPECT_NE(svg.find(">weak</text>"), std::string::npos);
  EXPECT_NE(svg.find(">strong</text>"), std::string::npos);
  // The ring and its number sit on level 3 of the win-rate panel.
  const std::regex ring("<circle cx=\"([0-9.]+)\" cy=\"[0-9.]+\" r=\"6\" fill=\"none\"");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, ring));
  EXPECT_NE(svg.find("<text x=\"" + m[1].str() + "\""), std::string::npos);
  EXPECT_NE(svg.find(">3</text>"), std::string::npos);
  // A path level adds the panel of battles it took.
  EXPECT_NE(svg.find("battles the greedy path played"), std::string::npos);
}
