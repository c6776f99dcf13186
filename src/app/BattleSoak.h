#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Engine;
class FoeCore;
class GameController;
class GameObject;

// Plays whole battles with the bot, one after another, across the three modes and every
// chapter, and checks after every tick what must always hold in a battle: each pool member in
// exactly one of the two lists, at most six alive, never more spawned than the level needs,
// health and energy within their ranges, no balance below zero, and every foe in play deciding
// something (moving, striking, casting, or in a reaction that runs out) at least once every
// 3 s of fighting. After the result it plays on past every pending delay and checks that the
// result was written once: the balances rose by exactly what the result screen shows, a loss
// counted once, and a loss raised no level. The first breach stops the run with what broke, in
// which battle and at which tick.
class BattleSoak {
 public:
  struct Options {
    int battles = 6;
    int first = 0;  // index of the first battle, to replay one from a longer run
    std::uint64_t seed = 1;
    double maxSecondsPerBattle = 900;  // game time; a battle that never ends is a failure too
  };
  struct Result {
    int battles = 0, wins = 0, losses = 0;
    std::int64_t ticks = 0;
    double longestUndecided = 0;  // game seconds, the longest any foe went without deciding
    std::string failure;          // empty when every check held
  };

  static constexpr double kMaxUndecidedSeconds = 3.0;
  // Played after the result: longer than any delayed step of the battle (the result comes 2 s after a win).
  static constexpr double kAfterResultSeconds = 3.0;

  // `tick` runs one logic tick; `botOn` switches the player's autopilot on in the fresh battle.
  BattleSoak(Engine& engine, std::function<void()> tick, std::function<void()> botOn);
  Result Run(const Options& options);

  // The battle checks, on their own (empty when all hold).
  static std::string CheckBattle(const GameController& gc, int mode);

  // Watches the foes in play for one that stopped deciding: call once per tick.
  class FoeWatch {
   public:
    void Reset() { foes_.clear(); }
    double longest() const { return longest_; }
    // Empty while every foe in play decided within the limit; else which foe froze, and how.
    std::string Check(const GameController& gc, double dt);

   private:
    struct Seen {
      const GameObject* object = nullptr;
      float clocks[5] = {};
      const std::string* state = nullptr;
      double undecided = 0;
      bool present = false;
    };
    std::vector<Seen> foes_;
    double longest_ = 0;
  };

 private:
  void Setup(int index, std::uint64_t seed, int* mode, int* level);

  Engine& engine_;
  std::function<void()> tick_;
  std::function<void()> botOn_;
};
