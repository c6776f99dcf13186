/*
 * Pins down ParseLabOptions from both sides. Refused command lines must return nothing and leave a
 * message holding a known phrase, while accepted ones must come back with their defaults already
 * resolved, so callers get a concrete level range and path choice.
 */
#include "app/lab/LabOptions.h"

#include <gtest/gtest.h>

TEST(LabOptions, BadCommandLinesSayWhatIsWrong) {
  // Each case pairs the words after `lab` with a fragment of the expected error. The level limits
  // depend on the mode: 121 is one past story's 120, and 49 one past arena's 48.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--mode", "duel"}, "--mode is story, infinity or arena"},
      {{"--mode"}, "--mode needs"},
      {{"--levels", "5-3"}, "--levels needs A-B"},
      {{"--levels", "0-3"}, "--levels needs A-B"},
      {{"--levels", "1-x"}, "--levels needs A-B"},
      {{"--levels", "1-121"}, "story levels run from 1 to 120"},
      {{"--mode", "arena", "--levels", "40-49"}, "arena levels run from 1 to 48"},
      {{"--battles", "0"}, "--battles needs"},
      {{"--battles", "ten"}, "--battles needs"},
      {{"--seed", "-1"}, "--seed needs"},
      {{"--path", "lazy"}, "--path knows one path: greedy"},
      {{"--profile-levels"}, "--profile-levels needs a file"},
      {{"--workers", "0"}, "--workers needs"},
      {{"--profile", "x.db"}, "unknown lab option \"--profile\""},
  };
  for (const auto& [args, want] : cases) {
    std::string error;
    EXPECT_FALSE(ParseLabOptions(args, &error)) << want;
    // A substring search, so a message may add detail around the phrase without failing the test.
    EXPECT_NE(error.find(want), std::string::npos) << "got: " << error;
  }
}

TEST(LabOptions, RangesDefaultToTheWholeLadderOfTheModeAndTheGreedyPathToNoProfiles) {
  std::string error;
  auto arena = ParseLabOptions({"--mode", "arena", "--battles", "3", "--seed", "9", "--out", "d"}, &error);
  ASSERT_TRUE(arena) << error;
  EXPECT_EQ(arena->mode, 3);
  EXPECT_EQ(arena->firstLevel, 1);
  EXPECT_EQ(arena->lastLevel, 48);
  EXPECT_EQ(arena->battles, 3);
  EXPECT_EQ(arena->seed, 9u);
  EXPECT_EQ(arena->out, "d");
  // Neither --path nor a levels file was given, so the greedy path is switched on by default.
  EXPECT_TRUE(arena->greedy);

  auto one = ParseLabOptions({"--levels", "7", "--profile-levels", "a.json", "--profile-levels", "b.json"}, &error);
  ASSERT_TRUE(one) << error;
  // A single number is a range of one level.
  EXPECT_EQ(one->firstLevel, 7);
  EXPECT_EQ(one->lastLevel, 7);
  EXPECT_FALSE(one->greedy);
  EXPECT_EQ(one->profileFiles, (std::vector<std::string>{"a.json", "b.json"}));

  auto both =
      ParseLabOptions({"--mode", "infinity", "--levels", "16-30", "--path", "greedy", "--profile-levels", "a"}, &error);
  ASSERT_TRUE(both) << error;
  EXPECT_EQ(both->mode, 2);
  EXPECT_TRUE(both->greedy);
}
