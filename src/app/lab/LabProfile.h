#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A player's strength for the lab: the levels of the upgrade tracks, as stored in the profile.
// Tracks not named keep their first-run levels. A profile comes from a file of levels
// (`--profile-levels FILE`: one JSON object such as {"ATTACK_LEVEL": 120, "SKILL_1": 4}) or
// from a progression path that buys levels as it goes.
class LabProfile {
 public:
  struct Track {
    std::string_view key;
    std::int32_t lowest, highest;  // the levels a profile can hold
  };
  // Every track a levels file may set, in the order of the upgrade screen.
  static const std::vector<Track>& Tracks();

  // Reads a levels file; the profile is named after the file (its name without the folder and
  // the extension). Throws std::runtime_error naming the file and what is wrong with it.
  static LabProfile FromLevelsFile(const std::string& path);
  // Parses the text of a levels file; `source` names it in errors.
  static LabProfile FromLevelsText(const std::string& name, const std::string& text, const std::string& source);

  std::string name;
  std::vector<std::pair<std::string, std::int32_t>> levels;  // key, level; in the order of Tracks()
};
