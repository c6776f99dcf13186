// The fighter as shipped: its template, clips and their events, driven through a battle.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EngineFixture.h"
#include "animation/Animator.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "fighters/PlayerBattleStandIn.h"
#include "fighters/player/Player_Controller.h"
#include "menus/Boost_Buff_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "progression/Upgrade_Controller.h"
#include "scenes/GameSetup.h"

namespace {

class ShippedPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGame(fx.engine());
    Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
    Boost_Buff_Controller::buff_Full_Energy = false;
    Upgrade_Controller::static_Total_Atk_Value = 56;
    Upgrade_Controller::static_Total_Hp_Value = 2575;
    GameObject* gc = fx.scene().CreateObject("GameController");
    gc->tag = "GameController";
    battle = gc->AddComponent<PlayerBattleStandIn>();
    fx.scene().FinishCreation();
    GameObject* o = Instantiate("Player", {0, 0, 0});
    fx.engine().Tick();
    player = o->GetComponent<Player_Controller>();
    player->Start_Player_Set_Ablity();
    ani = o->GetComponent<Animator>();
  }
  // Runs until the intro has handed over the fight.
  void PlayIntro() {
    for (int i = 0; i < 300 && !player->is_Player_Begin; ++i) fx.engine().Tick();
    ASSERT_TRUE(player->is_Player_Begin);
    ASSERT_FALSE(battle->lostWin);
  }
  EngineFixture fx;
  PlayerBattleStandIn* battle = nullptr;
  Player_Controller* player = nullptr;
  Animator* ani = nullptr;
};

TEST_F(ShippedPlayer, IntroStartsTheFightWithinTwoSeconds) {
  EXPECT_EQ(ani->CurrentState(), "Idle");  // the summon is due at the next animator step
  int ticks = 0;
  while (!player->is_Player_Begin && ticks < 600) fx.engine().Tick(), ++ticks;
  EXPECT_GT(ticks, 30);
  EXPECT_LT(ticks, 120);
  EXPECT_EQ(player->clip_Audi.size(), 15u);
  for (const AudioClip* c : player->clip_Audi) EXPECT_NE(c, nullptr);
}

TEST_F(ShippedPlayer, SteadyRhythmChainsFiveHitsAndASlowOneLocks) {
  PlayIntro();
  struct Row {
    int period;  // ticks between presses
    int hits;    // how far the chain gets
  };
  // The follow-up windows are 0.38 s: any steady rhythm faster than that chains the whole
  // combo (extra presses inside a window are ignored, so mashing works too).
  const Row rows[] = {{8, 5}, {15, 5}, {20, 5}, {26, 1}};
  for (const Row& r : rows) {
    std::set<std::string> seen;
    int lockedTicks = 0;
    for (int t = 0; t < 200; ++t) {
      if (t % r.period == 0 && t < 5 * r.period + 60) player->Attack_Combo_Player();
      fx.engine().Tick();
      seen.insert(ani->CurrentState());
      if (player->isSkill) ++lockedTicks;
    }
    int reached = 0;
    for (int k = 1; k <= 5; ++k)
      if (seen.count("At_" + std::to_string(k))) reached = k;
    EXPECT_EQ(reached, r.hits) << "every " << r.period << " ticks";
    if (r.hits < 5) {
      EXPECT_GT(lockedTicks, 0) << "a broken chain locks until idle";
    }
    // Whatever happened, the fighter is free again once the clips have run out.
    for (int t = 0; t < 120; ++t) fx.engine().Tick();
    EXPECT_FALSE(player->isSkill || player->isAttack_Combo);
    EXPECT_EQ(ani->CurrentState(), "Idle");
  }
}

TEST_F(ShippedPlayer, SkillsBlockAndChargeRunThroughTheirClips) {
  PlayIntro();
  player->p_Current_Power_Enegi = 1000;
  player->Skill_1();
  for (int t = 0; t < 15; ++t) fx.engine().Tick();
  EXPECT_TRUE(player->is_Skill_1);
  EXPECT_TRUE(player->ball_Object[0]->activeSelf());
  player->Skill_1();  // recast after the shot: the other hand
  fx.engine().Tick();
  EXPECT_EQ(ani->CurrentState(), "Skill_1_2");
  for (int t = 0; t < 60; ++t) fx.engine().Tick();
  EXPECT_FALSE(player->isSkill);

  player->Skill_3();
  for (int t = 0; t < 50; ++t) fx.engine().Tick();
  EXPECT_TRUE(player->skill_3_Big_Boom_Object->activeSelf());
  for (int t = 0; t < 60; ++t) fx.engine().Tick();
  EXPECT_FALSE(player->isSkill || player->is_Skill_Cant_Be_Knock);

  player->Start_Defen_Player();
  for (int t = 0; t < 60; ++t) fx.engine().Tick();
  EXPECT_TRUE(player->is_Player_Defe);  // held
  player->End_Defen_Player();
  fx.engine().Tick();
  EXPECT_EQ(ani->CurrentState(), "Idle");

  player->p_Current_Power_Enegi = 100;
  player->Start_Saiyan_Power();
  for (int t = 0; t < 60; ++t) fx.engine().Tick();
  EXPECT_TRUE(player->is_Player_Saiyan_Power);
  EXPECT_EQ(ani->CurrentState(), "Power_Up");
  player->End_Saiyan_Power();
  fx.engine().Tick();
  EXPECT_EQ(ani->CurrentState(), "Idle");
}

TEST_F(ShippedPlayer, DeathPlaysThroughToTheLossResult) {
  PlayIntro();
  player->current_Player_Health = 10;
  player->Add_Dame_Player_Hit_Dame(1, 500, 3);  // attacker code 3 rolls no critical
  EXPECT_TRUE(player->is_Player_Death);
  for (int t = 0; t < 120; ++t) fx.engine().Tick();
  EXPECT_EQ(battle->checkWins, 1);
  EXPECT_FALSE(battle->winGame);
  EXPECT_EQ(ani->CurrentState(), "Death_End");
}

}  // namespace
