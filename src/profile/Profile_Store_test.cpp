/*
 * Checks that levels stored outside their range are read at its nearest end, first key by key
 * through Profile_Store, then through the totals Upgrade_Controller computes. Each test starts on
 * a fresh engine fixture after First_Save_Game has run.
 */
#include "profile/Profile_Store.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/Scene.h"
#include "profile/First_Save_Game.h"
#include "progression/Upgrade_Controller.h"

namespace {

class StoredLevels : public ::testing::Test {
 protected:
  void SetUp() override { fx.scene().CreateObject("first")->AddComponent<First_Save_Game>()->Awake(); }
  EngineFixture fx;
};

TEST_F(StoredLevels, ArithmeticSeesALevelHeldToItsTrackWhileTheStoredValueStays) {
  struct Case {
    const char* key;
    std::int32_t stored, read;
  };
  // GOLD and CHARACTER_LEVEL_TRANSFORM have no range, so they must come back unchanged, as must
  // BOOTS_LEVEL, whose 57 lies within 0 to 100.
  const Case cases[] = {
      {"ATTACK_LEVEL", INT32_MAX, 600},
      {"HP_LEVEL", INT32_MIN, 0},
      {"WISH_LEVEL", INT32_MAX, 30},
      {"WISH_BALL_LEVEL", -9, 0},
      {"ARMOR_LEVEL", 9000, 100},
      {"SKILL_1", 1000000000, 20},
      {"SKILL_2", 0, 0},
      {"GOD_KAI_O", INT32_MAX, 4},
      {"LEVEL_INFINITY", INT32_MIN, 1},
      {"ARENA", INT32_MAX, 49},
      {"BOOTS_LEVEL", 57, 57},
      {"GOLD", INT32_MAX, INT32_MAX},
      {"CHARACTER_LEVEL_TRANSFORM", -3, -3},  // its own rule: a form outside 0 to 8 changes nothing
  };
  for (const Case& c : cases) {
    Profile_Store::SetInt(c.key, c.stored);
    EXPECT_EQ(Profile_Store::GetLevel(c.key), c.read) << c.key;
    // Read after GetLevel, to show that holding the number to its range did not write it back.
    EXPECT_EQ(Profile_Store::GetInt(c.key), c.stored) << c.key;
  }
}

TEST_F(StoredLevels, TotalsFromLevelsPastTheirCapsAreTheTotalsAtTheCaps) {
  auto totals = [] {
    // The totals are statics, so they must be computed again before each look.
    Upgrade_Controller::Compute_Totals_From_Profile();
    return std::make_tuple(Upgrade_Controller::static_Total_Atk_Value, Upgrade_Controller::static_Total_Hp_Value,
                           Upgrade_Controller::static_Total_Crit_Dmg_Phantram, Upgrade_Controller::total_Power_Up);
  };
  const char* keys[] = {"ATTACK_LEVEL", "HP_LEVEL",      "ARMOR_LEVEL", "BRACER_LEVEL",
                        "BOOTS_LEVEL",  "EARRING_LEVEL", "WISH_LEVEL",  "WISH_BALL_LEVEL"};
  const std::int32_t caps[] = {600, 600, 100, 100, 100, 100, 30, 7};
  // keys and caps run in parallel: caps[i] is the upper end for keys[i].
  for (int i = 0; i < 8; ++i) Profile_Store::SetInt(keys[i], caps[i]);
  const auto atCaps = totals();
  for (const char* k : keys) Profile_Store::SetInt(k, INT32_MAX);
  EXPECT_EQ(totals(), atCaps);
  // Without this, totals that were all 0 would also compare equal.
  EXPECT_GT(std::get<3>(atCaps), 0);
}

}  // namespace
