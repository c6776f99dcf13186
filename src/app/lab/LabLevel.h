#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/lab/LabBattle.h"

// What the lab learnt about one level for one profile: the battles played there and the figures
// of the table row they make. Medians of time and health are over the battles won (a lost battle
// has no time to win and no health left).
class LabLevel {
 public:
  std::string profile;
  int mode = 1;
  int level = 1;
  std::vector<LabBattle::Outcome> battles;
  // Progression paths only: the battles the player needed to get past this level (those of the
  // extra rounds included), or nothing when no battle was won.
  std::optional<int> battlesToPass;
  bool onPath = false;  // the level was reached by a progression path
  bool stuck = false;   // set by MarkStuck

  int Wins() const;
  int NoResult() const;
  double WinRate() const;
  std::optional<double> MedianTimeToWinSeconds() const;
  std::optional<double> MedianHealthLeft() const;  // fraction of full health, 0 to 1
  double MeanGold() const;
  double MeanBalls() const;
  double MeanGems() const;
  int Power() const;

  // The stuck points of one profile's levels, in order. On a progression path: a level that took
  // at least a whole round (`roundSize` battles) to get past, or was never won. For a fixed
  // profile: a level won less than half the time right after one won at least half the time (or
  // at the start of the range), where such a player meets a wall.
  static void MarkStuck(std::vector<LabLevel>& levels, int roundSize);
  static std::optional<double> Median(std::vector<double> values);
};
