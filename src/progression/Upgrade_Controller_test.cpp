/*
 * Checks how stored levels become battle totals: gear, form and wish levels go in, and attack,
 * health, percentage and rating totals come out. The fixture fills the profile with first-run
 * values; a test then edits profile keys and recounts, or sets level fields directly and derives
 * the bonuses from them. Levels have to be in place before totals or previews are asked for. The
 * best rating is written back to the profile, and static members carry copies of the totals.
 */
#include "progression/Upgrade_Controller.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "profile/First_Save_Game.h"
#include "profile/Profile_Store.h"
#include "ui/Text.h"

namespace {

class UpgradeTotals : public ::testing::Test {
 protected:
  void SetUp() override { fx.scene().CreateObject("first")->AddComponent<First_Save_Game>()->Awake(); }
  // Uses a new controller each time, so the result follows the stored profile and not fields left
  // by an earlier count. No Text is attached here; the totals do not need one.
  Upgrade_Controller Recount() {
    Upgrade_Controller u;
    u.Load_Levels_From_Profile();
    u.Set_Total_Ablity();
    return u;
  }
  EngineFixture fx;
};

TEST_F(UpgradeTotals, FreshProfileTotalsRatingAndBestRating) {
  // Pins the starting value at 0, so the 28675 read back further down must have been written by
  // the count.
  ASSERT_EQ(Profile_Store::GetInt("Q_HIGHTES_POWER"), 0);
  Upgrade_Controller u;
  u.Load_Levels_From_Profile();
  Text atk, crit, power;
  u.total_Atk_Text = &atk;
  u.total_Crit_Text = &crit;
  u.total_Power_Up_Text = &power;
  u.Set_Total_Ablity();

  EXPECT_EQ(u.total_Atk_Value, 56);  // (12 + 43) * 1.03 = 56.65
  EXPECT_EQ(u.total_Hp_Value, 2575);
  EXPECT_FLOAT_EQ(u.total_Crit_PhanTram, 0.5f);
  EXPECT_FLOAT_EQ(u.total_Crit_Dmg_PhanTram, 4);
  EXPECT_FLOAT_EQ(u.total_Reflect_PhanTram, 3);
  EXPECT_FLOAT_EQ(u.total_Dodge_PhanTram, 0);
  EXPECT_FLOAT_EQ(u.total_Charge_Speed_Power_PhanTram, 3);
  EXPECT_EQ(u.total_Power_Up, 28675);
  EXPECT_EQ(atk.text(), "     56");
  EXPECT_EQ(crit.text(), "     0.5%");
  EXPECT_EQ(power.text(), "28.67k");

  EXPECT_EQ(Upgrade_Controller::static_Total_Atk_Value, 56);
  EXPECT_EQ(Upgrade_Controller::static_Total_Hp_Value, 2575);
  EXPECT_FLOAT_EQ(Upgrade_Controller::static_Total_Reflect_Phantram, 3);
  EXPECT_FLOAT_EQ(Upgrade_Controller::static_Total_Charge_Speed_Phantram, 3);
  EXPECT_EQ(Profile_Store::GetInt("Q_HIGHTES_POWER"), 28675);

  // A lower rating never lowers the stored best.
  Profile_Store::SetInt("ATTACK_LEVEL", 0);
  Profile_Store::SetInt("HP_LEVEL", 0);
  Profile_Store::Save();
  EXPECT_LT(Recount().total_Power_Up, 28675);
  EXPECT_EQ(Profile_Store::GetInt("Q_HIGHTES_POWER"), 28675);
}

TEST_F(UpgradeTotals, FormsMultiplyAndAddCritDamageAndDodge) {
  struct Row {
    int form;
    int atk, hp;
    float critDmg, dodge;
  };
  // Fresh attack 56.65 and health 2575 times the form's multiplier, truncated after multiplying.
  const Row rows[] = {
      {0, 56, 2575, 4, 0},    {1, 113, 5150, 4, 0},    {4, 453, 20600, 14, 0},
      {6, 736, 33475, 34, 0}, {7, 906, 41200, 44, 15}, {8, 1133, 51500, 54, 30},
  };
  // Form 4 multiplies by 8: 56.65 * 8 = 453.2 gives 453, while truncating first would give 56 * 8
  // = 448. Critical damage is added instead: 4 + 10 = 14.
  for (const Row& r : rows) {
    Profile_Store::SetInt("CHARACTER_LEVEL_TRANSFORM", r.form);
    Profile_Store::Save();
    Upgrade_Controller u = Recount();
    EXPECT_EQ(u.total_Atk_Value, r.atk) << "form " << r.form;
    EXPECT_EQ(u.total_Hp_Value, r.hp) << "form " << r.form;
    EXPECT_FLOAT_EQ(u.total_Crit_Dmg_PhanTram, r.critDmg) << "form " << r.form;
    EXPECT_FLOAT_EQ(u.total_Dodge_PhanTram, r.dodge) << "form " << r.form;
  }
  // An unknown form leaves the attack and health totals as they were and adds nothing.
  Upgrade_Controller u;
  u.Load_Levels_From_Profile();
  u.Set_Total_Ablity();
  // The loop left form 8 in the profile, so the first count gives 1133 attack. With form 9 the
  // second count keeps that 1133, yet dodge reads 0 because it is worked out afresh.
  u.level_Tranform = 9;
  u.Set_Total_Ablity();
  EXPECT_EQ(u.total_Atk_Value, 1133);
  EXPECT_FLOAT_EQ(u.total_Dodge_PhanTram, 0);
}

TEST_F(UpgradeTotals, WishBonusesByCompletedWishesAndSteps) {
  struct Row {
    int w, s;
    std::array<std::int32_t, 7> bonus;
  };
  // A completed wish is worth {10, 10, 1, 5, 3, 1, 2}, and the steps of the next one add these
  // stats from left to right. At wish 2 step 6 the first slot is 2 * 10 + 10 = 30, while the last
  // is still 2 * 2 = 4.
  const Row rows[] = {
      {0, 0, {0, 0, 0, 0, 0, 0, 0}},    {0, 1, {10, 0, 0, 0, 0, 0, 0}},           {2, 6, {30, 30, 3, 15, 9, 3, 4}},
      {3, 0, {30, 30, 3, 15, 9, 3, 6}}, {30, 0, {300, 300, 30, 150, 90, 30, 60}},
  };
  for (const Row& r : rows) {
    Upgrade_Controller u;
    u.level_Total_Wish = r.w;
    u.level_Ball_Wish = r.s;
    u.Set_Values_From_Levels();
    EXPECT_EQ(u.wish_Total_Ablity, r.bonus) << "W " << r.w << " S " << r.s;
  }
  // The wish's attack percent feeds the attack total: 55 flat at 3 % + 10 % = 62.15.
  Profile_Store::SetInt("WISH_BALL_LEVEL", 1);
  Profile_Store::Save();
  EXPECT_EQ(Recount().total_Atk_Value, 62);
}

TEST_F(UpgradeTotals, GearLevelsGiveTheirTwoStats) {
  Profile_Store::SetInt("ARMOR_LEVEL", 50);
  Profile_Store::SetInt("BRACER_LEVEL", 10);
  Profile_Store::SetInt("BOOTS_LEVEL", 3);
  Profile_Store::SetInt("EARRING_LEVEL", 7);
  Profile_Store::Save();
  Upgrade_Controller u = Recount();
  EXPECT_EQ(u.total_Atk_Value, 94);    // (30 + 43) * 1.30 = 94.9
  EXPECT_EQ(u.total_Hp_Value, 30750);  // (11000 + 1300) * 2.5
  // Boots give 3 * 0.5 = 1.5 and 3 * 4 = 12; earrings give 7 * 3 = 21 for both of their stats.
  EXPECT_FLOAT_EQ(u.total_Crit_PhanTram, 1.5f);
  EXPECT_FLOAT_EQ(u.total_Crit_Dmg_PhanTram, 12);
  EXPECT_FLOAT_EQ(u.total_Reflect_PhanTram, 21);
  EXPECT_FLOAT_EQ(u.total_Charge_Speed_Power_PhanTram, 21);
}

TEST_F(UpgradeTotals, FlatValuePreviewIsItsShareOfTheBattleTotal) {
  Upgrade_Controller u;
  Text t;
  // 30 % attack bonus (bracer 10) at form 2: a flat 100 attack is worth 520 in battle.
  u.level_Gear_Armor_Value = {1, 10, 1, 1};
  u.level_Tranform = 2;
  // The bonuses are derived from the level fields, so this call comes after the fields change and
  // before the preview. Form 2 multiplies by 4: 100 * 1.30 * 4 = 520.
  u.Set_Values_From_Levels();
  u.Set_Atk_Vs_Hp_Text(&t, 100, 1);
  EXPECT_EQ(t.text(), "+520 Atk");

  // 10 % health bonus (wish step 2 of wish 0 gives 10 %; armour 0) at form 0: 1000 -> 1100.
  u.level_Gear_Armor_Value = {0, 10, 1, 1};
  u.level_Ball_Wish = 2;
  u.level_Tranform = 0;
  u.Set_Values_From_Levels();
  u.Set_Atk_Vs_Hp_Text(&t, 1000, 2);
  EXPECT_EQ(t.text(), "+1100 Hp");

  u.Set_Atk_Vs_Hp_Text(&t, 5, 3);
  EXPECT_EQ(t.text(), "+1100 Hp");  // any other kind shows nothing new
}

}  // namespace
