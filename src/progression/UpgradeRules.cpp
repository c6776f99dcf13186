/*
 * Turns the levels held in a caller's TrackLevels into prices, caps, bonuses and colours, from
 * fixed tables and short formulas with no state of its own. PriceOf and Offered read the current
 * level through TrackLevels::Level and pick the rule for the track; CanBuy joins them with Covers,
 * while Reachable joins Offered with the story lock. Raise changes the levels but neither tests
 * the cap nor takes payment. A caller therefore checks and reads the price first, because PriceOf
 * answers for the level held at the moment of the call.
 */
#include "progression/UpgradeRules.h"

namespace {

constexpr std::array<std::array<std::int32_t, 4>, 3> kKiPrice = {{
    {500, 3000, 8000, 20000},
    {4000, 12000, 30000, 50000},
    {15000, 40000, 90000, 150000},
}};
// Multiplier by owned level 1..4; nothing owned leaves the fighter at x1.
constexpr std::array<std::array<int, 4>, 3> kKiMultiplier = {{
    {2, 3, 4, 5},
    {6, 7, 8, 10},
    {12, 14, 17, 20},
}};
constexpr std::array<std::int32_t, 3> kKiUnlock = {6, 46, 91};

constexpr std::array<std::int32_t, 9> kFormBall = {
    1000, 4000, 8000, 15000, 30000, 50000, 90000, 150000, UpgradeRules::kLastFormPrice};
constexpr std::array<std::int32_t, 9> kFormGold = {
    10000, 25000, 60000, 120000, 300000, 700000, 1500000, 3500000, UpgradeRules::kLastFormPrice};

// Skill price factors: L x 0.8 x a x (b L + c).
struct SkillFactor {
  float a;
  std::int32_t b, c;
};
// Indexed by skill 0..2. For the third skill at level 1 this gives 0.8 x 4.0 x (2600 + 5000) =
// 24320.
constexpr std::array<SkillFactor, 3> kSkill = {{{3.4f, 1200, 2000}, {3.6f, 1800, 3000}, {4.0f, 2600, 5000}}};

// Entry i is the bonus that step i + 1 of a wish adds, so there are seven entries for eight steps:
// the eighth adds nothing itself.
constexpr std::array<std::int32_t, 7> kWishPortion = {10, 10, 1, 5, 3, 1, 2};

// Truncation toward zero of a product already formed in single precision.
std::int32_t Truncate(float v) { return static_cast<std::int32_t>(v); }

// Depends on the three ki tracks being neighbours in Track. For any other track it returns false
// and leaves *ki untouched.
bool KiIndex(Track t, int* ki) {
  if (t < Track::SuperKi || t > Track::GodKi) return false;
  *ki = static_cast<int>(t) - static_cast<int>(Track::SuperKi);
  return true;
}

}  // namespace

// Maps the enum's order onto storage: 0..7 are rows, 8..11 are gear, then wish and form.
// Reordering Track would silently redirect levels. The result is a reference into this object, so
// callers can write through it.
std::int32_t& TrackLevels::Level(Track t) {
  const int i = static_cast<int>(t);
  if (i < 8) return rows[static_cast<std::size_t>(i)];
  if (i < 12) return gear[static_cast<std::size_t>(i - 8)];
  if (t == Track::Wish) return wish;
  return form;
}

// Casting const away is harmless here because the other overload only selects a field, and the
// value is copied out.
std::int32_t TrackLevels::Level(Track t) const { return const_cast<TrackLevels*>(this)->Level(t); }

std::int32_t UpgradeRules::AttackHealthPrice(std::int32_t L) {
  float v = static_cast<float>(L) * 0.01f;
  v *= 1.1f;
  v *= static_cast<float>(50 * L + 200);
  return Truncate(v);
}

std::int32_t UpgradeRules::SkillPrice(int skill, std::int32_t L) {
  const SkillFactor& f = kSkill[static_cast<std::size_t>(skill)];
  float v = static_cast<float>(L) * 0.8f;
  v *= f.a;
  v *= static_cast<float>(f.b * L + f.c);
  return Truncate(v);
}

std::int32_t UpgradeRules::KiPrice(int ki, std::int32_t L) {
  if (L < 0) L = 0;
  // The table has no column for level 4, so this test also keeps the index within 0..3.
  if (L >= kKiTop) return kSpentPrice;
  return kKiPrice[static_cast<std::size_t>(ki)][static_cast<std::size_t>(L)];
}

int UpgradeRules::KiMultiplier(int ki, std::int32_t L) {
  if (L <= 0) return 1;
  if (L > kKiTop) L = kKiTop;
  // Level 1 sits in column 0, hence L - 1; for ki 0, level 3 gives x4.
  return kKiMultiplier[static_cast<std::size_t>(ki)][static_cast<std::size_t>(L - 1)];
}

std::int32_t UpgradeRules::KiUnlockStoryLevel(int ki) { return kKiUnlock[static_cast<std::size_t>(ki)]; }

std::int32_t UpgradeRules::GearGemPrice(std::int32_t L) { return 10 * L + 50; }

