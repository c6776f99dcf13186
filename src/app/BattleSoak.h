#pragma once
#include <cstdint>
#include <functional>
#include <string>

class Engine;
class GameController;

// Plays whole battles with the bot, one after another, across the three modes and every
// chapter, and checks after every tick what must always hold in a battle: each pool member in
// exactly one of the two lists, at most six alive, never more spawned than the level needs,
// health and energy within their ranges and no balance below zero. The first breach stops the
// run with what broke, in which battle and at which tick.
class BattleSoak {
 public:
  struct Options {
    int battles = 6;
    std::uint64_t seed = 1;
    double maxSecondsPerBattle = 900;  // game time; a battle that never ends is a failure too
  };
  struct Result {
    int battles = 0, wins = 0, losses = 0;
    std::int64_t ticks = 0;
    std::string failure;  // empty when every check held
  };

  // `tick` runs one logic tick; `botOn` switches the player's autopilot on in the fresh battle.
  BattleSoak(Engine& engine, std::function<void()> tick, std::function<void()> botOn);
  Result Run(const Options& options);

  // The battle checks, on their own (empty when all hold).
  static std::string CheckBattle(const GameController& gc, int mode);

 private:
  void Setup(int index, std::uint64_t seed, int* mode, int* level);

  Engine& engine_;
  std::function<void()> tick_;
  std::function<void()> botOn_;
};
