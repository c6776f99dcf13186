// The two switches survive a relaunch: a second start of the program on the same profile shows
// the muted switch muted and the other on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppRun.h"

namespace fs = std::filesystem;

namespace {

int Launch(const std::string& profile, const std::string& script) {
  return RunStrikeline({"--headless", "--profile", profile, "--script", script}).code;
}

TEST(SwitchRelaunch, AMutedSwitchIsStillMutedAfterARelaunch) {
  const fs::path dir = fs::temp_directory_path() / ("strikeline-switch-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string profile = (dir / "profile.db").string();
  const std::string first = (dir / "first.txt").string(), second = (dir / "second.txt").string();
  std::ofstream(first) << "expect ui musicImage picture switch_on\ntap musicImage\nexpect profile MUTE_MUSIC 1\n";
  std::ofstream(second) << "expect ui musicImage picture switch_off\nexpect ui Sound_Image picture switch_on\n"
                           "tap Sound_Image\ntap Sound_Image\nexpect profile SOUND_MUSIC 0\n";
  EXPECT_EQ(Launch(profile, first), 0);
  EXPECT_EQ(Launch(profile, second), 0);
  fs::remove_all(dir);
}

}  // namespace
