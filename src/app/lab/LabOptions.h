#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of `strikeline lab`:
//   strikeline lab [--mode story|infinity|arena] [--levels A-B] [--battles N] [--seed N]
//                  [--path greedy] [--profile-levels FILE]... [--workers N] [--out DIR]
struct LabOptions {
  int mode = 1;  // 1 story, 2 infinity, 3 arena
  std::string modeName = "story";
  int firstLevel = 1, lastLevel = 0;  // 0: the mode's last level
  int battles = 20;                   // per level and profile
  std::uint64_t seed = 1;
  bool greedy = false;                    // --path greedy
  std::vector<std::string> profileFiles;  // --profile-levels, in the order given
  int workers = 0;                        // 0: one per core
  std::string out = "lab-out";
  double maxSeconds = 900;  // game time a battle may take before it counts as having no result
  bool help = false;
};

// Parses the words after `lab`. On a bad command line returns nothing and sets `error`.
std::optional<LabOptions> ParseLabOptions(const std::vector<std::string>& args, std::string* error);
const char* LabUsageText();
// The last level of a mode: 120 for story and infinity, 48 for arena.
int LastLevelOf(int mode);
