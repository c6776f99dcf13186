/*
 * Checks the lucky spin's two pure rules, wheel angle to slot and slot to reward, by calling them
 * directly, with no engine, scene or saved profile.
 */
#include <gtest/gtest.h>

#include "menus/Z_Main_Menu_Ui_Controller.h"

using Hub = Z_Main_Menu_Ui_Controller;

// An edge belongs to the slot that begins there: 45 / 45 + 1 = 2. An angle of 360 would give 9 and
// is capped at 8, and anything outside 0 to 360 gives 0, no slot.
TEST(LuckySpin, TheWheelAngleNamesTheSlotWithTheEdgesOnTheRight) {
  const struct {
    float angle;
    int slot;
  } cases[] = {
      {0, 1},   {44.999f, 1}, {45, 2},  {89.99f, 2}, {90, 3},  {135, 4},   {180, 5},
      {225, 6}, {270, 7},     {315, 8}, {359.9f, 8}, {360, 8}, {-0.5f, 0}, {360.5f, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Hub::Slot_For_Angle(c.angle), c.slot) << c.angle;
}

TEST(LuckySpin, SlotsPayTheirCurrencyTimesTheMultiplier) {
  // Free spins pay 20 times, video spins 4 times; gold grows with the story level.
  const struct {
    int level, multiplier;
    // Slot 3 at level 1 with multiplier 20: (0.1 + 1) x (20 + 400) x 20 = 9240.
    int amounts[8];
  } cases[] = {
      {1, 20, {2000, 3000, 9240, 1600, 800, 600, 4000, 4620}},
      {1, 4, {400, 600, 1848, 320, 160, 120, 800, 924}},
      {10, 20, {2000, 3000, 24000, 1600, 800, 600, 4000, 12000}},
      {120, 20, {2000, 3000, 728000, 1600, 800, 600, 4000, 364000}},
  };
  const int currency[8] = {2, 1, 3, 1, 2, 1, 2, 3};
  for (const auto& c : cases)
    for (int slot = 1; slot <= 8; ++slot) {
      const Hub::Spin_Reward r = Hub::Spin_Reward_For(slot, c.multiplier, c.level);
      EXPECT_EQ(r.currency, currency[slot - 1]) << "slot " << slot;
      EXPECT_EQ(r.amount, c.amounts[slot - 1]) << "level " << c.level << " x" << c.multiplier << " slot " << slot;
    }
  EXPECT_EQ(Hub::Spin_Reward_For(0, 20, 1).currency, 0) << "no slot pays nothing";
  EXPECT_EQ(Hub::Spin_Reward_For(3, 20, 2147483647).amount, 2147483647) << "a level no play reaches stays in range";
}
