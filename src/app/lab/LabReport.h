#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/lab/LabBattle.h"
#include "app/lab/LabLevel.h"

// The lab's tables as CSV: one row per level and profile (lab.csv), one per battle with the seed
// that replays it (battles.csv), and the state a progression path reached each level in
// (path.csv). Numbers are written with a '.' whatever the locale.
class LabReport {
 public:
  struct BattleRecord {
    std::string profile;
    int mode = 1, level = 1, round = 1, index = 1;
    std::uint64_t seed = 0;
    LabBattle::Outcome outcome;
  };
  struct PathStep {
    std::string profile;
    int level = 1;
    int battlesBefore = 0;                                   // battles the path played before it reached this level
    double secondsBefore = 0;                                // their game time
    std::vector<std::pair<std::string, std::int32_t>> keys;  // balances and track levels on arrival
  };

  static std::string LevelsCsv(const std::vector<LabLevel>& levels);
  static std::string BattlesCsv(const std::vector<BattleRecord>& battles);
  static std::string PathCsv(const std::vector<PathStep>& steps);
  // Writes `text` to `path` whole; throws std::runtime_error when it cannot.
  static void WriteFile(const std::string& path, const std::string& text);
  static const char* ModeName(int mode);
};
