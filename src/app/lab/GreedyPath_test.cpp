#include "app/lab/GreedyPath.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kTracks = static_cast<int>(Track::Count);

// What the upgrade screen would still sell: a reachable track whose price the balances cover.
bool AnythingAffordable(const GreedyPath& g) {
  for (int i = 0; i < kTracks; ++i) {
    const auto t = static_cast<Track>(i);
    if (UpgradeRules::Reachable(g.levels(), t) &&
        UpgradeRules::Covers(g.balances(), UpgradeRules::PriceOf(g.levels(), t)))
      return true;
  }
  return false;
}

}  // namespace

TEST(GreedyPath, AFreshPlayerSpendsEverythingTheRulesAllowAtTheRulesPrices) {
  GreedyPath g;
  EXPECT_EQ(g.balances().gold, 3000);
  EXPECT_EQ(g.balances().ball, 200);
  EXPECT_EQ(g.balances().gem, 100);

  // Replay every purchase on a copy of the levels: each was offered, uncovered, covered by the
  // balances at that moment and paid at exactly its price.
  TrackLevels replay = g.levels();
  Balances left = g.balances();
  const std::vector<Track> bought = g.SpendAll(1);
  for (Track t : bought) {
    ASSERT_TRUE(UpgradeRules::Reachable(replay, t));
    const TrackPrice p = UpgradeRules::PriceOf(replay, t);
    ASSERT_TRUE(UpgradeRules::Covers(left, p));
    left = {left.gold - p.gold, left.ball - p.ball, left.gem - p.gem};
    UpgradeRules::Raise(replay, t);
  }
  EXPECT_EQ(g.balances().gold, left.gold);
  EXPECT_EQ(g.balances().ball, left.ball);
  EXPECT_EQ(g.balances().gem, left.gem);
  for (int i = 0; i < kTracks; ++i)
    EXPECT_EQ(g.levels().Level(static_cast<Track>(i)), replay.Level(static_cast<Track>(i))) << "track " << i;
  EXPECT_FALSE(AnythingAffordable(g));

  // Cheapest first: attack and health take turns at 2, 2, 6, 6 gold...
  ASSERT_GE(bought.size(), 4u);
  EXPECT_EQ(std::vector<Track>(bought.begin(), bought.begin() + 4),
            (std::vector<Track>{Track::Attack, Track::Health, Track::Attack, Track::Health}));
  // ...the balls go on four wish steps of 50 (Super Ki is still covered at story level 1), and
  // the gems buy one gear level for 60: the armour, first of four equal prices.
  EXPECT_EQ(g.levels().wish, 0);
  EXPECT_EQ(g.levels().wishStep, 4);
  EXPECT_EQ(g.balances().ball, 0);
  EXPECT_EQ(g.levels().gear, (std::array<std::int32_t, 4>{2, 1, 1, 1}));
  EXPECT_EQ(g.balances().gem, 40);
  EXPECT_EQ(g.levels().Level(Track::SuperKi), 0);
}

TEST(GreedyPath, LocksCapsAndTheLastWishStepAreTheUpgradeScreens) {
  struct Case {
    const char* what;
    TrackLevels levels;
    Balances balances;
    std::int32_t storyLevel;
    void (*check)(const GreedyPath&);
  };
  TrackLevels capped;
  capped.rows[0] = 599;  // attack: one level left
  capped.rows[1] = 600;  // health: at its cap
  capped.form = 8;
  capped.wish = 30;
  capped.wishStep = 3;  // a finished wish offers no step, whatever the steps say
  capped.rows[5] = capped.rows[6] = capped.rows[7] = 20;
  capped.gear = {100, 100, 100, 100};
  TrackLevels lastStep;
  lastStep.wish = 2;
  lastStep.wishStep = 7;
  lastStep.rows[2] = lastStep.rows[3] = lastStep.rows[4] = 4;  // every ki track complete
  const std::vector<Case> cases = {
      {"Super Ki is covered below story level 6",
       {},
       {0, 1000000, 0},
       5,
       [](const GreedyPath& g) { EXPECT_EQ(g.levels().Level(Track::SuperKi), 0); }},
      {"from story level 6 Super Ki is bought, Master Ki not before 46",
       {},
       {0, 1000000, 0},
       6,
       [](const GreedyPath& g) {
         EXPECT_EQ(g.levels().Level(Track::SuperKi), 4);
         EXPECT_EQ(g.levels().Level(Track::MasterKi), 0);
       }},
      {"tracks stop at their caps",
       capped,
       {2000000000, 2000000000, 2000000000},
       120,
       [](const GreedyPath& g) {
         EXPECT_EQ(g.levels().Level(Track::Attack), 600);
         EXPECT_EQ(g.levels().Level(Track::Health), 600);
         EXPECT_EQ(g.levels().form, 8);
         EXPECT_EQ(g.levels().wish, 30);
         EXPECT_EQ(g.levels().wishStep, 3);
         EXPECT_EQ(g.balances().gold, 2000000000 - UpgradeRules::AttackHealthPrice(599));
       }},
      {"the eighth step completes the wish",
       lastStep,
       {0, 300, 0},
       120,
       [](const GreedyPath& g) {
         EXPECT_EQ(g.levels().wish, 3);
         EXPECT_EQ(g.levels().wishStep, 0);
         EXPECT_EQ(g.balances().ball, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GreedyPath g;
    g.Set(c.levels, c.balances);
    g.SpendAll(c.storyLevel);
    c.check(g);
    EXPECT_FALSE(AnythingAffordable(g));
  }
}

TEST(GreedyPath, EarningsAddUpWithoutOverflowAndTheKeysAreTheProfiles) {
  GreedyPath g;
  g.Earn(2000000000, 10, 5);
  g.Earn(2000000000, 0, 0);
  EXPECT_EQ(g.balances().gold, 2147483647);
  const auto keys = g.Keys();
  ASSERT_EQ(keys.size(), 18u);
  EXPECT_EQ(keys[0], (std::pair<std::string, std::int32_t>{"GOLD", 2147483647}));
  EXPECT_EQ(keys[1], (std::pair<std::string, std::int32_t>{"BALL", 210}));
  EXPECT_EQ(keys[2], (std::pair<std::string, std::int32_t>{"GEM", 105}));
  EXPECT_EQ(keys[3].first, "ATTACK_LEVEL");
  EXPECT_EQ(keys[15], (std::pair<std::string, std::int32_t>{"WISH_LEVEL", 0}));
  EXPECT_EQ(keys[16], (std::pair<std::string, std::int32_t>{"WISH_BALL_LEVEL", 0}));
  EXPECT_EQ(keys[17], (std::pair<std::string, std::int32_t>{"CHARACTER_LEVEL_TRANSFORM", 0}));
}
