#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The settings of one player on one device, kept in a JSON file beside the profile
// (profile.db -> profile.settings.json) rather than in the profile, so a fresh or imported
// profile does not take the player's text size or controls with it.
//
// Two kinds of keys share the file. The player's own (text size, palette, reduced motion,
// vibration, the on-screen controls and the key bindings) are written by the game whenever the
// player changes one. The developer's (ad units, web addresses, the local ad provider) are only
// ever read: a build or a tester puts them there, and a save writes them back as they stood.
//
// Nothing in the file can stop the game from starting: a key that is wrong keeps its default and
// is named in a log line; a file that is not JSON at all gives the defaults everywhere.
struct Settings {
  enum class Palette { Standard, ColourBlind };

  // --- the developer's keys ---
  std::string rewardedAdUnit = "strikeline-rewarded-video";
  std::string interstitialAdUnit = "strikeline-interstitial";
  std::string storePageUrl = "https://strikeline.example/store";
  std::string socialPageUrl = "https://strikeline.example/community";
  bool adFill = true;
  double adLatencySeconds = 1.5;
  double adVideoSeconds = 5.0;

  // --- the player's keys ---
  int textSize = 100;  // per cent of the laid-out size: 100, 125 or 150
  Palette palette = Palette::Standard;
  bool reducedMotion = false;  // no camera shake, no screen flash
  // Phones buzz by default; a desktop has nothing to buzz and a pad's rumble surprises.
#ifdef __EMSCRIPTEN__
  bool vibration = true;
#else
  bool vibration = false;
#endif
  // The on-screen controls layout ("controls") and the key and pad bindings ("bindings"), as
  // their editors store them.
  // Settings keeps them whole (null when the file has none) and never looks inside: their owners
  // check what they read and fall back to their defaults.
  nlohmann::json controls;
  nlohmann::json bindings;

  // Every key of the file as the file held it, so that a save writes back what this build does
  // not own, or cannot read, untouched.
  nlohmann::json file = nlohmann::json::object();

  static constexpr int kTextSizes[] = {100, 125, 150};

  // How the file was found: what a save must do first.
  enum class Source {
    Absent,     // no file yet
    Good,       // a JSON object the game can write back without losing anything
    Commented,  // good, but with `//` comments that a rewrite would drop
    Unusable,   // unreadable or not a JSON object: nothing of it applies
  };
  struct Loaded;

  static std::string PathBesideProfile(const std::string& profilePath);
  // Never fails: every problem is added to `problems` (the origin and the key named) and the key
  // it concerns keeps its default.
  static Loaded Parse(const std::string& text, const std::string& origin);
  static Loaded LoadFile(const std::string& path);
  // The text a save writes: `file` with the player's keys set from the fields.
  std::string ToText() const;

  // The settings of this run (the defaults until the app loads a file).
  static const Settings& Current();
  static void SetCurrent(const Settings& settings);
  // Moves whenever the current settings change, so what applies them (text sizes, the palette)
  // can look once per frame without comparing everything.
  static std::uint32_t Revision();
  // A change the player made: it applies at once and is written to this run's file (see
  // SettingsFile). False when it could not be written; it still applies until the game closes.
  static bool Change(const Settings& settings);
};

struct Settings::Loaded {
  Settings settings;
  Source source = Source::Absent;
  std::vector<std::string> problems;
};
