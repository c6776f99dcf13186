#include "profile/ProfileKeys.h"

namespace ProfileKeys {
namespace {

using Kind = KeyValueStore::Kind;

constexpr KeyInfo First(std::string_view name, std::int32_t value) { return {name, Kind::Int, true, value}; }
constexpr KeyInfo Level(std::string_view name, std::int32_t value, std::int32_t lo, std::int32_t hi) {
  return {name, Kind::Int, true, value, lo, hi};
}
constexpr KeyInfo Later(std::string_view name, Kind kind = Kind::Int) { return {name, kind, false, 0}; }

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
    First(kQKillMonters, 0),
    First(kQTaps, 0),
    First(kQDeath, 0),
    First(kQKillBossArena, 0),
    First(kQHightesPower, 0),
    First(kQSignInEveryDay, 0),
    First(kQWinTornaments, 0),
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
    First(kGem, 100),
    First(kBall, 200),
    First(kGold, 3000),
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
    First(kWatchVideo, 0),
    First(kSpinValue, 0),
    First(kFirstSaveGame, 1),
    Later(kSetFirstSaveTime),
    Later(kDateSpinPerDay, Kind::Text),
    Later(kMuteMusic),
    Later(kSoundMusic),
    Later(kTotalBall),
    Later(kTotalPoint),
    Later(kLike),
});

constexpr std::size_t CountFirstRun() {
  std::size_t n = 0;
  while (n < kAll.size() && kAll[n].firstRun) ++n;
  return n;
}
constexpr std::size_t kFirstRunCount = CountFirstRun();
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

const KeyInfo* Find(std::string_view name) {
  for (const KeyInfo& k : kAll)
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace ProfileKeys
