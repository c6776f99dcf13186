/*
 * Checks which levels files are refused and in what order accepted levels are stored. Most cases
 * go through FromLevelsText, so no files are needed on disk.
 */
#include "app/lab/LabProfile.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(LabProfile, LevelsFilesThatCannotBeAProfileAreRefusedWithTheReason) {
  // The out-of-range cases sit just past a limit, such as 601 where the cap is 600 and 0 where the
  // lowest level is 1.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"ATTACK_LEVEL\": 10", "not JSON"},
      {"[1, 2]", "expected one JSON object"},
      {"{\"GOLD\": 100}", "\"GOLD\" is not a track level"},
      {"{\"ATTACK_LEVEL\": 2.5}", "ATTACK_LEVEL must be a whole number"},
      {"{\"SKILL_1\": \"3\"}", "SKILL_1 must be a whole number"},
      {"{\"ATTACK_LEVEL\": 601}", "ATTACK_LEVEL runs from 1 to 600, not 601"},
      {"{\"HP_LEVEL\": 0}", "HP_LEVEL runs from 1 to 600, not 0"},
      {"{\"GOD_KAI_O\": 5}", "GOD_KAI_O runs from 0 to 4"},
      {"{\"WISH_BALL_LEVEL\": 8}", "WISH_BALL_LEVEL runs from 0 to 7"},
      {"{\"CHARACTER_LEVEL_TRANSFORM\": -1}", "CHARACTER_LEVEL_TRANSFORM runs from 0 to 8"},
  };
  for (const auto& [text, want] : cases) {
    try {
      LabProfile::FromLevelsText("p", text, "p.json");
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& e) {
      const std::string why = e.what();
      // rfind from position 0 matches only at the start, so the message must begin with the source
      // name.
      EXPECT_EQ(why.rfind("p.json: ", 0), 0u) << why;
      EXPECT_NE(why.find(want), std::string::npos) << why;
    }
  }
  // The one case that needs the file loader: a path that cannot be opened throws too.
  EXPECT_THROW(LabProfile::FromLevelsFile("/nonexistent/strong.json"), std::runtime_error);
}

TEST(LabProfile, LevelsKeepTheUpgradeScreenOrderWhateverTheFileOrder) {
  // SKILL_1 comes first in the text but third in the result, and both ends of a range, 600 and 1,
  // are accepted.
  const LabProfile p = LabProfile::FromLevelsText(
      "strong", R"({"SKILL_1": 4, "ATTACK_LEVEL": 600, "CHARACTER_LEVEL_TRANSFORM": 8, "HP_LEVEL": 1})", "f");
  EXPECT_EQ(p.name, "strong");
  const std::vector<std::pair<std::string, std::int32_t>> want = {
      {"ATTACK_LEVEL", 600}, {"HP_LEVEL", 1}, {"SKILL_1", 4}, {"CHARACTER_LEVEL_TRANSFORM", 8}};
  EXPECT_EQ(p.levels, want);
}
