/*
 * Pins the upgrade rules to literal numbers, so a change to a table, a formula or the order of
 * float operations shows up as a failed case. Most tests walk a small table of inputs and expected
 * results, chosen around first levels, last buyable levels and the points where a lock, cap or
 * colour changes. The last test runs the rules against Upgrade_Controller's rating formula, which
 * keeps FeedsTotals in step with what that formula really reads.
 */
#include "progression/UpgradeRules.h"

#include <gtest/gtest.h>

#include <utility>

#include "progression/Upgrade_Controller.h"

namespace {

// One signature fits every single-level price function, so one table can mix formulas; what only
// labels a failure.
struct PriceCase {
  const char* what;
  std::int32_t (*price)(std::int32_t);
  std::int32_t level;
  std::int32_t want;
};

// SkillPrice takes two arguments, so these wrappers fix the skill index to fit the PriceCase
// pointer.
std::int32_t Skill1(std::int32_t L) { return UpgradeRules::SkillPrice(0, L); }
std::int32_t Skill2(std::int32_t L) { return UpgradeRules::SkillPrice(1, L); }
std::int32_t Skill3(std::int32_t L) { return UpgradeRules::SkillPrice(2, L); }

// Levels 599, 19 and 99 are the last at which attack or health, a skill and a gear piece can still
// be bought, so these rows hold the dearest price of each formula. Regrouping the multiplications
// can shift a result by one, as the skill 2 row shows.
TEST(UpgradeRules, PricesInSinglePrecisionTruncated) {
  const PriceCase cases[] = {
      {"attack/health", UpgradeRules::AttackHealthPrice, 1, 2},
      {"attack/health", UpgradeRules::AttackHealthPrice, 10, 77},
      {"attack/health", UpgradeRules::AttackHealthPrice, 100, 5720},
      {"attack/health", UpgradeRules::AttackHealthPrice, 599, 198658},
      {"attack/health", UpgradeRules::AttackHealthPrice, 300, 50160},
      {"skill 1", Skill1, 1, 8704},
      {"skill 2", Skill2, 1, 13823},  // 13824 in exact arithmetic
      {"skill 3", Skill3, 1, 24320},
      {"skill 1", Skill1, 19, 1281664},
      {"skill 2", Skill2, 19, 2035583},
      {"skill 3", Skill3, 19, 3307520},
      {"gear gems", UpgradeRules::GearGemPrice, 1, 60},
      {"gear gold", UpgradeRules::GearGoldPrice, 1, 58},
      {"gear gems", UpgradeRules::GearGemPrice, 50, 550},
      {"gear gold", UpgradeRules::GearGoldPrice, 50, 23519},
      {"gear gems", UpgradeRules::GearGemPrice, 99, 1040},
      {"gear gold", UpgradeRules::GearGoldPrice, 99, 87318},
  };
  for (const PriceCase& c : cases) EXPECT_EQ(c.price(c.level), c.want) << c.what << " at level " << c.level;
}

TEST(UpgradeRules, KiLadderPricesMultipliersAndLocks) {
  // Price of the next level at levels 0..4, and the multiplier the owned level gives.
  const std::int32_t prices[3][5] = {{500, 3000, 8000, 20000, 999999999},
                                     {4000, 12000, 30000, 50000, 999999999},
                                     {15000, 40000, 90000, 150000, 999999999}};
  // Column 0 is the unowned level and must stay 1, so the owned levels start at column 1.
  const int multipliers[3][5] = {{1, 2, 3, 4, 5}, {1, 6, 7, 8, 10}, {1, 12, 14, 17, 20}};
  for (int ki = 0; ki < 3; ++ki)
    for (int L = 0; L <= 4; ++L) {
      EXPECT_EQ(UpgradeRules::KiPrice(ki, L), prices[ki][L]) << "ki " << ki << " level " << L;
      EXPECT_EQ(UpgradeRules::KiMultiplier(ki, L), multipliers[ki][L]) << "ki " << ki << " level " << L;
    }

  TrackLevels lv;
  struct LockCase {
    Track t;
    std::int32_t story;
    bool reachable;
  };
  // Each pair sits one story level either side of a lock: 5 and 6, 45 and 46, 90 and 91. The ki
  // levels stay at 0, so the cap cannot be what refuses a row.
  const LockCase locks[] = {{Track::SuperKi, 5, false},  {Track::SuperKi, 6, true}, {Track::MasterKi, 45, false},
                            {Track::MasterKi, 46, true}, {Track::GodKi, 90, false}, {Track::GodKi, 91, true}};
  for (const LockCase& c : locks) {
    lv.storyLevel = c.story;
    EXPECT_EQ(UpgradeRules::Reachable(lv, c.t), c.reachable) << static_cast<int>(c.t) << " at story " << c.story;
  }
  // A later ki track does not need the earlier ones.
  lv.storyLevel = 120;
  // Balances are listed as gold, ball, gem. The 15000 balls are exactly the first God Ki price,
  // which shows that an equal balance is enough.
  EXPECT_TRUE(UpgradeRules::CanBuy(lv, Track::GodKi, {0, 15000, 0}));
  // Row 2 is Super Ki, and 4 is its complete level.
  lv.rows[2] = 4;
  EXPECT_FALSE(UpgradeRules::Offered(lv, Track::SuperKi));
}

TEST(UpgradeRules, CapsAndAffordability) {
  struct CapCase {
    Track t;
    std::int32_t level;
    bool offered;
  };
  const CapCase cases[] = {{Track::Attack, 599, true}, {Track::Attack, 600, false}, {Track::Health, 600, false},
                           {Track::Skill3, 19, true},  {Track::Skill3, 20, false},  {Track::Boots, 99, true},
                           {Track::Boots, 100, false}, {Track::Form, 7, true},      {Track::Form, 8, false}};
  for (const CapCase& c : cases) {
    TrackLevels lv;
    // Writes through the reference that Level returns, so this also checks that each track reaches
    // its own field.
    lv.Level(c.t) = c.level;
    EXPECT_EQ(UpgradeRules::Offered(lv, c.t), c.offered) << static_cast<int>(c.t) << " at " << c.level;
  }
  // A fresh profile: attack for 2 gold, a gear level for 60 gems and 58 gold, Super Ki not yet.
  const TrackLevels fresh;
  const Balances start{3000, 200, 100};
  EXPECT_TRUE(UpgradeRules::CanBuy(fresh, Track::Attack, start));
  EXPECT_TRUE(UpgradeRules::CanBuy(fresh, Track::Armor, start));
  // The refusal comes from the price, 500 balls against 200, since CanBuy does not look at the
  // story level.
  EXPECT_FALSE(UpgradeRules::CanBuy(fresh, Track::SuperKi, start));
  EXPECT_FALSE(UpgradeRules::CanBuy(fresh, Track::Armor, {3000, 200, 59}));  // one gem short
  EXPECT_FALSE(UpgradeRules::CanBuy(fresh, Track::Form, {10000, 999, 0}));   // one ball short
  EXPECT_TRUE(UpgradeRules::CanBuy(fresh, Track::Form, {10000, 1000, 0}));
}

TEST(UpgradeRules, FormTableAndTheLastFormIsNeverBought) {
  const std::int32_t balls[] = {1000, 4000, 8000, 15000, 30000, 50000, 90000, 150000, 1999999999};
  const std::int32_t gold[] = {10000, 25000, 60000, 120000, 300000, 700000, 1500000, 3500000, 1999999999};
  for (int f = 0; f <= 8; ++f) {
    EXPECT_EQ(UpgradeRules::FormBallPrice(f), balls[f]) << "form " << f;
    EXPECT_EQ(UpgradeRules::FormGoldPrice(f), gold[f]) << "form " << f;
  }
  TrackLevels lv;
  lv.form = 8;
  // The balances exceed even the last form's 1999999999, so only the cap in Offered can refuse the
  // purchase.
  EXPECT_FALSE(UpgradeRules::CanBuy(lv, Track::Form, {2147483647, 2147483647, 2147483647}));
}

TEST(UpgradeRules, WishStepsPricesBonusesAndTheEnd) {
  struct Step {
    std::int32_t w, s, price, wAfter, sAfter;
  };
  // Columns are W and S before the step, the ball price, then W and S after it. The price is read
  // before Raise, because raising changes what the next step costs.
  const Step steps[] = {
      {0, 0, 50, 0, 1},
      {2, 6, 150, 2, 7},     // steps 1..7 cost 50W + 50
      {2, 7, 300, 3, 0},     // the eighth completes the wish
      {29, 7, 3000, 30, 0},  // the dearest step of all
  };
  for (const Step& c : steps) {
    TrackLevels lv;
    lv.wish = c.w;
    lv.wishStep = c.s;
    EXPECT_EQ(UpgradeRules::PriceOf(lv, Track::Wish).ball, c.price) << "W " << c.w << " S " << c.s;
    UpgradeRules::Raise(lv, Track::Wish);
    EXPECT_EQ(lv.wish, c.wAfter);
    EXPECT_EQ(lv.wishStep, c.sAfter);
  }
  // Completing a wish keeps the bonuses: W = 3, S = 0 gives what W = 2, S = 7 gave.
  using B = std::array<std::int32_t, 7>;
  EXPECT_EQ(UpgradeRules::WishBonuses(2, 7), (B{30, 30, 3, 15, 9, 3, 6}));
  EXPECT_EQ(UpgradeRules::WishBonuses(3, 0), (B{30, 30, 3, 15, 9, 3, 6}));
  EXPECT_EQ(UpgradeRules::WishBonuses(30, 0), (B{300, 300, 30, 150, 90, 30, 60}));
  TrackLevels done;
  done.wish = 30;
  done.wishStep = 3;
  // At W = 30 and S = 3 a step would cost 1550 balls, which this balance covers, so the refusal
  // proves the wish cap.
  EXPECT_FALSE(UpgradeRules::CanBuy(done, Track::Wish, {0, 2147483647, 0}));
}

TEST(UpgradeRules, GearColoursByLevel) {
  // Levels are paired on both sides of each change of colour, such as 19 and 20, to catch a
  // boundary that moves by one.
  const std::pair<std::int32_t, Color> cases[] = {
      {1, Color::Green()},   {19, Color::Green()},   {20, Color::Blue()},    {39, Color::Blue()}, {40, Color::Yellow()},
      {59, Color::Yellow()}, {60, Color::Magenta()}, {79, Color::Magenta()}, {80, Color::Red()},  {100, Color::Red()},
  };
  for (const auto& [level, colour] : cases) EXPECT_EQ(UpgradeRules::GearColor(level), colour) << "level " << level;
}

TEST(UpgradeRules, OnlyTracksThatFeedTheTotalsMoveTheRating) {
  const TrackLevels fresh;
  // By hand: attack 55 plus 3% truncates to 56 and health 2500 plus 3% is 2575, giving 20 x 56 + 5
  // x 2575 = 13995. Critical chance adds 1230, critical damage 2800, extra resources 5400 and
  // charge speed 5250, which makes 28675.
  EXPECT_EQ(Upgrade_Controller::PowerRatingOf(fresh), 28675);
  for (int i = 0; i < static_cast<int>(Track::Count); ++i) {
    const auto t = static_cast<Track>(i);
    // Each track starts again from the fresh levels, so a difference in rating belongs to that one
    // raise. A new track in the enum is covered automatically through Count.
    TrackLevels up = fresh;
    UpgradeRules::Raise(up, t);
    const bool moved = Upgrade_Controller::PowerRatingOf(up) != 28675;
    EXPECT_EQ(moved, UpgradeRules::FeedsTotals(t)) << "track " << i;
  }
}

}  // namespace
