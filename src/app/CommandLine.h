#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The strikeline command line:
//   strikeline [--headless] [--profile PATH] [--seed N] [--script FILE|-] [--clock ISO-8601]
//              [--scene NAME] [--mode N] [--story-level N] [--frames N] [--fullscreen] [--window WxH] [--font PATH]
//              [--help]
//   strikeline export FILE [--profile PATH]   the progress written to FILE
//   strikeline import FILE [--profile PATH]   FILE checked and put in the place of the profile
struct CommandLine {
  std::string command;       // "export" or "import"; empty: play
  std::string transferFile;  // the file of export and import
  bool headless = false;
  bool help = false;
  bool fullscreen = false;
  std::string profilePath;  // empty: the default save folder
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::string script;  // "-" for standard input
  std::string clock;   // fixed device clock
  std::string scene = "Menu";
  int mode = 0;              // 1 story, 2 infinity, 3 arena; 0 leaves the game mode as it is
  int storyLevel = 0;        // 1 to 120; 0 leaves the story level as it is
  std::int64_t frames = -1;  // quit after this many ticks (benchmarks); -1 runs until quit
  std::string fontPath;
  int windowWidth = 1000, windowHeight = 600;
};

// Parses argv. On a bad command line returns nothing and sets `error` to the reason.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string* error);
const char* UsageText();

// Why `scene` cannot be opened in game mode `mode` (1 story, 2 infinity, 3 arena), or an empty
// text when it can. The game opens "Infi_Arena" only from the hub's infinity and arena buttons,
// and "Level" only from its story button, which set the mode first; in another mode the ladder
// screen would keep the layout's placeholders (an arena banner over both reward boxes) and a
// story level picked would start an arena or infinity battle: screens no player can reach.
std::string SceneModeProblem(const std::string& scene, int mode);
