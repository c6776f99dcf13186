// The fighter's numbers at set-up and the Kaio Ki tier rule.
#include <gtest/gtest.h>

#include "fighters/PlayerFixture.h"

namespace {

// The profile has to be filled before Start_Player_Set_Ablity, which turns it and the upgrade
// totals into the fighter's numbers. Owning no Kaio Ki track leaves tier 0 and x1, so player_Dame
// equals the base 56.
TEST(PlayerSetUp, FreshProfileNumbers) {
  PlayerFixture f;
  f.Profile("SKILL_1", 1);
  f.Profile("SKILL_2", 1);
  f.Profile("SKILL_3", 1);
  f.Profile("Q_TAPS", 41);
  f.player->Start_Player_Set_Ablity();
  Player_Controller& p = *f.player;

  EXPECT_EQ(p.p_Current_Power_Enegi, 150);
  EXPECT_EQ(p.score_Set_Line_Ani, 0);
  EXPECT_EQ(f.xText->text(), "x1");
  EXPECT_FLOAT_EQ(p.p_Skill_1_phantram_Damage, 0.65f);
  EXPECT_FLOAT_EQ(p.p_Skill_2_phantram_Damage, 0.56f);
  EXPECT_FLOAT_EQ(p.p_Skill_3_phantram_Damage, 1580.0f / 2100.0f);
  EXPECT_EQ(p.Start_Player_Damage, 56);
  EXPECT_EQ(p.player_Dame, 56);
  EXPECT_EQ(p.current_Player_Health, 2575);
  EXPECT_EQ(f.hpText->text(), "2,575");
  EXPECT_FLOAT_EQ(p.crit_Change_Damage, 1.0f);
  EXPECT_FLOAT_EQ(p.crit_X_Damage, 1.04f);
  EXPECT_FLOAT_EQ(p.incre_Power_Enegi, 0.8f);
  EXPECT_EQ(p.number_Tap_Quest, 41);
  EXPECT_FLOAT_EQ(f.energyBar->value, 150);
  EXPECT_FLOAT_EQ(f.energyBar->maxValue, 1000);
  // Twelve balls, parked and off; the fight waits for the intro.
  ASSERT_EQ(p.ball_Object.size(), 12u);
  for (GameObject* b : p.ball_Object) {
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FLOAT_EQ(b->position().x, 100);
  }
  // Set-up leaves the fight closed: is_Player_Begin is false and lostWin is true until
  // Load_Begin_Player_Story_Infinity flips both.
  EXPECT_FALSE(p.is_Player_Begin);
  EXPECT_TRUE(f.battle->lostWin);
  p.Load_Begin_Player_Story_Infinity();
  EXPECT_TRUE(p.is_Player_Begin);
  EXPECT_FALSE(f.battle->lostWin);
}

// Attack and health boosts multiply by 1.3: 101 becomes 131 after truncation and 1000 becomes
// 1300. The energy boost adds 300 to the usual 150. Set-up then clears the static flags, which
// would otherwise carry into the next battle.
TEST(PlayerSetUp, OneBattleBoostsApplyOnceAndClear) {
  PlayerFixture f;
  PlayerFixture::SetTotals(101, 1000, 0);
  f.Profile("SUPER_KAI_O", 1);
  Boost_Buff_Controller::buff_Attack_Phantram = true;
  Boost_Buff_Controller::buff_Hp_Phantram = true;
  Boost_Buff_Controller::buff_Full_Energy = true;
  f.player->Start_Player_Set_Ablity();
  Player_Controller& p = *f.player;

  EXPECT_EQ(p.Start_Player_Damage, 131);  // 131.3 truncated
  EXPECT_EQ(p.current_Player_Health, 1300);
  EXPECT_FLOAT_EQ(f.hpBar->maxValue, 1000);  // the boost is surplus: the bar stays full
  EXPECT_EQ(f.hpText->text(), "1,300");
  // 450 lies between the Super threshold of 250 and the Master threshold of 500, so set-up itself
  // already raises tier 1. The multiplier acts on the truncated base: 131 * 2 = 262.
  EXPECT_EQ(p.p_Current_Power_Enegi, 450);
  EXPECT_EQ(p.score_Set_Line_Ani, 1);
  EXPECT_EQ(f.xText->text(), "x2");
  EXPECT_EQ(p.player_Dame, 262);
  EXPECT_EQ(f.kaioAudi->playCount(), 1);  // the tier-up announcement, once
  EXPECT_EQ(f.kaioAudi->lastPlayed(), f.Clip(8));
  for (GameObject* icon : f.buffIcon) EXPECT_TRUE(icon->activeSelf());
  EXPECT_FALSE(Boost_Buff_Controller::buff_Attack_Phantram);
  EXPECT_FALSE(Boost_Buff_Controller::buff_Hp_Phantram);
  EXPECT_FALSE(Boost_Buff_Controller::buff_Full_Energy);

  // The next battle starts without them.
  f.player->Start_Player_Set_Ablity();
  EXPECT_EQ(p.Start_Player_Damage, 101);
  EXPECT_EQ(p.p_Current_Power_Enegi, 150);
}

// Tiers start at 250, 500 and 1000, each threshold included. The owned level picks the multiplier
// within a tier, here x3, x10 and x17, so the base of 56 becomes 168, 560 and 952. The pairs
// 249/250, 499/500 and 999/1000 pin both sides of each threshold.
TEST(KaioKi, TierThresholdsWithEveryTrackOwned) {
  PlayerFixture f;
  f.Profile("SUPER_KAI_O", 2);
  f.Profile("MASTER_KAI_O", 4);
  f.Profile("GOD_KAI_O", 3);
  f.player->Start_Player_Set_Ablity();
  Player_Controller& p = *f.player;
  struct Row {
    int energy, tier;
    const char* text;
    int dame;
  };
  // Climbing one step at a time, as charging does.
  const Row rows[] = {{249, 0, "x1", 56},   {250, 1, "x3", 168},  {499, 1, "x3", 168},
                      {500, 2, "x10", 560}, {999, 2, "x10", 560}, {1000, 3, "x17", 952}};
  // Rows depend on their order: the tier rule looks at the tier already reached as well as at the
  // energy, so shuffling them could change the results.
  for (const Row& r : rows) {
    p.p_Current_Power_Enegi = r.energy;
    p.Set_Kaio_Ki_X_Dame();
    EXPECT_EQ(p.score_Set_Line_Ani, r.tier) << r.energy;
    EXPECT_EQ(f.xText->text(), r.text) << r.energy;
    EXPECT_EQ(p.player_Dame, r.dame) << r.energy;
  }
  EXPECT_EQ(f.kaioAudi->playCount(), 3);  // none->Super, Super->Master, Master->God
  EXPECT_TRUE(p.is_Full_Power);
}

// Once 1000 is reached with Master owned, is_Full_Power holds God on the way down, so 600 still
// gives x12. Dropping below 500 releases it and skips Master: 499 gives Super's 56 * 2 = 112 if
// that track is owned, otherwise the plain 56.
TEST(KaioKi, GodLatchHoldsAbove500AndDropsStraightToSuperOrNone) {
  for (int super : {1, 0}) {
    PlayerFixture f;
    f.Profile("SUPER_KAI_O", super);
    f.Profile("MASTER_KAI_O", 1);
    f.Profile("GOD_KAI_O", 1);
    f.player->Start_Player_Set_Ablity();
    Player_Controller& p = *f.player;
    // 500 enters Master, 1000 rises from there to God, and 600, which would be Master on the way
    // up, shows the latch at work.
    for (int e : {500, 1000, 600}) {
      p.p_Current_Power_Enegi = e;
      p.Set_Kaio_Ki_X_Dame();
    }
    EXPECT_EQ(p.score_Set_Line_Ani, 3) << "super " << super;
    EXPECT_EQ(f.xText->text(), "x12");
    p.p_Current_Power_Enegi = 499;
    p.Set_Kaio_Ki_X_Dame();
    EXPECT_FALSE(p.is_Full_Power);
    EXPECT_EQ(f.xText->text(), super ? "x2" : "x1") << "super " << super;
    EXPECT_EQ(p.player_Dame, super ? 112 : 56);
  }
}

TEST(KaioKi, MasterNotOwnedKeepsSuperThenGodWithoutLatch) {
  PlayerFixture f;
  f.Profile("SUPER_KAI_O", 1);
  f.Profile("GOD_KAI_O", 1);
  f.player->Start_Player_Set_Ablity();
  Player_Controller& p = *f.player;
  p.p_Current_Power_Enegi = 300;
  p.Set_Kaio_Ki_X_Dame();
  // Without Master nothing claims the range from 500 to 999, so the Super tier set at 300 simply
  // stays.
  for (int e : {500, 999}) {
    p.p_Current_Power_Enegi = e;
    p.Set_Kaio_Ki_X_Dame();
    EXPECT_EQ(p.score_Set_Line_Ani, 1) << e;
  }
  // Taken after Super has been announced, so the equal count below shows that the step from Super
  // straight to God makes no sound and, unlike the step from Master, sets no latch.
  const auto announcements = f.kaioAudi->playCount();
  p.p_Current_Power_Enegi = 1000;
  p.Set_Kaio_Ki_X_Dame();
  EXPECT_EQ(p.score_Set_Line_Ani, 3);
  EXPECT_FALSE(p.is_Full_Power);
  EXPECT_EQ(f.kaioAudi->playCount(), announcements);
  // No rule applies between 500 and 999 now: God stays, and nothing drains it.
  p.p_Current_Power_Enegi = 700;
  p.Set_Kaio_Ki_X_Dame();
  EXPECT_EQ(p.score_Set_Line_Ani, 3);
  EXPECT_EQ(p.player_Dame, 56 * 12);
  // 499 is back inside Super's own range of 250 to 499, so a rule applies again and ends the God
  // tier.
  p.p_Current_Power_Enegi = 499;
  p.Set_Kaio_Ki_X_Dame();
  EXPECT_EQ(p.score_Set_Line_Ani, 1);
}

// The tier follows the energy at once, but damage and text are frozen while an action runs. The
// skill cast at x6 keeps 56 * 6 = 336 although the tier is already 1.
TEST(KaioKi, BusyActionKeepsTheDamageAndTextOfItsCast) {
  PlayerFixture f;
  f.Profile("SUPER_KAI_O", 1);
  f.Profile("MASTER_KAI_O", 1);
  f.StartFight();
  Player_Controller& p = *f.player;
  p.p_Current_Power_Enegi = 520;
  p.Set_Kaio_Ki_X_Dame();
  ASSERT_EQ(p.player_Dame, 56 * 6);
  p.Skill_2();  // 520 - 250 = 270: the tier drops to Super while the skill plays
  p.Set_Kaio_Ki_X_Dame();
  EXPECT_EQ(p.score_Set_Line_Ani, 1);
  EXPECT_EQ(p.player_Dame, 56 * 6);
  EXPECT_EQ(f.xText->text(), "x6");
  // Ending the action does not refresh the damage by itself; the next call of the tier rule does,
  // giving 56 * 2 = 112.
  p.Check_Idle_Animation();
  p.Set_Kaio_Ki_X_Dame();
  EXPECT_EQ(p.player_Dame, 56 * 2);
}

TEST(KaioKi, GodTierDrainsOnePerFrameAndPulsesEveryThreeSeconds) {
  PlayerFixture f;
  f.Profile("MASTER_KAI_O", 1);
  f.Profile("GOD_KAI_O", 1);
  f.StartFight();
  Player_Controller& p = *f.player;
  // The tick at 999 settles the fighter in Master first, so the one at 1000 crosses into God with
  // the latch on. Jumping from a lower tier would not show the same path.
  p.p_Current_Power_Enegi = 999;
  f.Ticks(1);
  p.p_Current_Power_Enegi = 1000;
  f.Ticks(1);
  ASSERT_TRUE(p.is_Full_Power);
  // Read after the tick that entered God, so energy already drained in that frame does not spoil
  // the count.
  const int start = p.p_Current_Power_Enegi;
  // One white-red-white cycle of the bar, counted in frames.
  int frames = 0;
  while (!p.is_Change_Line_Color && frames < 400) f.Ticks(1), ++frames;
  while (p.is_Change_Line_Color && frames < 400) f.Ticks(1), ++frames;
  // Three seconds at 60 ticks are 180 frames; the slack of 2 allows for where in a frame the
  // colour flips. The cap of 400 stops the loops if the pulse never comes.
  EXPECT_NEAR(frames, 180, 2);
  // About 180 points are gone, which leaves the energy far above 500, so the latch still holds
  // tier 3.
  EXPECT_EQ(p.p_Current_Power_Enegi, start - frames);
  EXPECT_EQ(p.score_Set_Line_Ani, 3);
}

TEST(PlayerSetUp, FormLookAndAuraColours) {
  struct Row {
    int form;
    Color a0, a1, a2;
  };
  const Row rows[] = {{0, Color::Yellow(), Color::Yellow(), Color::Yellow()},
                      {5, Color::Red(), Color::Red(), Color::Red()},
                      {7, Color::White(), Color::Blue(), Color::White()},
                      {8, Color::White(), Color::Red(), Color::White()},
                      {9, Color::Black(), Color::Black(), Color::Black()}};  // unknown: left alone
  for (const Row& r : rows) {
    PlayerFixture f;
    // Black is a colour that none of the known forms uses, so it shows whether set-up painted a
    // renderer. For form 9 it has to survive.
    for (ShapeRenderer* a : f.aura) a->color = Color::Black();
    f.Profile("CHARACTER_LEVEL_TRANSFORM", r.form);
    f.player->Start_Player_Set_Ablity();
    EXPECT_EQ(f.aura[0]->color, r.a0) << r.form;
    EXPECT_EQ(f.aura[1]->color, r.a1) << r.form;
    EXPECT_EQ(f.aura[2]->color, r.a2) << r.form;
  }
}

}  // namespace
