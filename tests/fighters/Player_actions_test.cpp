// Controls and the action flags: combo windows, taps, block, charge, skills, movement.
#include <gtest/gtest.h>

#include <vector>

#include "fighters/PlayerFixture.h"
#include "ui/InputMap.h"

namespace {

using Event = void (Player_Controller::*)();
// In the order the fighter's clips would fire them: entry i is the check at the end of hit i + 1
// that lets hit i + 2 follow. Five hits therefore need four checks.
constexpr Event kFollowUp[4] = {&Player_Controller::Check_Combo_2, &Player_Controller::Check_Combo_3,
                                &Player_Controller::Check_Combo_4, &Player_Controller::Check_Combo_5};

// One opening press plus one per loop pass makes 1 + 4 = 5 presses, which number_Tap_Quest counts
// in full. score_Attack reads 4 during the fifth hit and returns to 0 only when End_Attack_5
// fires.
TEST(PlayerCombo, FivePressesInTimeChainFiveHits) {
  PlayerFixture f;
  f.StartFight();
  Player_Controller& p = *f.player;
  p.Attack_Combo_Player();
  EXPECT_TRUE(p.isAttack_Combo);
  for (Event followUp : kFollowUp) {
    p.Attack_Combo_Player();  // lands while the previous hit plays
    (p.*followUp)();
    EXPECT_FALSE(p.isSkill) << "after hit " << p.score_Attack;
  }
  EXPECT_TRUE(p.isAttack_NextCombo_1 && p.isAttack_NextCombo_2 && p.isAttack_LastCombo);
  EXPECT_EQ(p.score_Attack, 4);
  p.End_Attack_5();
  EXPECT_EQ(p.score_Attack, 0);
  EXPECT_EQ(p.number_Tap_Quest, 5);
}

// Two presses carry the chain into hit 2. Check_Combo_3 then finds no new press and sets isSkill,
// the flag that holds the controls locked until Check_Idle_Animation.
TEST(PlayerCombo, MissedWindowLocksUntilIdle) {
  PlayerFixture f;
  f.StartFight();
  Player_Controller& p = *f.player;
  p.Attack_Combo_Player();
  p.Attack_Combo_Player();
  p.Check_Combo_2();  // hit 2 follows
  p.Check_Combo_3();  // no press during hit 2: the chain breaks
  EXPECT_TRUE(p.isSkill);
  EXPECT_FALSE(p.isAttack_NextCombo_2);

  // Locked: no press is accepted or counted, and the stick does nothing.
  const int taps = p.number_Tap_Quest;
  p.Attack_Combo_Player();
  p.Start_Defen_Player();
  // 300 is well above the 30 that Skill_1 costs, so its refusal can only come from the lock.
  p.p_Current_Power_Enegi = 300;
  p.Skill_1();
  EXPECT_EQ(p.number_Tap_Quest, taps);
  EXPECT_FALSE(p.is_Player_Defe);
  EXPECT_EQ(p.p_Current_Power_Enegi, 300);
  f.fx.engine().input().SetAxes(InputMap::Source::Keyboard, 1, 0);
  const float x = f.playerObject->position().x;
  f.Ticks(10);
  EXPECT_FLOAT_EQ(f.playerObject->position().x, x);

  // The stick is still pushed from the locked phase, so movement resumes without new input once
  // the idle event lifts the lock.
  p.Check_Idle_Animation();
  f.Ticks(30);  // half a second at full stick: 6 units
  EXPECT_NEAR(f.playerObject->position().x, x + 6, 1e-3);
  p.Attack_Combo_Player();
  EXPECT_TRUE(p.isAttack_Combo);
}

// One window buys at most one follow-up: score_Attack stops at 1 although three presses are
// counted. Check_Combo_2 uses that follow-up, which leaves nothing for Check_Combo_3.
TEST(PlayerCombo, ExtraPressBeforeTheFollowUpPointIsIgnoredButCounted) {
  PlayerFixture f;
  f.StartFight();
  Player_Controller& p = *f.player;
  p.Attack_Combo_Player();
  p.Attack_Combo_Player();
  p.Attack_Combo_Player();  // still during hit 1
  EXPECT_EQ(p.score_Attack, 1);
  EXPECT_EQ(p.number_Tap_Quest, 3);
  p.Check_Combo_2();
  EXPECT_TRUE(p.isAttack_NextCombo_1);
  p.Check_Combo_3();  // the third press did not carry over into hit 2's window
  EXPECT_FALSE(p.isAttack_NextCombo_2);
  EXPECT_TRUE(p.isSkill);
}

TEST(PlayerControls, NothingIsAcceptedWhileTheFightIsOffOrHurt) {
  PlayerFixture f;
  f.player->Start_Player_Set_Ablity();  // intro still playing
  Player_Controller& p = *f.player;
  // 900 covers the block's 10 and the skill costs of 30, 250 and 500, yet lies below the full 1000
  // that would stop a charge. Any refusal is therefore due to the fighter's state.
  p.p_Current_Power_Enegi = 900;
  using Press = void (Player_Controller::*)();
  const Press presses[] = {&Player_Controller::Attack_Combo_Player,
                           &Player_Controller::Start_Defen_Player,
                           &Player_Controller::Start_Saiyan_Power,
                           &Player_Controller::Skill_1,
                           &Player_Controller::Skill_2,
                           &Player_Controller::Skill_3};
  for (Press press : presses) (p.*press)();
  EXPECT_FALSE(p.isSkill || p.isAttack_Combo);
  EXPECT_EQ(p.number_Tap_Quest, 0);

  p.Load_Begin_Player_Story_Infinity();
  p.is_Player_Hurt = true;
  // The block is left out because it is accepted while hurt and would clear the very flag the
  // other presses are tested against.
  for (Press press : presses)
    if (press != &Player_Controller::Start_Defen_Player) (p.*press)();
  EXPECT_FALSE(p.isSkill || p.isAttack_Combo);
  EXPECT_EQ(p.p_Current_Power_Enegi, 900);
  p.Start_Defen_Player();  // a hurt fighter may still block, and blocking clears the hurt
  EXPECT_TRUE(p.is_Player_Defe);
  EXPECT_FALSE(p.is_Player_Hurt);
}

TEST(PlayerSkills, ButtonsFollowTheCosts) {
  PlayerFixture f;
  f.StartFight();
  Player_Controller& p = *f.player;
  struct Row {
    int energy;
    bool on[3];
  };
  // Each cost is probed one point below and exactly at its value: 30, 250 and 500. Reaching the
  // cost is enough.
  const Row rows[] = {{29, {false, false, false}}, {30, {true, false, false}}, {249, {true, false, false}},
                      {250, {true, true, false}},  {499, {true, true, false}}, {500, {true, true, true}}};
  for (const Row& r : rows) {
    p.p_Current_Power_Enegi = r.energy;
    // Buttons are refreshed by the frame update, so a tick must pass before they reflect the new
    // energy.
    f.Ticks(1);
    if (p.is_Full_Power) p.is_Full_Power = false;
    for (int k = 0; k < 3; ++k) {
      const float c = r.on[k] ? 1.0f : 0.3f;
      EXPECT_EQ(f.skillButton[k]->interactable, r.on[k]) << r.energy << " skill " << k + 1;
      EXPECT_EQ(f.skillImage[k]->color, (Color{c, c, c, 0.65f})) << r.energy << " skill " << k + 1;
    }
  }
  // No tick runs after this change, so the button still shows the state of the 500 row. The
  // refusal shows that Skill_1 checks the energy itself.
  p.p_Current_Power_Enegi = 29;
  p.Skill_1();
  EXPECT_FALSE(p.isSkill);
  p.p_Current_Power_Enegi = 30;
  p.Skill_1();
  EXPECT_EQ(p.p_Current_Power_Enegi, 0);
  EXPECT_TRUE(p.isSkill);
}

TEST(PlayerSkills, SkillOneRecastsAfterItsShotAndCyclesThePool) {
  PlayerFixture f;
  f.StartFight();
  Player_Controller& p = *f.player;
  // Thirteen casts at 30 each use 390, so energy never limits the loop.
  p.p_Current_Power_Enegi = 1000;
  int casts = 0;
  for (int shot = 0; shot < 13; ++shot) {
    p.Skill_1();
    ++casts;
    EXPECT_EQ(p.score_Skill_1, casts % 2) << shot;  // the two casts alternate
    p.Skill_1();                                    // before the shot leaves: refused
    EXPECT_EQ(p.p_Current_Power_Enegi, 1000 - 30 * casts);
    p.Skill_1_Active();
  }
  // The ball index wraps after 12 shots: the 13th takes slot 0 and leaves the index at 1.
  EXPECT_EQ(p.score_Ball, 1);
  // Skill_1 was called 26 times, but the 13 refused calls are not counted as taps.
  EXPECT_EQ(p.number_Tap_Quest, 13);
  // The 13th shot relaunched the first ball from the fighter.
  GameObject* first = p.ball_Object[0];
  EXPECT_TRUE(first->activeSelf());
  // No tick has run since the launch, so the ball is still at its starting offset.
  EXPECT_FLOAT_EQ(first->position().x, f.playerObject->position().x + 0.7f);
  EXPECT_FLOAT_EQ(p.ball_1_Con[0]->speed, 35);
  EXPECT_EQ(f.audi->lastPlayed(), f.Clip(2));
}

TEST(PlayerSkills, SkillThreeFreezesTheAttackBeforeItsCost) {
  PlayerFixture f;
  f.Profile("MASTER_KAI_O", 1);
  f.StartFight();
  Player_Controller& p = *f.player;
  p.p_Current_Power_Enegi = 600;
  // The damage multiplier is applied during a tick, so one must run at 600 energy before the cast.
  f.Ticks(1);
  ASSERT_EQ(p.player_Dame, 56 * 6);
  p.Skill_3();
  // The cast stores 56 * 6 = 336 and then pays 500. The remaining 100 energy cannot lower the
  // stored damage.
  EXPECT_EQ(p.player_Skill_3_Dame_Wish_Kaio_Ki, 56 * 6);
  EXPECT_EQ(p.p_Current_Power_Enegi, 100);
  EXPECT_TRUE(p.is_Skill_Cant_Be_Knock);
  EXPECT_EQ(f.audi->lastPlayed(), f.Clip(4));
  p.Skill_3_Add_Boom();
  ASSERT_NE(p.skill_3_Big_Boom_Object, nullptr);
  EXPECT_TRUE(p.skill_3_Big_Boom_Object->activeSelf());
  EXPECT_FLOAT_EQ(p.skill_3_Big_Boom_Object->position().y, f.playerObject->position().y + 2.5f);
  // Releases the lock left by Skill_3, so that the refusal of Skill_2 is down to energy: 100 is
  // short of 250.
  p.Check_Idle_Animation();
  p.Skill_2();  // 100 energy: refused
  EXPECT_FALSE(p.isSkill);
}

TEST(PlayerBlock, NeedsTenEnergyAndLastsWhileHeld) {
  PlayerFixture f;
  f.StartFight();
  Player_Controller& p = *f.player;
  p.p_Current_Power_Enegi = 9;
  p.Start_Defen_Player();
  EXPECT_FALSE(p.is_Player_Defe);
  p.p_Current_Power_Enegi = 10;
  p.Start_Defen_Player();
  EXPECT_TRUE(p.is_Player_Defe && p.isSkill);
  p.Check_Defen_Error();  // still held: stays
  EXPECT_TRUE(p.is_Player_Defe);
  p.End_Defen_Player();
  EXPECT_FALSE(p.is_Player_Defe || p.isSkill);
  // In a combo the block is refused.
  p.Attack_Combo_Player();
  p.Start_Defen_Player();
  EXPECT_FALSE(p.is_Player_Defe);
}

TEST(PlayerCharge, FillsAtPointEightPerFrameAndEndsAtFull) {
  PlayerFixture f;
  f.StartFight();
  Player_Controller& p = *f.player;
  p.Start_Saiyan_Power();
  ASSERT_TRUE(p.is_Player_Saiyan_Power);
  // The limit of 2000 frames stops the loop if charging ever stalls. At 0.8 a frame, 1063 frames
  // add about 850, so the fight opens with roughly 150 energy.
  int frames = 0;
  while (p.p_Current_Power_Enegi < 1000 && frames < 2000) f.Ticks(1), ++frames;
  EXPECT_NEAR(frames, 1063, 1);
  EXPECT_TRUE(p.is_Player_Saiyan_Power);
  // Reaching full does not end the charge in the same frame; the next tick notices it and clears
  // both flags.
  f.Ticks(1);
  EXPECT_FALSE(p.is_Player_Saiyan_Power || p.isSkill);
  EXPECT_EQ(p.p_Current_Power_Enegi, 1000);
  p.Start_Saiyan_Power();  // full: refused
  EXPECT_FALSE(p.is_Player_Saiyan_Power);
}

TEST(PlayerCharge, FastChargeNeverPassesFullAndReleaseStops) {
  PlayerFixture f;
  PlayerFixture::SetTotals(56, 2575, 0, 300);  // 1.2 + 0.8 = 2 per frame
  f.StartFight();
  Player_Controller& p = *f.player;
  p.p_Current_Power_Enegi = 995;
  p.Start_Saiyan_Power();
  // At 2 a frame, 995 goes to 997, then 999, then is capped at 1000 instead of reaching 1001.
  f.Ticks(3);
  EXPECT_EQ(p.p_Current_Power_Enegi, 1000);
  f.Ticks(1);
  EXPECT_FALSE(p.is_Player_Saiyan_Power);
  p.p_Current_Power_Enegi = 400;
  p.Start_Saiyan_Power();
  // Five frames at 2 take 400 to 410; after the release, five more frames must add nothing.
  f.Ticks(5);
  p.End_Saiyan_Power();
  EXPECT_EQ(p.p_Current_Power_Enegi, 410);
  f.Ticks(5);
  EXPECT_EQ(p.p_Current_Power_Enegi, 410);
}

// Held down, the charge ends by itself at full energy whichever Kaio Ki tier that reaches,
// also the latched God tier, whose drain takes a point every frame.
TEST(PlayerCharge, EndsByItselfAtFullInEveryTier) {
  struct Row {
    const char* what;
    std::vector<const char*> owned;
    // Expected score_Set_Line_Ani at full energy: 0 for no tier, 1 for Super, 2 for Master and 3
    // for God, which does not need Master to be owned.
    int tierAtFull;
  } rows[] = {
      {"no tier owned", {}, 0},
      {"Super", {"SUPER_KAI_O"}, 1},
      {"Master", {"SUPER_KAI_O", "MASTER_KAI_O"}, 2},
      {"God latched through Master", {"SUPER_KAI_O", "MASTER_KAI_O", "GOD_KAI_O"}, 3},
      {"God without Master", {"SUPER_KAI_O", "GOD_KAI_O"}, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A new fixture for each row starts from a fresh profile. SetTotals has to follow it, because
    // the constructor puts the default totals back.
    PlayerFixture f;
    PlayerFixture::SetTotals(56, 2575, 0, 300);  // 2 energy a frame
    for (const char* key : r.owned) f.Profile(key, 1);
    f.StartFight();
    Player_Controller& p = *f.player;
    p.p_Current_Power_Enegi = 490;  // in the Super tier where it is owned
    f.Ticks(1);
    p.Start_Saiyan_Power();
    ASSERT_TRUE(p.is_Player_Saiyan_Power);
    // (1000 - 490) / 2 = 255, so 257 ticks include the frame that notices full energy and one to
    // spare.
    f.Ticks(257);  // 255 frames to full, one more to notice it
    EXPECT_FALSE(p.is_Player_Saiyan_Power);
    EXPECT_FALSE(p.isSkill) << "still frozen in the charge";
    EXPECT_EQ(p.score_Set_Line_Ani, r.tierAtFull);
  }
}

TEST(PlayerMovement, PushedBackFromTheNearestFoeOnEitherSide) {
  PlayerFixture f;
  f.StartFight();
  GameObject* far = f.fx.scene().CreateObject("far");
  GameObject* near = f.fx.scene().CreateObject("near");
  far->SetPosition({20, 0, 0});
  near->SetPosition({5, 0, 0});
  // The far foe is listed first, so picking the first entry instead of the nearest would fail.
  f.battle->foes = {far, near};
  // Both starts end at 4, one unit left of the foe at 5. From 5.6 the fighter is already past the
  // foe and is put back across it, with its height unchanged.
  for (float x : {4.5f, 5.6f}) {
    f.playerObject->SetPosition({x, 0.25f, 0});
    f.Ticks(1);
    EXPECT_EQ(f.player->boss_Object, near);
    EXPECT_FLOAT_EQ(f.playerObject->position().x, 4) << x;
    EXPECT_FLOAT_EQ(f.playerObject->position().y, 0.25f) << x;
  }
  // A foe that is gone is no target, and an empty list keeps the last one.
  f.battle->foes.clear();
  f.Ticks(1);
  EXPECT_EQ(f.player->boss_Object, near);
}

TEST(PlayerMovement, RunParameterFollowsTheStick) {
  PlayerFixture f;
  f.StartFight();
  Player_Controller& p = *f.player;
  f.fx.engine().input().SetAxes(InputMap::Source::Keyboard, -1, 0.2f);
  f.Ticks(1);
  // A full push to the left reads as 1 here because the size is kept without its sign;
  // player_Pos_horizontal_B keeps the -1.
  EXPECT_FLOAT_EQ(p.horizontal_Value, 1);
  EXPECT_FLOAT_EQ(p.vertical_Value, 0.2f);
  EXPECT_FLOAT_EQ(p.player_Pos_horizontal_B, -1);
  EXPECT_NEAR(f.playerObject->position().y, 0.2f * 12 / 60, 1e-5);
  f.fx.engine().input().SetAxes(InputMap::Source::Keyboard, 0.1f, 0.5f);
  f.Ticks(1);
  EXPECT_FLOAT_EQ(p.player_Pos_horizontal_A, 0.1f);
}

}  // namespace
