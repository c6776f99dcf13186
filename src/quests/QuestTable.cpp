/*
 * Holds the quest rules as one constant table and answers questions about it by row and tier.
 * Lookups go through Row, which checks the row; Target, Progress and GoalText build on it, while
 * Reward and ProgressText need only the numbers they are given. No state changes here, so calls
 * may come in any order. Text is written into a buffer the caller owns.
 */
#include "quests/QuestTable.h"

#include <charconv>
#include <limits>

#include "profile/NumberText.h"
#include "profile/ProfileKeys.h"

namespace {

using K = QuestTable::Currency;
namespace PK = ProfileKeys;

constexpr std::array<std::int32_t, 10> kLevelTargets = {15, 30, 45, 60, 75, 90, 120, 150, 180, 210};
constexpr std::array<std::int32_t, 10> kDeathAndBossTargets = {10, 50, 100, 200, 500, 1000, 2000, 4000, 8000, 15000};
constexpr std::array<std::int32_t, 10> kWishAndTournamentTargets = {2, 5, 8, 10, 12, 15, 18, 21, 25, 30};

// The position in this table is the quest's identity: the board uses the same index for its stored
// tier and its widgets, so reordering rows would attach saved tiers to other quests. Key slots not
// listed stay empty and are skipped when the counters are summed. The string views own nothing, so
// the text they point to must outlive the table.
const std::array<QuestTable::Quest, QuestTable::kQuests> kTable = {{
    {"Pass story ", "", kLevelTargets, {PK::kLevelStory}, true, false, K::Ball},
    {"Pass Wave ", "", kLevelTargets, {PK::kLevelInfinity}, true, false, K::Ball},
    {"Kill ",
     " Times",
     {100, 500, 1000, 4000, 10000, 30000, 60000, 100000, 200000, 500000},
     {PK::kQKillMonters},
     false,
     false,
     K::Ball},
    {"Tap ",
     " Times",
     {500, 1000, 4000, 10000, 30000, 60000, 100000, 200000, 500000, 1000000},
     {PK::kQTaps},
     false,
     false,
     K::Ball},
    {"Death ", " Times", kDeathAndBossTargets, {PK::kQDeath}, false, false, K::Ball},
    {"Kill ", " Bosses in Arena", kDeathAndBossTargets, {PK::kQKillBossArena}, false, false, K::Ball},
    {"Highest Power ",
     "",
     {10000, 50000, 100000, 300000, 600000, 1000000, 2000000, 5000000, 10000000, 50000000},
     {PK::kQHightesPower},
     false,
     true,
     K::Gem},
    {"Upgrade ",
     " Times",
     {20, 50, 100, 150, 200, 300, 400, 500, 600, 800},
     {PK::kHpLevel, PK::kAttackLevel},
     false,
     false,
     K::Gem},
    {"Upgrade Gear ",
     " Times",
     {20, 40, 60, 100, 150, 200, 250, 300, 350, 400},
     {PK::kArmorLevel, PK::kBracerLevel, PK::kBootsLevel, PK::kEarringLevel},
     false,
     false,
     K::Gem},
    {"Sign-in ", " Days", {2, 4, 6, 8, 10, 12, 15, 20, 25, 30}, {PK::kQSignInEveryDay}, false, false, K::Gem},
    {"Wish ", " Times", kWishAndTournamentTargets, {PK::kWishLevel}, false, false, K::Ball},
    {"Win Tournament ", " Times", kWishAndTournamentTargets, {PK::kQWinTornaments}, false, false, K::Ball},
}};

// The longest value, -2147483648, takes 11 characters, so 16 bytes always suffice and the
// conversion's error code needs no check.
void AppendInt(std::string& out, std::int32_t v) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

}  // namespace

// A row outside the table throws std::out_of_range; a negative one becomes a huge index in the
// cast and is caught the same way.
const QuestTable::Quest& QuestTable::Row(int row) { return kTable.at(static_cast<std::size_t>(row)); }

std::int32_t QuestTable::Target(int row, std::int32_t tier) {
  const Quest& q = Row(row);
  // The range is tested before 1 is subtracted, so tier 0 never becomes an index. Row 0 at tier 7
  // reads targets[6], which is 120.
  return tier >= 1 && tier <= kTiers ? q.targets[static_cast<std::size_t>(tier - 1)] : q.targets.back();
}

std::int32_t QuestTable::Reward(std::int32_t tier) {
  // Wide arithmetic: a tier from a hand-edited profile must not overflow on its way to a balance.
  const std::int64_t r = static_cast<std::int64_t>(tier) * 200 + 300;
  if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (r < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

std::int32_t QuestTable::Progress(int row, std::int32_t value) {
  // A stored next level of 16 means 15 passed. The smallest 32-bit value is returned as it is,
  // because subtracting 1 from it would be signed overflow.
  if (Row(row).countsFromNextLevel && value > std::numeric_limits<std::int32_t>::min()) return value - 1;
  return value;
}

void QuestTable::GoalText(int row, std::int32_t tier, std::string& out) {
  const Quest& q = Row(row);
  out.assign(q.prefix);
  const std::int32_t target = Target(row, tier);
  if (q.shortTarget)
    AppendNumberText(out, target);
  else
    AppendInt(out, target);
  out.append(q.suffix);
}

void QuestTable::ProgressText(std::int32_t progress, std::int32_t target, std::int32_t tier, std::string& out) {
  out.clear();
  AppendInt(out, progress);
  // A finished quest has no next goal, so the target is left out and the count alone goes before
  // MAX.
  if (Finished(tier)) {
    out.append(" / MAX");
    return;
  }
  out.push_back('/');
  AppendInt(out, target);
}
