#pragma once
#include <optional>
#include <string>

// What a build or a tester may change without touching code: the ad unit identifiers, the two
// web addresses and how the local ad provider behaves. They live in a JSON file beside the
// profile (profile.db -> profile.settings.json); every key is optional and falls back to the
// default below. A file that is there must be right: a typo in a key or a value of the wrong kind
// stops the start with the file, the key and what is wrong, rather than quietly using a default.
struct Settings {
  std::string rewardedAdUnit = "strikeline-rewarded-video";
  std::string interstitialAdUnit = "strikeline-interstitial";
  std::string storePageUrl = "https://strikeline.example/store";
  std::string socialPageUrl = "https://strikeline.example/community";
  bool adFill = true;
  double adLatencySeconds = 1.5;
  double adVideoSeconds = 5.0;

  static std::string PathBesideProfile(const std::string& profilePath);
  // A missing file gives the defaults; nothing and an `error` if the file is unreadable or wrong.
  static std::optional<Settings> LoadFile(const std::string& path, std::string* error);
  static std::optional<Settings> Parse(const std::string& text, const std::string& origin, std::string* error);

  // The settings of this run (the defaults until the app loads a file).
  static const Settings& Current();
  static void SetCurrent(const Settings& settings);
};
