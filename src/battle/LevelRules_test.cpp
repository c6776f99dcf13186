/*
 * Pins the level rules to fixed numbers: level labels, the damage, gold and ball range of a level,
 * which levels hold a boss, the arena's rewards, and each chapter's roster and health factor.
 * Nearly all of it is table-driven: a row holds an input with its expected results, and a loop
 * prints the input when a check fails. Only the roster test touches shared state, the scripted
 * queue in Random, so it clears that queue before and after each use.
 */
#include "battle/LevelRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/Random.h"

namespace {

// A chapter is 15 levels long and both numbers count from 1. Level 61 gives (61 - 1) / 15 + 1 = 5
// and (61 - 1) % 15 + 1 = 1, so "5-1"; 15 and 16 straddle the first change of chapter.
TEST(LevelRules, LabelsNameChapterAndStage) {
  struct Case {
    int level;
    const char* label;
  } cases[] = {{1, "Lv: 1-1"}, {15, "Lv: 1-15"}, {16, "Lv: 2-1"}, {17, "Lv: 2-2"}, {61, "Lv: 5-1"}, {120, "Lv: 8-15"}};
  for (const Case& c : cases) {
    char buf[32];
    LevelRules::FormatLevel(buf, sizeof buf, "Lv: ", c.level);
    EXPECT_EQ(std::string(buf), c.label) << c.level;
  }
}

// The first and the last level of each band, against values worked out step by step in 32-bit
// float (each operation rounded), plus the ball range the band draws from.
TEST(LevelRules, PerLevelDamageAndDropsForEveryBand) {
  struct Case {
    int level;
    int damage, gold, ballFrom, ballTo;
  } cases[] = {
      {1, 17, 65, 10, 20},      {15, 209, 171, 10, 20},     {16, 290, 271, 12, 21},     {30, 712, 481, 12, 21},
      {31, 897, 648, 14, 23},   {45, 1598, 984, 14, 23},    {46, 1929, 1305, 16, 25},   {60, 2960, 1803, 16, 25},
      {61, 3526, 2421, 18, 27}, {75, 4937, 3135, 18, 27},   {76, 5770, 3914, 20, 30},   {90, 7612, 4864, 20, 30},
      {91, 8642, 6139, 22, 32}, {105, 10964, 7387, 22, 32}, {106, 12422, 8896, 24, 35}, {120, 15276, 10463, 24, 35},
  };
  for (const Case& c : cases) {
    LevelRules::PerLevel v;
    // An assert, not an expectation: if the level is refused, v holds nothing worth comparing, so
    // the test stops here.
    ASSERT_TRUE(LevelRules::ValuesFor(c.level, &v)) << c.level;
    EXPECT_EQ(v.enemy_Dame, c.damage) << "level " << c.level;
    EXPECT_EQ(v.gold_Per_Enemy, c.gold) << "level " << c.level;
    EXPECT_EQ(v.ballFrom, c.ballFrom) << "level " << c.level;
    EXPECT_EQ(v.ballToExclusive, c.ballTo) << "level " << c.level;
  }
  // Levels 0 and 121 lie just outside the range. The call must return false and leave the caller's
  // struct as it was, which the recognisable 1 in the first field shows.
  LevelRules::PerLevel untouched{1, 2, 3, 4};
  EXPECT_FALSE(LevelRules::ValuesFor(0, &untouched));
  EXPECT_FALSE(LevelRules::ValuesFor(121, &untouched));
  EXPECT_EQ(untouched.enemy_Dame, 1);
}

// Each chapter has its bosses at stages 3, 5, 8, 10, 13 and 15, so eight chapters make 48. The
// index must run on from 0 to 47 without a gap, in level order.
TEST(LevelRules, BossLevelsAndTheirNames) {
  int count = 0, expectedIndex = 0;
  for (int L = 1; L <= 120; ++L) {
    if (!LevelRules::IsBossLevel(L)) continue;
    EXPECT_EQ(LevelRules::BossIndex(L), expectedIndex++) << L;
    ++count;
  }
  EXPECT_EQ(count, 48);
  // Level 123 would be stage 3 of a ninth chapter, so it catches a rule that looks only at the
  // stage and forgets the upper limit of 120.
  for (int L : {1, 2, 4, 6, 7, 9, 16, 31, 106, 121, 123, 0}) EXPECT_FALSE(LevelRules::IsBossLevel(L)) << L;
  for (int L : {3, 5, 8, 10, 13, 15, 118, 120}) EXPECT_TRUE(LevelRules::IsBossLevel(L)) << L;
  EXPECT_EQ(LevelRules::BossIndex(3), 0);
  EXPECT_EQ(LevelRules::BossIndex(5), 1);
  EXPECT_EQ(LevelRules::BossIndex(8), 2);
  EXPECT_EQ(LevelRules::BossIndex(120), 47);
}

TEST(LevelRules, ArenaRewardsAndBossDamage) {
  struct Case {
    int A, gold, ball, gem, damage;
  } cases[] = {{1, 1000, 105, 210, 112}, {10, 5600, 150, 300, 4000}, {48, 62524, 340, 680, 77568}};
  for (const Case& c : cases) {
    const LevelRules::Arena v = LevelRules::ArenaValues(c.A);
    EXPECT_EQ(v.gold_Per_Boss_Arena, c.gold) << c.A;
    EXPECT_EQ(v.ball_Per_Boss_Arena, c.ball) << c.A;
    EXPECT_EQ(v.gem_Per_Boss_Arena, c.gem) << c.A;
    EXPECT_EQ(v.Boss_Dame, c.damage) << c.A;
  }
}

TEST(LevelRules, ChapterRostersAndHealth) {
  // The drawn slots of chapters 5 to 8 take every draw at its low end, then at its high end; the
  // draws come in slot order, so a mixed-up order trips the range check of the scripted draw.
  struct Case {
    // Chapters 1 to 4 draw nothing, so their two rosters are equal. Chapter 5 draws twice: 9 and 4
    // give {8, 9, 4, 4}, while 10 and 5 give {8, 10, 5, 4}.
    int chapter;
    std::vector<int> lowDraws, highDraws;
    LevelRules::Roster low, high;
    float health;
  } cases[] = {
      {1, {}, {}, {0, 1, 0, 0}, {0, 1, 0, 0}, 1.0f},
      {2, {}, {}, {2, 3, 1, 1}, {2, 3, 1, 1}, 1.5f},
      {3, {}, {}, {4, 5, 2, 2}, {4, 5, 2, 2}, 2.2f},
      {4, {}, {}, {6, 7, 3, 3}, {6, 7, 3, 3}, 3.0f},
      {5, {9, 4}, {10, 5}, {8, 9, 4, 4}, {8, 10, 5, 4}, 3.8f},
      {6, {12, 6}, {13, 7}, {11, 12, 6, 5}, {11, 13, 7, 5}, 4.6f},
      {7, {14, 16, 8}, {15, 17, 9}, {14, 16, 8, 6}, {15, 17, 9, 6}, 5.5f},
      {8, {19, 10}, {20, 11}, {18, 19, 10, 7}, {18, 20, 11, 7}, 6.5f},
  };
  auto draw = [](int chapter, const std::vector<int>& draws) {
    Random::ClearScript();
    for (int d : draws) Random::ScriptInts({d});
    const LevelRules::Roster r = LevelRules::ChapterRoster(chapter);
    // A draw too few leaves a number in the queue. It is cleared after this check so that it can't
    // feed the next chapter.
    EXPECT_EQ(Random::ScriptedLeft(), 0u) << "chapter " << chapter << " drew a different number of times";
    Random::ClearScript();
    return r;
  };
  auto expectRoster = [](const LevelRules::Roster& got, const LevelRules::Roster& want, int chapter) {
    EXPECT_EQ(got.slot1_1, want.slot1_1) << "chapter " << chapter;
    EXPECT_EQ(got.slot1_2, want.slot1_2) << "chapter " << chapter;
    EXPECT_EQ(got.slot2, want.slot2) << "chapter " << chapter;
    EXPECT_EQ(got.slot3, want.slot3) << "chapter " << chapter;
  };
  for (const Case& c : cases) {
    expectRoster(draw(c.chapter, c.lowDraws), c.low, c.chapter);
    expectRoster(draw(c.chapter, c.highDraws), c.high, c.chapter);
    EXPECT_EQ(LevelRules::HealthFactor(c.chapter), c.health);
  }
}

}  // namespace
