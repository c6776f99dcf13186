#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Engine;

// One bot battle of the lab: the Play scene on a fresh in-memory profile, the autopilot at the
// controls, run until the result screen shows. It is the battle a scenario script plays with
//   strikeline --headless --seed SEED --scene Play --mode MODE --story-level LEVEL --script
//     bot on / until shown win_Lost_Game_Canvas max ...
// on a profile holding the same keys, tick for tick: the same seed gives the same outcome.
class LabBattle {
 public:
  struct Setup {
    int mode = 1;  // 1 story, 2 infinity, 3 arena
    int level = 1;
    std::uint64_t seed = 1;
    // Written over the first-run profile before the battle starts (levels, balances, progress).
    std::vector<std::pair<std::string, std::int32_t>> keys;
    double maxSeconds = 900;  // game time; past it the battle counts as having no result
  };
  struct Outcome {
    bool finished = false;  // the result screen showed within maxSeconds
    bool won = false;
    std::int32_t ticks = 0;  // from the scene's first tick to the result screen
    std::int32_t healthLeft = 0;
    std::int32_t startHealth = 0;
    std::int32_t gold = 0, balls = 0, gems = 0;  // what the result step paid, bonus included
    std::int32_t power = 0;                      // the profile's power rating
    float cpuSeconds = 0;                        // what the battle cost its process; not part of any table (it varies)
  };

  // The keys a battle of `mode` at `level` sets on top of `keys`: the stored progress that makes
  // this level the player's own (story progress, infinity start, arena level).
  static std::vector<std::pair<std::string, std::int32_t>> ProgressKeys(int mode, int level);

  // Plays the battle on `engine`, whose game content is registered and which has no scene yet.
  // Leaves the engine's process-wide values changed: run it in a process of its own.
  static Outcome Play(Engine& engine, const Setup& setup);
};
