/*
 * Checks the quest table through its public functions: targets, goal lines, rewards, progress and
 * claims. The expected targets are written out again here instead of being taken from the table,
 * so a change to either side alone fails. Each test walks a list of cases, and the text tests pass
 * one string through all of them, which also shows that old contents are replaced.
 */
#include "quests/QuestTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The board's numbers as the design sheet lists them, row by row.
constexpr std::int32_t kTargets[12][10] = {
    {15, 30, 45, 60, 75, 90, 120, 150, 180, 210},
    {15, 30, 45, 60, 75, 90, 120, 150, 180, 210},
    {100, 500, 1000, 4000, 10000, 30000, 60000, 100000, 200000, 500000},
    {500, 1000, 4000, 10000, 30000, 60000, 100000, 200000, 500000, 1000000},
    {10, 50, 100, 200, 500, 1000, 2000, 4000, 8000, 15000},
    {10, 50, 100, 200, 500, 1000, 2000, 4000, 8000, 15000},
    {10000, 50000, 100000, 300000, 600000, 1000000, 2000000, 5000000, 10000000, 50000000},
    {20, 50, 100, 150, 200, 300, 400, 500, 600, 800},
    {20, 40, 60, 100, 150, 200, 250, 300, 350, 400},
    {2, 4, 6, 8, 10, 12, 15, 20, 25, 30},
    {2, 5, 8, 10, 12, 15, 18, 21, 25, 30},
    {2, 5, 8, 10, 12, 15, 18, 21, 25, 30},
};

TEST(QuestTableTest, EveryTierTargetAndTiersOutsideTheLadderReadTheLast) {
  for (int row = 0; row < QuestTable::kQuests; ++row) {
    for (int t = 1; t <= 10; ++t) EXPECT_EQ(QuestTable::Target(row, t), kTargets[row][t - 1]) << row << " " << t;
    // Covers both sides of the ladder: 0 and -3 below it, 11 and 12 above it. Reading the last
    // target in each case keeps a finished or unset row from indexing outside the array.
    for (int t : {0, -3, 11, 12})
      EXPECT_EQ(QuestTable::Target(row, t), kTargets[row][9]) << "row " << row << " tier " << t;
  }
}

TEST(QuestTableTest, GoalTextsAndCurrencies) {
  struct Case {
    int row;
    std::int32_t tier;
    const char* goal;
    QuestTable::Currency paid;
  };
  using C = QuestTable::Currency;
  const Case cases[] = {
      {0, 1, "Pass story 15", C::Ball},
      {1, 7, "Pass Wave 120", C::Ball},
      {2, 10, "Kill 500000 Times", C::Ball},  // plain, not 500k
      {3, 4, "Tap 10000 Times", C::Ball},
      {4, 2, "Death 50 Times", C::Ball},
      {5, 0, "Kill 15000 Bosses in Arena", C::Ball},  // an absent tier reads the last target
      {6, 1, "Highest Power 10k", C::Gem},
      {6, 6, "Highest Power 1m", C::Gem},
      {6, 10, "Highest Power 50m", C::Gem},
      {6, 11, "Highest Power 50m", C::Gem},
      {7, 3, "Upgrade 100 Times", C::Gem},
      {8, 1, "Upgrade Gear 20 Times", C::Gem},
      {9, 5, "Sign-in 10 Days", C::Gem},
      {10, 9, "Wish 25 Times", C::Ball},
      {11, 1, "Win Tournament 2 Times", C::Ball},
  };
  // Starts with text in the buffer, so a GoalText that appended instead of replacing would fail on
  // the first case.
  std::string out = "left over";
  for (const Case& c : cases) {
    QuestTable::GoalText(c.row, c.tier, out);
    EXPECT_EQ(out, c.goal) << "row " << c.row << " tier " << c.tier;
    EXPECT_EQ(QuestTable::Row(c.row).paidIn, c.paid) << "row " << c.row;
  }
}

TEST(QuestTableTest, RewardsGrowByTwoHundredATier) {
  std::int32_t whole = 0;
  for (int t = 1; t <= 10; ++t) whole += QuestTable::Reward(t);
  EXPECT_EQ(QuestTable::Reward(1), 500);
  EXPECT_EQ(QuestTable::Reward(10), 2300);
  // Ten tiers add up to 200 * (1 + 2 + ... + 10) + 10 * 300 = 11000 + 3000 = 14000.
  EXPECT_EQ(whole, 14000);
  EXPECT_EQ(QuestTable::Reward(0), 300);
  // A tier no claim can reach must not wrap round to a negative payout.
  EXPECT_EQ(QuestTable::Reward(2147483647), 2147483647);
}

TEST(QuestTableTest, ProgressClaimsAndTexts) {
  struct Case {
    int row;
    std::int32_t value, tier;
    bool claimable;
    const char* text;
  };
  // The value is the raw stored counter, not the progress, so rows 0 and 1 show one less than they
  // are given. At tier 11 a value of 500000 still meets the last target, yet it is not claimable
  // because the tier is past the tenth.
  const Case cases[] = {
      {0, 16, 1, true, "15/15"},  // the next story level is 16: 15 passed
      {0, 15, 1, false, "14/15"},
      {1, 0, 1, false, "-1/15"},  // an absent level key
      {2, 100, 1, true, "100/100"},
      {2, 99, 1, false, "99/100"},
      {2, 500000, 10, true, "500000/500000"},
      {2, 500000, 11, false, "500000 / MAX"},
      {2, 900000, 11, false, "900000 / MAX"},
      {7, 2, 1, false, "2/20"},  // first-run levels of 1 each
      {8, 4, 1, false, "4/20"},
      {6, 28675, 1, true, "28675/10000"},
      {11, 0, 1, false, "0/2"},
  };
  std::string out;
  for (const Case& c : cases) {
    // Same chain as the board uses: stored value to progress, tier to target, then both into the
    // claim check and the text.
    const std::int32_t p = QuestTable::Progress(c.row, c.value);
    const std::int32_t target = QuestTable::Target(c.row, c.tier);
    EXPECT_EQ(QuestTable::Claimable(p, target, c.tier), c.claimable) << "row " << c.row << " value " << c.value;
    QuestTable::ProgressText(p, target, c.tier, out);
    EXPECT_EQ(out, c.text) << "row " << c.row << " value " << c.value;
  }
  // The minimum is spelled as a subtraction because 2147483648 does not fit a 32-bit int, so a
  // minus sign in front of it would not give an int constant.
  EXPECT_EQ(QuestTable::Progress(0, -2147483647 - 1), -2147483647 - 1);  // no overflow on a broken key
}

}  // namespace
