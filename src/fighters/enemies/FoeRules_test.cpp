/*
 * Pins the number rules with tables of inputs and exact expected results. Each table is walked by
 * a loop that calls the rule directly, with no engine or fighter set up. Rows sit on the places
 * where a result jumps or a cut drops a fraction, so a change in rounding or operand order shows
 * up as a difference of one.
 */
#include "fighters/enemies/FoeRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FoeRulesTest, EnemyHealthByLevelFactorAndEliteFlag) {
  struct Row {
    int level;
    float x;
    bool elite;
    // The two results are kept apart because the elite flag triples only the current health: level
    // 1 starts at 200 either way, but an elite stands at 600.
    std::int32_t start, current;
  } rows[] = {
      {1, 1, false, 200, 200},         {2, 1, false, 300, 300},
      {14, 1, false, 1500, 1500},      {15, 1, false, 2400, 2400},
      {30, 1, false, 6200, 6200},      {1, 1, true, 200, 600},
      {15, 1, true, 2400, 7200},       {16, 1.5f, false, 3825, 3825},
      {31, 2.2f, false, 14080, 14080}, {120, 6.5f, true, 393250, 1179750},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    const std::int32_t start = FoeRules::EnemyStartHealth(r.level, r.x);
    EXPECT_EQ(start, r.start);
    EXPECT_EQ(FoeRules::EnemyCurrentHealth(start, r.elite), r.current);
  }
}

TEST(FoeRulesTest, BossHealthByModeLevelAndFactor) {
  struct Row {
    int mode, level;
    float x;
    // Modes 1 and 2 must agree, both giving 1.3 * (4 * 210 * 15 + 1500) = 18330 at level 15; mode
    // 3 at level 1 gives 2.8 * 630 + 930 = 2694.
    std::int32_t health;
  } rows[] = {
      {1, 1, 1, 2119}, {1, 5, 1, 5395}, {1, 15, 1, 18330},     {2, 15, 1, 18330},
      {3, 1, 1, 2694}, {3, 5, 1, 6414}, {3, 48, 1.5f, 139401}, {1, 120, 1.5f, 409190},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("mode " + std::to_string(r.mode) + " level " + std::to_string(r.level));
    EXPECT_EQ(FoeRules::BossHealth(r.mode, r.level, r.x), r.health);
  }
}

TEST(FoeRulesTest, CriticalWhenTheChanceReachesTheRoll) {
  EXPECT_TRUE(FoeRules::IsCritical(0, 0));  // one in 200 even with no chance at all
  EXPECT_FALSE(FoeRules::IsCritical(0, 1));
  EXPECT_TRUE(FoeRules::IsCritical(10, 10));
  EXPECT_FALSE(FoeRules::IsCritical(10, 11));
  // 199 is the top roll, so a chance of 199 makes every roll critical.
  EXPECT_TRUE(FoeRules::IsCritical(199, 199));
}

TEST(FoeRulesTest, HitAmountsPerKindTruncatedInWrittenOrder) {
  FoeHitStats s;
  s.player_Dame = 33;
  // Differs from player_Dame so that a kind 4 hit using the wrong base is caught: 3.7 * 33 would
  // give 122, not 284.
  s.player_Skill_3_Dame_Wish_Kaio_Ki = 77;
  s.p_Skill_1_phantram_Damage = 1.3f;
  s.p_Skill_2_phantram_Damage = 2.15f;
  s.p_Skill_3_phantram_Damage = 3.7f;
  s.crit_X_Damage = 1.55f;
  struct Row {
    int kind;
    bool crit;
    std::int32_t amount;
  } rows[] = {
      {1, false, 33},  {1, true, 51},   // 1.55 * 33 = 51.15
      {2, false, 42},  {2, true, 66},   // 1.3 * 33 = 42.9; 1.55 * 33 * 1.3 = 66.495
      {3, false, 70},  {3, true, 109},  // 2.15 * 33 = 70.95; 51.15 * 2.15 = 109.97
      {4, false, 284}, {4, true, 441},  // 3.7 * 77 = 284.9; 1.55 * 77 * 3.7 = 441.6
      {5, false, 0},   {0, true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind) + (r.crit ? " critical" : ""));
    EXPECT_EQ(FoeRules::HitAmount(r.kind, r.crit, s), r.amount);
  }
}

TEST(FoeRulesTest, WholeNumbersWithThousandsSeparators) {
  struct Row {
    // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int
    // before the minus sign is applied.
    std::int32_t v;
    const char* text;
  } rows[] = {{0, "0"},          {999, "999"},           {1000, "1,000"},   {2119, "2,119"},
              {18330, "18,330"}, {1234567, "1,234,567"}, {-2500, "-2,500"}, {-2147483647 - 1, "-2,147,483,648"}};
  for (const Row& r : rows) {
    char buf[24];
    const std::size_t n = FoeRules::FormatN0(r.v, buf, sizeof buf);
    // Building the string from n checks the returned length together with the characters.
    EXPECT_EQ(std::string(buf, n), r.text);
  }
}

}  // namespace
