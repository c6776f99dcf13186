/*
 * Simulates a player who spends battle earnings on upgrades by a fixed greedy rule. The levels and
 * balances are the whole state: Earn raises the balances, SpendAll turns them into levels, and
 * Keys writes both out under profile names. Reachability, prices and level changes come from
 * UpgradeRules, so this code decides just the order of buying.
 */
#include "app/lab/GreedyPath.h"

#include <algorithm>
#include <limits>

#include "profile/ProfileKeys.h"

namespace {

constexpr int kTracks = static_cast<int>(Track::Count);

// The profile key of each track, in the order of Track.
constexpr std::string_view kTrackKeys[kTracks] = {ProfileKeys::kAttackLevel, ProfileKeys::kHpLevel,
                                                  ProfileKeys::kSuperKaiO,   ProfileKeys::kMasterKaiO,
                                                  ProfileKeys::kGodKaiO,     ProfileKeys::kSkill1,
                                                  ProfileKeys::kSkill2,      ProfileKeys::kSkill3,
                                                  ProfileKeys::kArmorLevel,  ProfileKeys::kBracerLevel,
                                                  ProfileKeys::kBootsLevel,  ProfileKeys::kEarringLevel,
                                                  ProfileKeys::kWishLevel,   ProfileKeys::kCharacterLevelTransform};

// A key the profile table doesn't know starts at 0.
std::int32_t FirstRun(std::string_view key) {
  const ProfileKeys::KeyInfo* k = ProfileKeys::Find(key);
  return k ? k->firstRunValue : 0;
}

// Adds in 64 bits, because 2000000000 + 2000000000 would overflow 32; that sum is stored as
// 2147483647, and a negative one as 0.
std::int32_t AddCapped(std::int32_t a, std::int32_t b) {
  const std::int64_t s = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(s, 0, std::numeric_limits<std::int32_t>::max()));
}

// Divides by the balance, so each currency the price asks for needs a non-zero balance; SpendAll
// checks Covers first. With 3000 gold and 200 balls, a price of 2 gold scores about 0.0007 and one
// of 50 balls 0.25, so the gold level goes first.
double Share(const Balances& b, const TrackPrice& p) {
  double share = 0;
  if (p.gold > 0) share = std::max(share, static_cast<double>(p.gold) / b.gold);
  if (p.ball > 0) share = std::max(share, static_cast<double>(p.ball) / b.ball);
  if (p.gem > 0) share = std::max(share, static_cast<double>(p.gem) / b.gem);
  return share;
}

}  // namespace

GreedyPath::GreedyPath() {
  for (int t = 0; t < kTracks; ++t) levels_.Level(static_cast<Track>(t)) = FirstRun(kTrackKeys[t]);
  // The wish step and story level are not tracks, so the loop above doesn't reach them.
  levels_.wishStep = FirstRun(ProfileKeys::kWishBallLevel);
  levels_.storyLevel = FirstRun(ProfileKeys::kLevelStory);
  balances_ = {FirstRun(ProfileKeys::kGold), FirstRun(ProfileKeys::kBall), FirstRun(ProfileKeys::kGem)};
}

void GreedyPath::Set(const TrackLevels& levels, const Balances& balances) {
  levels_ = levels;
  balances_ = balances;
}

void GreedyPath::Earn(std::int32_t gold, std::int32_t balls, std::int32_t gems) {
  balances_.gold = AddCapped(balances_.gold, gold);
  balances_.ball = AddCapped(balances_.ball, balls);
  balances_.gem = AddCapped(balances_.gem, gems);
}

std::vector<Track> GreedyPath::SpendAll(std::int32_t storyLevel) {
  levels_.storyLevel = storyLevel;
  std::vector<Track> bought;
  // One level per pass, with every track priced again, since a purchase changes both the next
  // price and the shares of what is left.
  for (;;) {
    int best = -1;
    TrackPrice bestPrice;
    double bestShare = 0;
    for (int i = 0; i < kTracks; ++i) {
      const auto t = static_cast<Track>(i);
      if (!UpgradeRules::Reachable(levels_, t)) continue;
      const TrackPrice p = UpgradeRules::PriceOf(levels_, t);
      if (!UpgradeRules::Covers(balances_, p)) continue;
      const double share = Share(balances_, p);
      // The strict comparison keeps the earlier track on a tie: of four gear levels at 60 gems,
      // the first is bought.
      if (best < 0 || share < bestShare) {
        best = i;
        bestPrice = p;
        bestShare = share;
      }
    }
    if (best < 0) return bought;
    balances_.gold -= bestPrice.gold;
    balances_.ball -= bestPrice.ball;
    balances_.gem -= bestPrice.gem;
    // A raise may move just the wish step, so Track::Wish can be listed several times while its
    // level stays the same.
    UpgradeRules::Raise(levels_, static_cast<Track>(best));
    bought.push_back(static_cast<Track>(best));
  }
}

std::vector<std::pair<std::string, std::int32_t>> GreedyPath::Keys() const {
  std::vector<std::pair<std::string, std::int32_t>> keys = {{std::string(ProfileKeys::kGold), balances_.gold},
                                                            {std::string(ProfileKeys::kBall), balances_.ball},
                                                            {std::string(ProfileKeys::kGem), balances_.gem}};
  // Entries follow Track order after the three balances, with the wish step slipped in right
  // behind the wish level; the story level is not included.
  for (int t = 0; t < kTracks; ++t) {
    keys.emplace_back(std::string(kTrackKeys[t]), levels_.Level(static_cast<Track>(t)));
    if (static_cast<Track>(t) == Track::Wish)
      keys.emplace_back(std::string(ProfileKeys::kWishBallLevel), levels_.wishStep);
  }
  return keys;
}
