#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/lab/LabBattle.h"
#include "app/lab/LabLevel.h"
#include "app/lab/LabOptions.h"
#include "app/lab/LabProfile.h"
#include "app/lab/LabReport.h"

class Engine;
class GreedyPath;
class LabProgress;

// One lab run: which battles to play, in what order, and what their outcomes add up to.
//
// A profile of fixed levels plays `battles` battles on every level of the range; they are all
// known at the start. The greedy path is a chain: it plays a level's battles with the profile it
// has on arrival, then takes them as its successive attempts in seed order, adding each one's
// earnings and spending them before the next, until one is won; the profile it then holds plays
// the next level. A level none of the round wins is played again, a round at a time, with the
// profile the spending made; after kMaxRounds rounds without a win the path stops there.
//
// Every battle's seed comes from the run's seed, the profile's name, the mode, the level, the
// round and the battle's number, and a battle's outcome depends on nothing else, so the tables
// are the same however many workers play them and in whatever order they finish. Battles of
// the path's newest level go first, since its next level waits for them.
class LabRun {
 public:
  static constexpr int kMaxRounds = 10;
  static constexpr const char* kGreedyName = "greedy";

  struct Result {
    std::vector<LabLevel> levels;  // by profile, then level
    std::vector<LabReport::BattleRecord> battles;
    std::vector<LabReport::PathStep> path;
    int played = 0;
    double seconds = 0;     // wall-clock time of the run
    long peakWorkerKb = 0;  // the largest worker process
    long labKb = 0;         // this process at the end
    double cpuSeconds = 0;  // what the battles cost their processes, added up
    // The path: how far it got and what it cost.
    int pathReached = 0;     // the last level it won (0: none)
    int pathBattles = 0;     // battles it played to get there
    double pathSeconds = 0;  // their game time
    bool pathWall = false;   // it stopped at a level it could not win
  };

  LabRun(Engine& engine, const LabOptions& options, std::vector<LabProfile> profiles);
  ~LabRun();
  Result Run(LabProgress& progress);

  static std::uint64_t BattleSeed(std::uint64_t base, const std::string& profile, int mode, int level, int round,
                                  int index);

 private:
  struct Job {
    int slot;  // profile slot: the fixed profiles in order, then the path
    int level, round, index;
    std::uint64_t seed;
    std::size_t keys;  // into keySets_: the battles of a round share their profile keys
  };
  struct PathState;

  void Queue(int slot, int level, int round, const std::vector<std::pair<std::string, std::int32_t>>& keys);
  void OnDone(std::uint32_t id, const LabBattle::Outcome& outcome);
  void AdvancePath();
  LabLevel& Row(int slot, int level);
  std::string Describe(const Job& job) const;
  LabBattle::Setup SetupOf(const Job& job) const;

  Engine& engine_;
  LabOptions options_;
  std::vector<LabProfile> profiles_;
  std::vector<Job> jobs_;
  std::vector<std::vector<std::pair<std::string, std::int32_t>>> keySets_;
  // Waiting jobs: the path's, newest level first, then the others by level; then round and battle.
  std::set<std::tuple<int, int, int, int, int, std::uint32_t>> pending_;
  std::map<std::pair<int, int>, LabLevel> rows_;
  std::unique_ptr<PathState> path_;
  Result result_;
  int planned_ = 0;
};
