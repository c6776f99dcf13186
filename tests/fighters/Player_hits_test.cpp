// Hits the fighter takes: critical and dodge rolls, blocks, super armour, hurt, death.
#include <gtest/gtest.h>

#include "fighters/PlayerFixture.h"
#include "physics/Collider2D.h"

namespace {

using Number = PlayerBattleStandIn::Number;

// Rolls: the foe's critical draw (1 is critical) and the dodge draw (0..200).
constexpr int kNoCrit = 5, kCrit = 1, kNoDodge = 200;

// A new fixture is built for every test, so health starts at 2575 and no popup, sound or hurt
// state carries over. The reference p is bound from f.player, which is why f has to be declared
// before it.
class PlayerHits : public ::testing::Test {
 protected:
  void SetUp() override {
    f.StartFight();
    // 150 energy is enough to pay for a blocked hit (5 for kind 1, 20 for kind 3) without breaking
    // the block, so tests about a broken block lower it themselves.
    p.p_Current_Power_Enegi = 150;
  }
  // Scripts the two draws in the order the fighter consumes them, critical first and dodge second,
  // then lands a hit from attacker code 2. The defaults give a plain hit that connects. A hit that
  // returns before rolling leaves both draws in the script.
  void Hit(int kind, int dame, int crit = kNoCrit, int dodge = kNoDodge) {
    Random::ScriptInts({crit, dodge});
    p.Add_Dame_Player_Hit_Dame(kind, dame, 2);
  }
  PlayerFixture f;
  Player_Controller& p = *f.player;
};

TEST_F(PlayerHits, BasicHitPlainAndCritical) {
  Hit(1, 100);
  // 2575 - 100 = 2475; the critical below doubles the same 100 to 200, giving 2275. A kind 1 hit
  // takes health but sets no hurt flag and no velocity.
  EXPECT_EQ(p.current_Player_Health, 2475);
  ASSERT_EQ(f.battle->numbers.size(), 1u);
  EXPECT_EQ(f.battle->numbers[0].value, 100);
  EXPECT_FALSE(f.battle->numbers[0].critical);
  EXPECT_EQ(f.battle->numbers[0].kind, 1);
  EXPECT_EQ(f.battle->sparks, std::vector<int>{1});
  EXPECT_EQ(f.hurtAudi->lastPlayed(), f.Clip(14));
  EXPECT_FALSE(p.is_Player_Hurt);
  EXPECT_FLOAT_EQ(f.body->velocity().x, 0);

  Hit(1, 100, kCrit);
  EXPECT_EQ(p.current_Player_Health, 2275);
  EXPECT_EQ(f.battle->numbers[1].value, 200);
  EXPECT_TRUE(f.battle->numbers[1].critical);
  EXPECT_EQ(f.hpText->text(), "2,275");
}

// The dodge test includes equality: with a 0 % chance a roll of 0 still dodges, while a roll of 1
// is a hit. A dodge shows popup kind 3 and plays the dash sound in place of any damage.
TEST_F(PlayerHits, DodgeRollOfZeroDodgesEvenAtZeroPercent) {
  Hit(1, 100, kNoCrit, 0);
  EXPECT_EQ(p.current_Player_Health, 2575);
  ASSERT_EQ(f.battle->numbers.size(), 1u);
  EXPECT_EQ(f.battle->numbers[0].kind, 3);
  EXPECT_EQ(f.dashAudi->lastPlayed(), f.Clip(10));
  EXPECT_EQ(p.score_Dodge_Effect, 1);
  Hit(1, 100, kNoCrit, 1);  // 1 > 0 %: a hit
  EXPECT_EQ(p.current_Player_Health, 2475);
  EXPECT_FALSE(p.is_Dodge_Effect_Active);
}

// Kinds 3, 4 and 5 set the hurt flag and push the fighter towards negative x, with a speed that
// depends on the kind. The hurt counter steps after each blow and wraps after 2, so four blows
// from 0 read 1, 2, 0, 1.
TEST_F(PlayerHits, HeavyHitHurtsKnocksBackAndCyclesTheHurtAnimations) {
  struct Row {
    int kind;
    float knock;
  };
  const Row rows[] = {{3, 7}, {4, 2.5f}, {5, 20}, {3, 7}};
  const int nextHurt[] = {1, 2, 0, 1};
  for (int i = 0; i < 4; ++i) {
    Hit(rows[i].kind, 10);
    EXPECT_TRUE(p.is_Player_Hurt) << i;
    EXPECT_FLOAT_EQ(f.body->velocity().x, -rows[i].knock) << i;
    EXPECT_EQ(p.p_Hurt_Ani_Score, nextHurt[i]) << i;
    // Ends the reaction by hand, so the next pass proves that its own blow raised the flag again.
    p.Check_Idle_Animation();
    EXPECT_FALSE(p.is_Player_Hurt);
  }
}

TEST_F(PlayerHits, BlockPaysEnergyAndBreaksWhenItCannot) {
  // Skill-2 hit (cost 20) on 15 energy: the block breaks but still absorbs the hit.
  p.p_Current_Power_Enegi = 15;
  p.Start_Defen_Player();
  Hit(3, 220);
  // 15 energy cannot cover the cost of 20, so the guard drops and the fighter is hurt and pushed
  // back. The 15 is not spent, and the 220 damage never reaches health.
  EXPECT_FALSE(p.is_Player_Defe);
  EXPECT_EQ(p.current_Player_Health, 2575);
  EXPECT_EQ(p.p_Current_Power_Enegi, 15);
  EXPECT_EQ(f.battle->numbers.back().kind, 2);
  EXPECT_EQ(f.battle->sparks.back(), 2);
  EXPECT_EQ(f.hurtAudi->lastPlayed(), f.Clip(13));
  EXPECT_TRUE(p.is_Player_Hurt);
  EXPECT_FLOAT_EQ(f.body->velocity().x, -7);

  // A basic hit (cost 5) on exactly 5 holds the block at 0; the next one breaks it.
  p.Check_Idle_Animation();
  // The block is raised at 10 and the energy cut to 5 only afterwards, so the hit finds exactly
  // its own cost. Paying down to 0 keeps the guard up; the second hit finds 0 < 5 and breaks it,
  // still without touching health.
  p.p_Current_Power_Enegi = 10;
  p.Start_Defen_Player();
  p.p_Current_Power_Enegi = 5;
  Hit(1, 100);
  EXPECT_TRUE(p.is_Player_Defe);
  EXPECT_EQ(p.p_Current_Power_Enegi, 0);
  Hit(1, 100);
  EXPECT_FALSE(p.is_Player_Defe);
  EXPECT_EQ(p.current_Player_Health, 2575);
}

// Block and dodge are both resolved for one heavy hit. The block costs 150 - 20 = 130 and supplies
// the single popup, the dodge counter still steps, and neither the dash sound nor the knock-back
// follows.
TEST_F(PlayerHits, DodgedHeavyHitWhileBlockingStillPaysTheBlock) {
  p.Start_Defen_Player();
  Hit(3, 220, kNoCrit, 0);
  EXPECT_EQ(p.score_Dodge_Effect, 1);
  EXPECT_EQ(f.dashAudi->playCount(), 0);
  ASSERT_EQ(f.battle->numbers.size(), 1u);
  EXPECT_EQ(f.battle->numbers[0].kind, 2);  // the block popup only
  EXPECT_EQ(p.p_Current_Power_Enegi, 130);
  EXPECT_FLOAT_EQ(f.body->velocity().x, 0);  // dodged: no knock-back
  EXPECT_EQ(p.current_Player_Health, 2575);
}

TEST_F(PlayerHits, SuperArmourTakesHealthWithoutHurt) {
  // Skill_2 costs 250 energy, so the starting 150 would not pay for it.
  p.p_Current_Power_Enegi = 300;
  p.Skill_2();
  // Sampled after the cast, so the comparison covers only what the hit itself plays.
  const auto hurtSounds = f.hurtAudi->playCount();
  Hit(4, 120);
  // 2575 - 120 = 2455: the armour removes the reaction, not the damage. The hurt counter stays at
  // 0, so an armoured blow does not advance the animation cycle either.
  EXPECT_EQ(p.current_Player_Health, 2455);
  EXPECT_FALSE(p.is_Player_Hurt);
  EXPECT_FLOAT_EQ(f.body->velocity().x, 0);
  EXPECT_EQ(p.p_Hurt_Ani_Score, 0);
  EXPECT_EQ(f.hurtAudi->playCount(), hurtSounds);
}

// The battle's shake, flash and buzz come with the blows that knock the fighter back, and only
// with those.
TEST_F(PlayerHits, OnlyAKnockBackAsksForTheHeavyBlowFeedback) {
  Hit(1, 10);
  Hit(2, 10);
  EXPECT_EQ(f.battle->heavyHits, 0) << "light blows";
  Hit(3, 10, kNoCrit, 0);
  EXPECT_EQ(f.battle->heavyHits, 0) << "a dodged heavy blow";
  Hit(3, 10);
  EXPECT_EQ(f.battle->heavyHits, 1);
  // Clears the hurt left by the kind 3 blow, so the skill is cast from idle and the next hit meets
  // super armour.
  p.Check_Idle_Animation();
  p.p_Current_Power_Enegi = 300;
  p.Skill_2();
  Hit(4, 10);
  EXPECT_EQ(f.battle->heavyHits, 1) << "super armour is not knocked back";
}

// The dodge saves the health but not the charge: a kind 5 blow clears both the charge flag and the
// busy flag isSkill before any damage would count.
TEST_F(PlayerHits, HeavyHitEndsTheChargeEvenWhenDodged) {
  p.Start_Saiyan_Power();
  Hit(5, 40, kNoCrit, 0);
  EXPECT_FALSE(p.is_Player_Saiyan_Power);
  EXPECT_FALSE(p.isSkill);
  EXPECT_EQ(p.current_Player_Health, 2575);
}

// Death starts at zero, not below it: 100 - 100 = 0 is already fatal. From then on lostWin is set,
// and further hits change nothing.
TEST_F(PlayerHits, HitToExactlyZeroStartsDeathAndLaterHitsAreIgnored) {
  p.current_Player_Health = 100;
  Hit(1, 100);
  EXPECT_EQ(p.current_Player_Health, 0);
  EXPECT_EQ(f.hpText->text(), "0");
  EXPECT_TRUE(p.is_Player_Death);
  EXPECT_TRUE(f.battle->lostWin);
  EXPECT_EQ(f.audi->lastPlayed(), f.Clip(9));
  const auto shown = f.battle->numbers.size();
  Hit(1, 100);
  EXPECT_EQ(f.battle->numbers.size(), shown);
  EXPECT_EQ(Random::ScriptedLeft(), 2u);  // not even rolled

  // The result is reported here, not when health runs out: checkWins becomes 1 with winGame false,
  // and the body is moved up to y = 200.
  p.End_Death_Player();
  EXPECT_FALSE(f.battle->winGame);
  EXPECT_EQ(f.battle->checkWins, 1);
  EXPECT_FLOAT_EQ(f.playerObject->position().y, 200);
  // The ignored hit left its two draws scripted; without this they would be handed to whatever
  // rolls next.
  Random::ClearScript();
}

TEST_F(PlayerHits, HurtboxTurnsFoeTagsIntoHits) {
  GameObject* box = f.fx.scene().CreateObject("hurtbox", f.playerObject);
  auto* hurtbox = box->AddComponent<Player_Collider>();
  // Awake is called by hand because the trigger callback is invoked directly below, with no tick
  // in between to start the component.
  hurtbox->Awake();
  GameObject* attack = f.fx.scene().CreateObject("attack");
  auto* collider = attack->AddComponent<Collider2D>();
  struct Row {
    const char* tag;
    int damage;
    bool hurts;
  };
  // Enemy 100, boss 300 with skill factors 1.5 and 2.
  const Row rows[] = {{"Boss_At_1", 300, false},    {"Boss_Skill_1", 210, false}, {"Boss_Skill_2", 450, true},
                      {"Boss_Skill_3", 600, true},  {"Enemy_At_1", 100, false},   {"Enemy_Skill_1", 70, false},
                      {"Enemy_Skill_2", 220, true}, {"Enemy_Skill_3", 120, true}, {"Wall", 0, false}};
  for (const Row& r : rows) {
    // Health and the hurt flag are reset for every row, so 5000 minus the remaining health is the
    // damage of that tag alone. Boss_Skill_2, for example, leaves 5000 - 450 = 4550. The unmatched
    // Wall tag must leave both untouched.
    p.current_Player_Health = 5000;
    p.Check_Idle_Animation();
    attack->tag = r.tag;
    Random::ScriptInts({2, kNoDodge});
    hurtbox->OnTriggerEnter2D(*collider);
    EXPECT_EQ(p.current_Player_Health, 5000 - r.damage) << r.tag;
    EXPECT_EQ(p.is_Player_Hurt, r.hurts) << r.tag;
  }
  Random::ClearScript();
}

}  // namespace
