#include "fighters/enemies/Monter_Controller.h"

#include <gtest/gtest.h>

#include "animation/Animator.h"
#include "foes/FoeFixture.h"
#include "physics/Rigidbody2D.h"
#include "render/ShapeRenderer.h"
#include "services/Settings.h"

namespace {

// Reset lengths: engage 6 s, pause 2 s, retreat 1 s, attack range 1.25, attack wait 3 s.
void ScriptReset() { Random::ScriptFloats({6, 2, 1, 1.25f, 3}); }

struct EnemyTest : ::testing::Test {
  FoeFixture f;
  // The x given here is also the distance to the player, who stands at 0. The factor 1.0 keeps the
  // health at the plain level value.
  Monter_Controller* Load(const char* templ, float x) {
    GameObject* o = f.Spawn(templ, x);
    auto* m = o->GetComponent<Monter_Controller>();
    // Must come before the load, which draws all five numbers while resetting the enemy.
    ScriptReset();
    m->Load_Ablity_Enemy(f.battleObject, f.player, "Enemy_1", 1.0f);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    return m;
  }
  static void PlaceAt(Monter_Controller* m, float x) { m->gameObject->SetPosition({x, 0, 0}); }
  static float X(Monter_Controller* m) { return m->gameObject->position().x; }
};

TEST_F(EnemyTest, LoadLinksTheBattleAndBuildsBothBallPools) {
  Monter_Controller* m = Load("Enemy_A01", 15);
  EXPECT_EQ(m->game_Controll, f.battle);
  EXPECT_EQ(m->player_Code, f.target);
  // The sizes come from the template's two pool counts, one pool for each skill.
  EXPECT_EQ(m->E_ball_1_Object.size(), 3u);
  EXPECT_EQ(m->E_ball_2_Object.size(), 2u);
  for (GameObject* b : m->E_ball_1_Object) EXPECT_FALSE(b->activeSelf());
  // Level 1 with factor 1 gives 2 * 50 * 1 + 2 * 50 = 200.
  EXPECT_EQ(m->current_Health_Enemy, 200);
  // The fourth scripted number, which the range tests below use as the edge of attack range.
  EXPECT_FLOAT_EQ(m->distance_Attack, 1.25f);
  ASSERT_FALSE(m->enemy_SpriteRen.empty());
  for (auto* r : m->enemy_SpriteRen) EXPECT_EQ(r->sortingLayer, "Enemy_1");
}

// Where the enemy stands decides what it rolls: attack range includes its edge, mid range
// includes 10, and an enemy left of the player is always in attack range.
TEST_F(EnemyTest, RangeBoundariesPickTheRoll) {
  struct Row {
    const char* name;
    float d;
    // Read in drawing order. For the first row, 5 chooses a normal attack, 2 picks the second one
    // and 3 is the wait after it; for mid range, 1 picks Skill_1_1 and 3 is its wait.
    std::initializer_list<float> draws;
    const char* trigger;
  } rows[] = {
      {"attack range edge", 1.25f, {5, 2, 3}, "E_At_2"},
      {"left of the player", -3.0f, {9, 4, 3}, "E_At_4"},
      {"mid range edge", 10.0f, {1, 3}, "E_Skill_1_1"},
      {"just past mid range", 10.01f, {4}, "E_Flash"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Monter_Controller* m = Load("Enemy_A01", r.d);
    Random::ScriptFloats(r.draws);
    m->Update();
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    EXPECT_TRUE(m->e_Ani->IsTriggerSet(r.trigger));
    EXPECT_FLOAT_EQ(X(m), r.d);  // a roll that starts a move never walks
    // Each row loads its own enemy, so the previous one is removed first.
    Destroy(m->gameObject);
  }
}

TEST_F(EnemyTest, FreshEnemyStandsAndRollsEveryFrameUntilASkillStarts) {
  Monter_Controller* m = Load("Enemy_A01", 8);
  // These rolls lie in the 5 to 10 part that starts nothing, so the enemy stays put and must draw
  // again on the next update.
  for (int roll : {7, 9, 5}) {
    Random::ScriptInts({roll});
    m->Update();
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    EXPECT_EQ(m->random_Set_Skill, roll);
    EXPECT_EQ(m->e_Ani->GetInteger("E_Run"), 1);
    EXPECT_FLOAT_EQ(X(m), 8.0f);
    EXPECT_FALSE(m->is_Enemy_Skill);
  }
  // A 3 starts Skill_3, which also makes the enemy uninterruptible; the 1.5 becomes its wait.
  Random::ScriptInts({3});
  Random::ScriptFloats({1.5f});
  m->Update();
  EXPECT_TRUE(m->is_Enemy_Skill);
  EXPECT_TRUE(m->is_Skill_Cant_Knock);
  EXPECT_FLOAT_EQ(m->time_Need_Skill, 1.5f);
  // Frozen while the skill plays: no draw, no step.
  m->Update();
  EXPECT_FLOAT_EQ(X(m), 8.0f);
  // After the skill, its wait is the walk before the next roll.
  m->End_Skill();
  m->Update();
  // The skill clock is now below 1.5, so mid range walks instead of rolling. E_Run is 0 while
  // walking and 1 while standing.
  EXPECT_LT(X(m), 8.0f);
  EXPECT_EQ(m->e_Ani->GetInteger("E_Run"), 0);
}

TEST_F(EnemyTest, PauseStartRollsOnlyAtCloseRangeIncludingThree) {
  Monter_Controller* m = Load("Enemy_A01", 3.0f);
  // Makes the pause due on the next update.
  m->time_Need_Wait_Run_Player = 0;
  Random::ScriptFloats({2, 1});  // pause length, then the retreat roll
  m->Update();
  EXPECT_TRUE(m->is_Wait_Run);
  EXPECT_TRUE(m->is_Run_Behide);
  EXPECT_FLOAT_EQ(m->speed, 8.0f);
  EXPECT_EQ(Random::ScriptedLeft(), 0u);

  // Just past 3 the enemy returns before the move roll, so only the pause length may be drawn.
  Monter_Controller* far = Load("Enemy_A01", 3.01f);
  far->time_Need_Wait_Run_Player = 0;
  Random::ScriptFloats({2});  // pause length only
  far->Update();
  EXPECT_TRUE(far->is_Wait_Run);
  EXPECT_FALSE(far->is_Run_Behide);
  EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

TEST_F(EnemyTest, PauseStartFlashLeavesTheSkillClockAlone) {
  Monter_Controller* m = Load("Enemy_A01", 2.0f);
  m->time_Need_Wait_Run_Player = 0;
  m->time_Skill = 0.7f;
  m->time_Need_Skill = 1.9f;
  // The first 2 is the pause length, the second the roll that picks the flash.
  Random::ScriptFloats({2, 2});
  m->Update();
  EXPECT_TRUE(m->e_Ani->IsTriggerSet("E_Flash"));
  EXPECT_TRUE(m->is_Enemy_Skill);
  // Odd starting values are used so that a reset or a new draw of either number would be noticed.
  EXPECT_FLOAT_EQ(m->time_Skill, 0.7f);
  EXPECT_FLOAT_EQ(m->time_Need_Skill, 1.9f);
}

TEST_F(EnemyTest, FlashJumpsAwayAtFourAndLandsInFrontBeyond) {
  Monter_Controller* m = Load("Enemy_A01", 4.0f);
  // One draw serves both jumps: the first adds 10 to 4, while the second starts beyond 4 and lands
  // at a fixed 1.3 from the player without drawing.
  Random::ScriptFloats({10});
  m->Add_Flash_Nomar();
  EXPECT_FLOAT_EQ(X(m), 14.0f);
  PlaceAt(m, 4.5f);
  m->Add_Flash_Nomar();
  EXPECT_FLOAT_EQ(X(m), 1.3f);
}

TEST_F(EnemyTest, EliteFarRangeRollRunsToFiveHundredOrdinaryToAThousand) {
  Monter_Controller* elite = Load("Enemy_C02", 20);
  ASSERT_TRUE(elite->is_Spect_Enemy);
  // The highest roll an elite can get. It is above 14, so neither teleport starts.
  Random::ScriptInts({500});
  elite->Update();
  EXPECT_LT(X(elite), 20.0f);  // no flash: it walks
  Random::ScriptInts({501});
  // The scripted source throws when a queued number lies outside the requested range, which is how
  // the upper limit is tested.
  EXPECT_THROW(elite->Update(), std::logic_error);  // 501 is outside the elite's roll
  // Empties the queue so that the rejected number cannot reach the next enemy.
  Random::ClearScript();

  Monter_Controller* plain = Load("Enemy_A01", 20);
  Random::ScriptInts({1000});
  EXPECT_NO_THROW(plain->Update());
  Random::ScriptInts({3});
  // The wait that goes with the flash strike, chosen by the roll of 3.
  Random::ScriptFloats({0.75f});
  plain->Update();
  EXPECT_TRUE(plain->e_Ani->IsTriggerSet("E_Flash_At"));
  EXPECT_FLOAT_EQ(plain->time_Need_Skill, 0.75f);
}

TEST_F(EnemyTest, BlockRollRunsOnEveryHitEvenWhileHurtAndABlockTakesNoHealth) {
  Monter_Controller* m = Load("Enemy_A01", 1);
  // Puts the enemy in its hurt state first, to show that being hurt does not prevent a block.
  m->Set_Hurt_Enemy();
  Random::ClearScript();
  Random::ScriptInts({1, 150});  // block, no critical
  m->Add_Dame(1);
  EXPECT_TRUE(m->is_Defen);
  EXPECT_TRUE(m->is_Enemy_Skill);
  EXPECT_EQ(m->current_Health_Enemy, 200);
  ASSERT_EQ(f.battle->numbers.size(), 1u);
  // The blocked punch still reports its full 100, although no health is lost; the kind 2 marks the
  // number differently from the hit itself, which was kind 1.
  EXPECT_EQ(f.battle->numbers[0].value, 100);
  EXPECT_EQ(f.battle->numbers[0].kind, 2);
  EXPECT_EQ(f.target->energy, std::vector<int>{5});
  EXPECT_EQ(f.battle->sparks, std::vector<int>{2});
  // While blocking there is no new block roll: only the critical roll is drawn.
  Random::ScriptInts({3});
  m->Add_Dame(2);
  EXPECT_EQ(Random::ScriptedLeft(), 0u);
  EXPECT_EQ(m->current_Health_Enemy, 200);
  EXPECT_EQ(f.battle->numbers.back().crit, 1);
  EXPECT_EQ(f.battle->numbers.back().value, 300);  // 2 * 100 * 1.5
}

// What a surviving enemy does after a landed hit, by kind and by the uninterruptible flag.
TEST_F(EnemyTest, ReactionsToLandedHits) {
  struct Row {
    const char* name;
    int kind;
    bool cantKnock;
    std::initializer_list<int> draws;  // block, critical, then what the reaction draws
    bool hurt, escaped, knockedBack;
    std::int32_t health;
  } rows[] = {
      {"punch, escape roll 1", 1, false, {2, 150, 1}, false, true, false, 100},
      {"punch, escape roll 2", 1, false, {2, 150, 2, 3}, true, false, false, 100},
      {"skill 1 never knocks back", 2, false, {2, 150, 1}, true, false, false, 50},
      {"skill 2", 3, false, {2, 150, 2}, true, false, true, 1800},
      {"punch during a skill 2", 1, true, {2, 150}, false, false, false, 100},
      {"skill 3 during a skill 2", 4, true, {2, 150}, false, false, true, 1100},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Monter_Controller* m = Load("Enemy_A01", 1);
    // Skill 2 takes 2 * 100 = 200 and skill 3 takes 3 * 300 = 900, so these kinds need more health
    // for the enemy to survive and react.
    m->current_Health_Enemy = r.kind >= 3 ? 2000 : 200;
    m->is_Skill_Cant_Knock = r.cantKnock;
    // The numbers are queued one by one and drawn in the same order.
    for (int v : r.draws) Random::ScriptInts({v});
    m->Add_Dame(r.kind);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    EXPECT_EQ(m->isEnemy_Hurt, r.hurt);
    EXPECT_EQ(m->e_Ani->IsTriggerSet("E_Flash"), r.escaped);
    // The player stands to the left, so a knockback is a speed to the right.
    EXPECT_EQ(m->e_Rb->velocity().x > 0, r.knockedBack);
    EXPECT_EQ(m->current_Health_Enemy, r.health);
    Destroy(m->gameObject);
  }
}

TEST_F(EnemyTest, HitsAfterTheBattleIsDecidedOrAfterDeathAreDropped) {
  Monter_Controller* m = Load("Enemy_A01", 1);
  f.battle->halted = true;
  m->Add_Dame(1);
  f.battle->halted = false;
  // The halt is lifted first, so the second blow is dropped because of the death flag alone.
  m->isEnemy_Death = true;
  m->Add_Dame(4);
  // One check covers both blows, since either would have lowered the health.
  EXPECT_EQ(m->current_Health_Enemy, 200);
  EXPECT_TRUE(f.battle->numbers.empty());
}

TEST_F(EnemyTest, ExactlyZeroKillsAndARevivedEliteGetsTripleTheNewLevelsHealth) {
  Monter_Controller* m = Load("Enemy_C02", 1);
  EXPECT_EQ(m->current_Health_Enemy, 600);
  m->current_Health_Enemy = 900;  // a normal skill 3: 3.0 * 300
  // No block and no critical, so the blow takes exactly 900. No reaction draw is queued because a
  // killing blow does not reach React.
  Random::ScriptInts({2, 150});
  m->Add_Dame(4);
  EXPECT_EQ(m->current_Health_Enemy, 0);
  EXPECT_TRUE(m->isEnemy_Death);
  EXPECT_EQ(f.battle->loot, 1);
  EXPECT_TRUE(m->e_Ani->IsTriggerSet("E_Death"));
  EXPECT_FALSE(m->isEnemy_Hurt);

  // The level changes while the enemy is dead, to show that the revival reads it again.
  f.battle->level = 15;
  m->End_Death_Enemy_2();
  EXPECT_FLOAT_EQ(X(m), 100.0f);
  // The revival goes through Awake_Enemy and needs the same five draws as a load.
  ScriptReset();
  m->End_Reset_Death_To_Awaken_Enemy();
  EXPECT_FALSE(m->isEnemy_Death);
  EXPECT_EQ(m->start_Health_Enemy, 2400);
  // Level 15 gives 3 * 50 * 16 = 2400, and the elite flag triples it.
  EXPECT_EQ(m->current_Health_Enemy, 7200);
  ASSERT_EQ(f.battle->returned.size(), 1u);
  EXPECT_EQ(f.battle->returned[0], (Vec3{100, 100, 0}));
  EXPECT_FALSE(m->gameObject->activeSelf());
}

TEST_F(EnemyTest, FlashStrikeHitsThePlayerForTwiceTheEnemyDamage) {
  Monter_Controller* m = Load("Enemy_A01", 12);
  m->Add_Flash_Attack_1();
  // The strike lands at the scripted attack range of 1.25 from the player.
  EXPECT_FLOAT_EQ(X(m), 1.25f);
  m->Add_Flash_Attack_2();
  ASSERT_EQ(f.target->blows.size(), 1u);
  EXPECT_EQ(f.target->blows[0].kind, 5);
  EXPECT_EQ(f.target->blows[0].dame, 34);
  EXPECT_EQ(f.target->blows[0].attacker, 2);
}

TEST_F(EnemyTest, SkillBallsFireInTurnFromInFrontOfTheEnemy) {
  Monter_Controller* m = Load("Enemy_A01", 6);
  for (int i = 0; i < 4; ++i) m->E_Skill_1_Active();
  EXPECT_EQ(m->E_score_Ball, 1);  // 3 balls: 0, 1, 2, 0, then 1 is next
  GameObject* ball = m->E_ball_1_Object[0];
  EXPECT_TRUE(ball->activeSelf());
  // The ball starts 0.6 in front of an enemy at 6, towards the player; skill 2 below starts a full
  // 1.0 ahead.
  EXPECT_EQ(ball->position(), (Vec3{5.4f, 0.6f, 0}));
  m->E_Skill_2_Active();
  // Ball 0 is used although skill 1 has already fired four times, so each pool keeps its own turn.
  EXPECT_EQ(m->E_ball_2_Object[0]->position(), (Vec3{5.0f, 0.6f, 0}));
}

// The charge glow keeps its chapter's hue in the standard palette and turns cyan, alpha kept, in
// the colour-blind one: the chapter 1 orange-yellow sits too near the fighter's yellow and red.
TEST_F(EnemyTest, TheChargeGlowTakesThePalette) {
  const Color chapterGlow{1, 0xc1 / 255.0f, 0x66 / 255.0f, 0x55 / 255.0f};
  const Color cyan{0x33 / 255.0f, 0xf0 / 255.0f, 1, 0x55 / 255.0f};
  for (const auto& [palette, want] :
       {std::pair{Settings::Palette::Standard, chapterGlow}, std::pair{Settings::Palette::ColourBlind, cyan}}) {
    Settings s;
    s.palette = palette;
    // Has to be set before the load, as the glow takes its colour while the enemy is being built.
    Settings::SetCurrent(s);
    Monter_Controller* m = Load("Enemy_A01", 15);
    // The settings are global, so the defaults are restored at once, before any check can end the
    // test early.
    Settings::SetCurrent(Settings{});
    GameObject* glow = m->gameObject->FindDescendant("Fx_Charge");
    ASSERT_NE(glow, nullptr);
    const Color fill = glow->GetComponent<ShapeRenderer>()->shape.fill;
    const Color outline = glow->GetComponent<ShapeRenderer>()->shape.outline;
    EXPECT_NEAR(fill.r, want.r, 1e-3f);
    EXPECT_NEAR(fill.g, want.g, 1e-3f);
    EXPECT_NEAR(fill.b, want.b, 1e-3f);
    EXPECT_NEAR(fill.a, want.a, 1e-3f);
    EXPECT_NEAR(outline.g, want.g, 1e-3f);
    EXPECT_NEAR(outline.a, 0xaa / 255.0f, 1e-3f) << "the rim keeps its own alpha";
  }
}

}  // namespace
