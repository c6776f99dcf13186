/*
 * Checks how the command line parser reads the options that open a battle or ladder screen
 * directly, and that it refuses values out of range. Nothing is launched; each test looks at the
 * parsed result or the error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* error) {
  // The program name goes in before any pointer is taken, since inserting moves the strings.
  args.insert(args.begin(), "strikeline");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(BattleCommandLine, ModeAndStoryLevelStartABattleDirectly) {
  std::string error;
  auto cl = Parse({"--scene", "Play", "--mode", "3", "--story-level", "120"}, &error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->scene, "Play");
  EXPECT_EQ(cl->mode, 3);
  EXPECT_EQ(cl->storyLevel, 120);

  auto plain = Parse({}, &error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->mode, 0) << "without the option the mode is left alone";

  // The infinity and arena screen opens in its two modes, as the hub's buttons open it.
  for (const char* mode : {"2", "3"}) {
    auto ladder = Parse({"--scene", "Infi_Arena", "--mode", mode}, &error);
    ASSERT_TRUE(ladder) << error;
    EXPECT_EQ(ladder->scene, "Infi_Arena");
  }

  for (std::vector<std::string> bad : {std::vector<std::string>{"--mode", "4"},
                                       {"--mode", "0"},
                                       {"--mode", "x"},
                                       {"--story-level", "121"},
                                       {"--story-level", "0"},
                                       {"--mode"},
                                       {"--scene", "Infi_Arena", "--mode", "1"}}) {
    // Cleared so that a message left by the previous case cannot satisfy the check.
    error.clear();
    EXPECT_FALSE(Parse(bad, &error)) << bad[0];
    // The message must name the first option given, so the last case has to mention --scene, not
    // just --mode.
    EXPECT_NE(error.find(bad[0]), std::string::npos) << error;
  }
}

}  // namespace