std::int32_t UpgradeRules::GearGoldPrice(std::int32_t L) {
  float v = static_cast<float>(L) * 0.03f;
  v *= 1.4f;
  v *= static_cast<float>(200 * L + 1200);
  return Truncate(v);
}

// S counts steps already taken, so S == 7 means the eighth is being bought, at double price: with
// W = 2 it costs 300 instead of 150.
std::int32_t UpgradeRules::WishPrice(std::int32_t W, std::int32_t S) { return S == 7 ? 100 * W + 100 : 50 * W + 50; }

std::int32_t UpgradeRules::FormBallPrice(std::int32_t form) {
  return form >= 0 && form <= kFormTop ? kFormBall[static_cast<std::size_t>(form)] : kLastFormPrice;
}

std::int32_t UpgradeRules::FormGoldPrice(std::int32_t form) {
  return form >= 0 && form <= kFormTop ? kFormGold[static_cast<std::size_t>(form)] : kLastFormPrice;
}

std::array<std::int32_t, 7> UpgradeRules::WishBonuses(std::int32_t W, std::int32_t S) {
  std::array<std::int32_t, 7> out{};
  for (int i = 0; i < 7; ++i) {
    out[static_cast<std::size_t>(i)] = W * kWishPortion[static_cast<std::size_t>(i)];
    // Steps of the current wish pay out in order. With W = 2 and S = 3 the first three entries get
    // a third portion, giving 30, 30, 3, 10, 6, 2, 4.
    if (S >= i + 1) out[static_cast<std::size_t>(i)] += kWishPortion[static_cast<std::size_t>(i)];
  }
  return out;
}

Color UpgradeRules::GearColor(std::int32_t L) {
  if (L <= 19) return Color::Green();
  if (L <= 39) return Color::Blue();
  if (L <= 59) return Color::Yellow();
  if (L <= 79) return Color::Magenta();
  return Color::Red();
}

TrackPrice UpgradeRules::PriceOf(const TrackLevels& lv, Track t) {
  TrackPrice p;
  const std::int32_t L = lv.Level(t);
  int ki = 0;
  switch (t) {
    case Track::Attack:
    case Track::Health:
      p.gold = AttackHealthPrice(L);
      break;
    case Track::Skill1:
    case Track::Skill2:
    case Track::Skill3:
      p.gold = SkillPrice(static_cast<int>(t) - static_cast<int>(Track::Skill1), L);
      break;
    case Track::Armor:
    case Track::Bracer:
    case Track::Boots:
    case Track::Earring:
      p.gem = GearGemPrice(L);
      p.gold = GearGoldPrice(L);
      break;
    case Track::Wish:
      p.ball = WishPrice(lv.wish, lv.wishStep);
      break;
    case Track::Form:
      p.ball = FormBallPrice(L);
      p.gold = FormGoldPrice(L);
      break;
    default:
      // Ki tracks cost balls only. A value that is no track, such as Count, leaves the price at
      // zero.
      if (KiIndex(t, &ki)) p.ball = KiPrice(ki, L);
      break;
  }
  return p;
}

bool UpgradeRules::Offered(const TrackLevels& lv, Track t) {
  const std::int32_t L = lv.Level(t);
  switch (t) {
    case Track::Attack:
    case Track::Health:
      return L < kRowCap;
    case Track::Skill1:
    case Track::Skill2:
    case Track::Skill3:
      return L < kSkillCap;
    case Track::Armor:
    case Track::Bracer:
    case Track::Boots:
    case Track::Earring:
      return L < kGearCap;
    case Track::Wish:
      return lv.wish < kWishMax;
    case Track::Form:
      return L < kFormTop;
    default:
      return L < kKiTop;
  }
}

bool UpgradeRules::Reachable(const TrackLevels& lv, Track t) {
  int ki = 0;
  if (KiIndex(t, &ki) && lv.storyLevel < KiUnlockStoryLevel(ki)) return false;
  return Offered(lv, t);
}

bool UpgradeRules::Covers(const Balances& b, const TrackPrice& p) {
  return b.gold >= p.gold && b.ball >= p.ball && b.gem >= p.gem;
}

// The story lock plays no part in this answer; a caller that must respect it asks Reachable as
// well.
bool UpgradeRules::CanBuy(const TrackLevels& lv, Track t, const Balances& b) {
  return Offered(lv, t) && Covers(b, PriceOf(lv, t));
}

void UpgradeRules::Raise(TrackLevels& lv, Track t) {
  if (t != Track::Wish) {
    ++lv.Level(t);
    return;
  }
  // From step 7 the counter reaches 8, wraps to 0 and adds a wish, which keeps wishStep within
  // 0..7.
  if (++lv.wishStep >= 8) {
    lv.wishStep = 0;
    ++lv.wish;
  }
}

bool UpgradeRules::FeedsTotals(Track t) {
  // The range test covers the four gear tracks, Wish and Form, and relies on their order in Track.
  // Ki and skill levels are left out.
  return t == Track::Attack || t == Track::Health || (t >= Track::Armor && t <= Track::Form);
}
