/*
 * Turns one level's battles into the figures of its table row. Each figure is computed afresh from
 * `battles` on every call, so nothing goes stale when battles are added. MarkStuck is the
 * exception: it stores its verdict in the rows, so it has to run after the battles and path fields
 * are filled in.
 */
#include "app/lab/LabLevel.h"

#include <algorithm>

#include "core/Time.h"

int LabLevel::Wins() const {
  return static_cast<int>(std::count_if(battles.begin(), battles.end(), [](const auto& b) { return b.won; }));
}

int LabLevel::NoResult() const {
  return static_cast<int>(std::count_if(battles.begin(), battles.end(), [](const auto& b) { return !b.finished; }));
}

double LabLevel::WinRate() const { return battles.empty() ? 0.0 : static_cast<double>(Wins()) / battles.size(); }

// Takes a copy because it sorts. An even count averages the middle two: 10, 20, 40, 50 gives (20 +
// 40) / 2 = 30.
std::optional<double> LabLevel::Median(std::vector<double> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::optional<double> LabLevel::MedianTimeToWinSeconds() const {
  std::vector<double> v;
  for (const auto& b : battles)
    if (b.won) v.push_back(b.ticks * static_cast<double>(Time::kTickSeconds));
  return Median(std::move(v));
}

std::optional<double> LabLevel::MedianHealthLeft() const {
  std::vector<double> v;
  // A start health of 0 would divide by zero, and health above the starting value counts as 1.
  for (const auto& b : battles)
    if (b.won && b.startHealth > 0) v.push_back(std::min(1.0, static_cast<double>(b.healthLeft) / b.startHealth));
  return Median(std::move(v));
}

namespace {
// Averages over all battles, so those lost or without a result pull the mean down with whatever
// they hold.
template <class F>
double Mean(const std::vector<LabBattle::Outcome>& battles, F f) {
  if (battles.empty()) return 0;
  double sum = 0;
  for (const auto& b : battles) sum += f(b);
  return sum / battles.size();
}
}  // namespace

double LabLevel::MeanGold() const {
  return Mean(battles, [](const auto& b) { return b.gold; });
}
double LabLevel::MeanBalls() const {
  return Mean(battles, [](const auto& b) { return b.balls; });
}
double LabLevel::MeanGems() const {
  return Mean(battles, [](const auto& b) { return b.gems; });
}
int LabLevel::Power() const { return battles.empty() ? 0 : battles.front().power; }

void LabLevel::MarkStuck(std::vector<LabLevel>& levels, int roundSize) {
  // Starting as fine lets the first level count as stuck. Win rates of 1.0, 0.3, 0.2, 0.6, 0.4
  // mark the second and fifth levels; the third only continues the same wall.
  bool wasFine = true;
  for (LabLevel& l : levels) {
    const bool fine = l.WinRate() >= 0.5;
    l.stuck = l.onPath ? !l.battlesToPass || *l.battlesToPass >= roundSize : !fine && wasFine;
    wasFine = fine;
  }
}
