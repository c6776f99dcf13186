#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "progression/UpgradeRules.h"

// The player of `--path greedy`: starts from a first launch's profile, banks each battle's
// earnings and spends them at once, one level at a time, always on the cheapest level the
// balances allow, until nothing more can be bought. Prices, caps and locks are the upgrade
// screen's own rules; quests, gifts, the shop and videos are left out, so the path measures what
// the battles alone pay for.
//
// "Cheapest" across currencies: each step buys the level whose price takes the smallest share of
// the balance it is paid from (for a price in two currencies, the larger of its two shares); ties
// go to the order of the upgrade screen. Within one currency that is simply the lowest price.
class GreedyPath {
 public:
  GreedyPath();

  void Earn(std::int32_t gold, std::int32_t balls, std::int32_t gems);
  // Buys until nothing more is affordable; returns the tracks bought, in order. `storyLevel` is
  // the stored story progress, which uncovers the Kaio Ki rows.
  std::vector<Track> SpendAll(std::int32_t storyLevel);

  // The balances and every track level, as profile keys.
  std::vector<std::pair<std::string, std::int32_t>> Keys() const;
  const TrackLevels& levels() const { return levels_; }
  const Balances& balances() const { return balances_; }
  void Set(const TrackLevels& levels, const Balances& balances);

 private:
  TrackLevels levels_;
  Balances balances_;
};
