#pragma once
#include <array>
#include <cstdint>

#include "core/Math.h"

// The fourteen upgrade tracks as plain rules: what the next level costs, how far a track goes,
// what a level-up changes. No scene, no profile: the upgrade panel draws with these, and tools
// (the balance lab's upgrade paths) can plan with them without starting the game.
//
// Every price is worked out in single precision, multiplied left to right, then truncated
// toward zero, because that is how the numbers players see were always produced (skill 2 at
// level 1 costs 13823, not 13824).
enum class Track : int {
  Attack,
  Health,
  SuperKi,
  MasterKi,
  GodKi,
  Skill1,
  Skill2,
  Skill3,
  Armor,
  Bracer,
  Boots,
  Earring,
  Wish,
  Form,
  Count
};

// Every track's level. Rows follow the upgrade tab (attack, health, three ki, three skills),
// gear the gear tab (armour, bracer, boots, earring).
struct TrackLevels {
  std::array<std::int32_t, 8> rows{1, 1, 0, 0, 0, 1, 1, 1};
  std::array<std::int32_t, 4> gear{1, 1, 1, 1};
  std::int32_t wish = 0;      // completed wishes W
  std::int32_t wishStep = 0;  // steps S into the current wish, 0..7
  std::int32_t form = 0;      // transformation form, 0..8
  std::int32_t storyLevel = 1;

  std::int32_t& Level(Track t);
  std::int32_t Level(Track t) const;
};

// What the next level of a track costs, in each currency it pays from.
struct TrackPrice {
  std::int32_t gold = 0;
  std::int32_t ball = 0;
  std::int32_t gem = 0;
};

struct Balances {
  std::int32_t gold = 0;
  std::int32_t ball = 0;
  std::int32_t gem = 0;
};

class UpgradeRules {
 public:
  static constexpr std::int32_t kRowCap = 600;  // attack and health: buyable below this
  static constexpr std::int32_t kSkillCap = 20;
  static constexpr std::int32_t kGearCap = 100;
  static constexpr std::int32_t kKiTop = 4;  // a ki track is complete at this level
  static constexpr std::int32_t kWishMax = 30;
  static constexpr std::int32_t kFormTop = 8;             // the last form is never bought
  static constexpr std::int32_t kSpentPrice = 999999999;  // a complete ki track's price
  static constexpr std::int32_t kLastFormPrice = 1999999999;

  static std::int32_t AttackHealthPrice(std::int32_t level);
  // skill 0..2
  static std::int32_t SkillPrice(int skill, std::int32_t level);
  // ki 0 Super, 1 Master, 2 God
  static std::int32_t KiPrice(int ki, std::int32_t level);
  // The attack multiplier a ki track gives at a level (1 when nothing is owned).
  static int KiMultiplier(int ki, std::int32_t level);
  // The story level from which a ki track's row is uncovered.
  static std::int32_t KiUnlockStoryLevel(int ki);
  static std::int32_t GearGemPrice(std::int32_t level);
  static std::int32_t GearGoldPrice(std::int32_t level);
  static std::int32_t WishPrice(std::int32_t wish, std::int32_t step);
  static std::int32_t FormBallPrice(std::int32_t form);
  static std::int32_t FormGoldPrice(std::int32_t form);

  // The wish bonuses in wish_Total_Ablity order: attack %, health %, critical %, critical
  // damage %, extra resources %, dodge %, charge speed %.
  static std::array<std::int32_t, 7> WishBonuses(std::int32_t wish, std::int32_t step);

  // A gear icon's colour for its level: green, blue, yellow, magenta, red by twenties.
  static Color GearColor(std::int32_t level);

  static TrackPrice PriceOf(const TrackLevels& levels, Track t);
  // Below the track's cap: a level-up is offered at all.
  static bool Offered(const TrackLevels& levels, Track t);
  // Offered, and the ki row is not covered by its story lock.
  static bool Reachable(const TrackLevels& levels, Track t);
  static bool Covers(const Balances& b, const TrackPrice& p);
  // Offered and paid for by the balances (the panel's live button).
  static bool CanBuy(const TrackLevels& levels, Track t, const Balances& b);
  // One level more. The wish takes a step; the eighth step completes the wish.
  static void Raise(TrackLevels& levels, Track t);
  // Whether the track changes the stat totals and the power rating.
  static bool FeedsTotals(Track t);
};
