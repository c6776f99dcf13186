#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/KeyValueStore.h"

// Every key of the player's profile, spelled exactly as it is stored. Game code names keys
// through these constants so that a typo is a compile error instead of a silent fresh counter.
namespace ProfileKeys {

// Markers.
inline constexpr std::string_view kFirstSaveGame = "FIRST_SAVE_GAME";
inline constexpr std::string_view kSetFirstSaveTime = "SET_FIRST_SAVE_TIME";

// Currencies.
inline constexpr std::string_view kGold = "GOLD";
inline constexpr std::string_view kBall = "BALL";
inline constexpr std::string_view kGem = "GEM";

// Progress.
inline constexpr std::string_view kLevelStory = "LEVEL_STORY";
inline constexpr std::string_view kLevelInfinity = "LEVEL_INFINITY";
inline constexpr std::string_view kArena = "ARENA";

// Upgrade tracks.
inline constexpr std::string_view kAttackLevel = "ATTACK_LEVEL";
inline constexpr std::string_view kHpLevel = "HP_LEVEL";
inline constexpr std::string_view kSuperKaiO = "SUPER_KAI_O";
inline constexpr std::string_view kMasterKaiO = "MASTER_KAI_O";
inline constexpr std::string_view kGodKaiO = "GOD_KAI_O";
inline constexpr std::string_view kSkill1 = "SKILL_1";
inline constexpr std::string_view kSkill2 = "SKILL_2";
inline constexpr std::string_view kSkill3 = "SKILL_3";
inline constexpr std::string_view kArmorLevel = "ARMOR_LEVEL";
inline constexpr std::string_view kBracerLevel = "BRACER_LEVEL";
inline constexpr std::string_view kBootsLevel = "BOOTS_LEVEL";
inline constexpr std::string_view kEarringLevel = "EARRING_LEVEL";
inline constexpr std::string_view kWishLevel = "WISH_LEVEL";
inline constexpr std::string_view kWishBallLevel = "WISH_BALL_LEVEL";
inline constexpr std::string_view kCharacterLevelTransform = "CHARACTER_LEVEL_TRANSFORM";

// Quests: kQuest[n - 1] is the tier of quest n.
inline constexpr std::array<std::string_view, 12> kQuest = {"QUEST_1", "QUEST_2",  "QUEST_3",  "QUEST_4",
                                                            "QUEST_5", "QUEST_6",  "QUEST_7",  "QUEST_8",
                                                            "QUEST_9", "QUEST_10", "QUEST_11", "QUEST_12"};
inline constexpr std::string_view kQKillMonters = "Q_KILL_MONTERS";
inline constexpr std::string_view kQTaps = "Q_TAPS";
inline constexpr std::string_view kQDeath = "Q_DEATH";
inline constexpr std::string_view kQKillBossArena = "Q_KILL_BOSS_ARENA";
inline constexpr std::string_view kQHightesPower = "Q_HIGHTES_POWER";
inline constexpr std::string_view kQSignInEveryDay = "Q_SIGN_IN_EVERY_DAY";
inline constexpr std::string_view kQWinTornaments = "Q_WIN_TORNAMENTS";

// Videos, spins and the two gift tracks: kWVideoFree[n - 1] and kSpinFreeGift[n - 1] are gift n.
inline constexpr std::string_view kWatchVideo = "WATCH_VIDEO";
inline constexpr std::string_view kSpinValue = "SPIN_VALUE";
inline constexpr std::string_view kSolanWatchSpinPerDay = "SOLAN_WATCH_SPIN_PER_DAY";
inline constexpr std::array<std::string_view, 7> kWVideoFree = {"W_VIDEO_FREE_1", "W_VIDEO_FREE_2", "W_VIDEO_FREE_3",
                                                                "W_VIDEO_FREE_4", "W_VIDEO_FREE_5", "W_VIDEO_FREE_6",
                                                                "W_VIDEO_FREE_7"};
inline constexpr std::array<std::string_view, 7> kSpinFreeGift = {
    "SPIN_FREE_GIFT_1", "SPIN_FREE_GIFT_2", "SPIN_FREE_GIFT_3", "SPIN_FREE_GIFT_4",
    "SPIN_FREE_GIFT_5", "SPIN_FREE_GIFT_6", "SPIN_FREE_GIFT_7"};

// Timers and reserved keys. The daily-spin moment is the only text key.
inline constexpr std::string_view kDateSpinPerDay = "DATE_SPIN_PER_DAY";
inline constexpr std::string_view kCheckSaveTimeVideoAds = "CHECK_SAVE_TIME_VIDEO_ADS";
inline constexpr std::string_view kCheckSaveTimePerDay = "CHECK_SAVE_TIME_PER_DAY";

// Settings and the points panel.
inline constexpr std::string_view kMuteMusic = "MUTE_MUSIC";
inline constexpr std::string_view kSoundMusic = "SOUND_MUSIC";
inline constexpr std::string_view kTotalBall = "TOTAL_BALL";
inline constexpr std::string_view kTotalPoint = "TOTAL_POINT";
inline constexpr std::string_view kLike = "LIKE";

struct KeyInfo {
  std::string_view name;
  KeyValueStore::Kind kind;
  bool firstRun;               // written by the first-run initialiser
  std::int32_t firstRunValue;  // what it writes (ints only)
  // The levels a track or a progress key can reach in play, from 0 (what an absent key reads, and
  // every rule copes with it) to the cap; progress keys from 1. The stored number is never changed
  // to fit; arithmetic on it uses the number held to this range (see Profile_Store::GetLevel).
  // lo > hi: no range (a counter, a balance, or a key whose own rules cover every value).
  std::int32_t lo = 1, hi = 0;
  // A balance or a lifetime counter: every change goes through Balance, which holds it between 0
  // and Balance::kMax, so play never stores one below 0.
  bool tally = false;
  constexpr bool HasRange() const { return lo <= hi; }
};

// The first-run list in the order the initialiser writes it; the marker FIRST_SAVE_GAME is the
// last entry, so a run cut short before it is stored simply runs again at the next launch.
std::span<const KeyInfo> FirstRunKeys();
// Every known key: the first-run list, then the keys their owners write later.
std::span<const KeyInfo> AllKeys();
// The key's entry, or null for a name the profile does not know.
const KeyInfo* Find(std::string_view name);

// Why a stored row is not a value play could have written there (an unknown key, the other
// kind, a level outside its range, a balance or counter below 0), or empty when it is one.
std::string WhyNotPlayable(const KeyValueStore::Entry& row);

}  // namespace ProfileKeys
