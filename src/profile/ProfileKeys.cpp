/*
 * Builds one constant table of profile keys at compile time, each row with its kind, its first-run
 * value and the rule for what it may hold. The first-run list is a leading slice of that table, so
 * both lists and the lookup hand out the same rows, which live as long as the program. Static
 * assertions guard the row order, and WhyNotPlayable turns a row's rule into an empty string or a
 * sentence for the player.
 */
#include "profile/ProfileKeys.h"

#include "profile/Balance.h"

namespace ProfileKeys {
namespace {

using Kind = KeyValueStore::Kind;

// Leaves lo and hi at 1 and 0, so HasRange() is false, and tally stays false: WhyNotPlayable then
// accepts any 32-bit number.
constexpr KeyInfo First(std::string_view name, std::int32_t value) { return {name, Kind::Int, true, value}; }
constexpr KeyInfo Level(std::string_view name, std::int32_t value, std::int32_t lo, std::int32_t hi) {
  return {name, Kind::Int, true, value, lo, hi};
}
// Not part of the first run, so the 0 only fills the field.
constexpr KeyInfo Later(std::string_view name, Kind kind = Kind::Int) { return {name, kind, false, 0}; }
// The 1 and 0 are spelled out only to reach tally, the last member. They must stay an empty range,
// since WhyNotPlayable looks at a range before it looks at tally.
constexpr KeyInfo Tally(std::string_view name, std::int32_t value, bool firstRun = true) {
  return {name, Kind::Int, firstRun, value, 1, 0, true};
}

// The first run writes these in exactly this order; AllKeys() is this list followed by the rest.
constexpr auto kAll = std::to_array<KeyInfo>({
    Level(kLevelStory, 1, 1, 121),  // one past the last level once it is won
    Level(kLevelInfinity, 1, 1, 121),
    Level(kArena, 1, 1, 49),
    First(kCheckSaveTimeVideoAds, 0),
    First(kCheckSaveTimePerDay, 0),
    First(kSolanWatchSpinPerDay, 0),
    First(kQuest[0], 1),
    First(kQuest[1], 1),
    First(kQuest[2], 1),
    First(kQuest[3], 1),
    First(kQuest[4], 1),
    First(kQuest[5], 1),
    First(kQuest[6], 1),
    First(kQuest[7], 1),
    First(kQuest[8], 1),
    First(kQuest[9], 1),
    First(kQuest[10], 1),
    First(kQuest[11], 1),
    Tally(kQKillMonters, 0),
    Tally(kQTaps, 0),
    Tally(kQDeath, 0),
    Tally(kQKillBossArena, 0),
    Tally(kQHightesPower, 0),
    Tally(kQSignInEveryDay, 0),
    Tally(kQWinTornaments, 0),
    First(kCharacterLevelTransform, 0),
    Level(kWishLevel, 0, 0, 30),
    Level(kWishBallLevel, 0, 0, 7),
    Level(kAttackLevel, 1, 0, 600),
    Level(kHpLevel, 1, 0, 600),
    Level(kSuperKaiO, 0, 0, 4),  // the battle's multiplier rule reads the raw level
    Level(kMasterKaiO, 0, 0, 4),
    Level(kGodKaiO, 0, 0, 4),
    Level(kSkill1, 1, 0, 20),
    Level(kSkill2, 1, 0, 20),
    Level(kSkill3, 1, 0, 20),
    Level(kArmorLevel, 1, 0, 100),
    Level(kBracerLevel, 1, 0, 100),
    Level(kBootsLevel, 1, 0, 100),
    Level(kEarringLevel, 1, 0, 100),
    Tally(kGem, 100),
    Tally(kBall, 200),
    Tally(kGold, 3000),
    First(kWVideoFree[0], 0),
    First(kWVideoFree[1], 0),
    First(kWVideoFree[2], 0),
    First(kWVideoFree[3], 0),
    First(kWVideoFree[4], 0),
    First(kWVideoFree[5], 0),
    First(kWVideoFree[6], 0),
    First(kSpinFreeGift[0], 0),
    First(kSpinFreeGift[1], 0),
    First(kSpinFreeGift[2], 0),
    First(kSpinFreeGift[3], 0),
    First(kSpinFreeGift[4], 0),
    First(kSpinFreeGift[5], 0),
    First(kSpinFreeGift[6], 0),
    Tally(kWatchVideo, 0),
    Tally(kSpinValue, 0),
    First(kFirstSaveGame, 1),
    Later(kSetFirstSaveTime),
    Later(kDateSpinPerDay, Kind::Text),
    Later(kMuteMusic),
    Later(kSoundMusic),
    Tally(kTotalBall, 0, false),
    Tally(kTotalPoint, 0, false),
    Later(kLike),
});

// Stops at the first row without firstRun, so a first-run row further down would not be counted;
// FirstRunIsOnePrefix() makes that a build error.
constexpr std::size_t CountFirstRun() {
  std::size_t n = 0;
  while (n < kAll.size() && kAll[n].firstRun) ++n;
  return n;
}
constexpr std::size_t kFirstRunCount = CountFirstRun();
// A new first-run key goes above kFirstSaveGame. Placed right after it, the key would become the
// last of the prefix and the build would stop here.
static_assert(kAll[kFirstRunCount - 1].name == kFirstSaveGame, "the marker is written last");

constexpr bool FirstRunIsOnePrefix() {
  for (std::size_t i = kFirstRunCount; i < kAll.size(); ++i)
    if (kAll[i].firstRun) return false;
  return true;
}
static_assert(FirstRunIsOnePrefix(), "first-run keys come first, in write order");

}  // namespace

std::span<const KeyInfo> FirstRunKeys() { return {kAll.data(), kFirstRunCount}; }

std::span<const KeyInfo> AllKeys() { return {kAll.data(), kAll.size()}; }

// Exact, case-sensitive match by linear scan. The pointer leads into kAll, so callers may keep it.
const KeyInfo* Find(std::string_view name) {
  for (const KeyInfo& k : kAll)
    if (k.name == name) return &k;
  return nullptr;
}

// The kind is settled before the number is looked at, so intValue is judged only on a number row.
std::string WhyNotPlayable(const KeyValueStore::Entry& row) {
  const std::string quoted = "\"" + row.key + "\"";
  const KeyInfo* info = Find(row.key);
  if (!info) return quoted + " is not a key of the profile";
  if (row.kind != info->kind)
    return quoted + (info->kind == Kind::Int ? " should be a number but is text" : " should be text but is a number");
  if (row.kind != Kind::Int) return {};
  // Without a range or tally these limits stay and no number can fail. ARENA has the range 1 to
  // 49, so 50 is refused; GOLD is a tally, so -1 is refused.
  std::int32_t lo = INT32_MIN, hi = INT32_MAX;
  if (info->HasRange()) {
    lo = info->lo;
    hi = info->hi;
  } else if (info->tally) {
    lo = 0;
    hi = Balance::kMax;
  }
  if (row.intValue >= lo && row.intValue <= hi) return {};
  return quoted + " holds " + std::to_string(row.intValue) + ", outside " + std::to_string(lo) + " to " +
         std::to_string(hi);
}

}  // namespace ProfileKeys
