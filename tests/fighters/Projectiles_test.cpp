// The energy balls and the big boom: paths, explosions and parking.
#include <gtest/gtest.h>

#include "fighters/PlayerFixture.h"
#include "physics/Collider2D.h"

namespace {

// The owner code gives the direction: 10 flies right, 5 flies left, and 7, which is neither, stays
// where it is. Sixty ticks are one second, so the distance equals the speed of 35.
TEST(EnergyBall, FliesItsOwnersWayAt35UnitsPerSecond) {
  PlayerFixture f;
  f.StartFight();
  Ball_1_Skill_Run* ball = f.player->ball_1_Con[0];
  GameObject* o = ball->gameObject;
  for (int owner : {10, 5, 7}) {
    ball->boss_Player_Ball_Skill = owner;
    o->SetPosition({0, 0, 0});
    ball->Add_Para_Ball(35, 0);
    o->SetActive(true);
    f.Ticks(60);
    const float expected = owner == 10 ? 35.0f : owner == 5 ? -35.0f : 0.0f;
    EXPECT_NEAR(o->position().x, expected, 1e-3) << owner;
  }
}

// An explosion shows as speed 0 on a ball that is still active; a wall also switches it off and
// moves it to x = 100. The owner decides which tags count, and is_Boss_Skill_2 makes a ball of
// owner 5 pass through Player_At_1 and Player_Skill_1.
TEST(EnergyBall, ExplodesOnTheOtherSideAndParksAtWalls) {
  PlayerFixture f;
  f.StartFight();
  Ball_1_Skill_Run* ball = f.player->ball_1_Con[0];
  GameObject* other = f.fx.scene().CreateObject("other");
  auto* collider = other->AddComponent<Collider2D>();
  struct Row {
    int owner;
    bool bossSkill2;
    const char* tag;
    bool explodes;
  };
  const Row rows[] = {
      {10, false, "Boss_Collider", true}, {10, false, "Boss_Skill_2", true},   {10, false, "Player_Skill_1", false},
      {10, false, "Enemy_At_1", false},   {5, false, "Player_Collider", true}, {5, false, "Player_At_1", true},
      {5, false, "Player_Skill_1", true}, {5, true, "Player_Skill_1", false},  {5, true, "Player_At_1", false},
      {5, true, "Player_Skill_2", true},  {5, true, "Player_Skill_3", true},   {5, false, "Enemy_Skill_1", false},
  };
  for (const Row& r : rows) {
    ball->boss_Player_Ball_Skill = r.owner;
    ball->is_Boss_Skill_2 = r.bossSkill2;
    // An exploded ball keeps speed 0, so without this the next row would look like an explosion
    // before anything touched it.
    ball->Add_Para_Ball(35, 0);
    ball->gameObject->SetActive(true);
    other->tag = r.tag;
    ball->OnTriggerEnter2D(*collider);
    EXPECT_EQ(ball->speed == 0, r.explodes) << r.owner << " " << r.tag;
    EXPECT_TRUE(ball->gameObject->activeSelf());  // an explosion plays where it happened
  }
  other->tag = "Wall";
  // Given speed again so that the final 0 can only come from the wall.
  ball->Add_Para_Ball(35, 0);
  ball->OnTriggerEnter2D(*collider);
  EXPECT_FALSE(ball->gameObject->activeSelf());
  EXPECT_FLOAT_EQ(ball->gameObject->position().x, 100);
  EXPECT_FLOAT_EQ(ball->speed, 0);
}

TEST(BigBoom, TwoLegsThenParksAndARecastJumpsToTheNewEnds) {
  PlayerFixture f;
  f.StartFight();
  Player_Controller& p = *f.player;
  f.playerObject->SetPosition({10, 0, 0});
  p.Skill_3_Add_Boom();
  GameObject* boom = p.skill_3_Big_Boom_Object;
  Player_Skill_3_Run* run = p.skill_3_Script_Controller;
  ASSERT_NE(run, nullptr);
  EXPECT_FLOAT_EQ(boom->position().x, 10);
  EXPECT_FLOAT_EQ(boom->position().y, 2.5f);
  // First leg: 7 right and 1.5 down is 7.16 units at 6 per second, just over a second.
  f.Ticks(60);
  EXPECT_EQ(run->score_Big_Boom_Run, 0);
  // 7.16 / 6 is 1.19 s, just under 72 ticks: the first 60 leave the boom on leg 0 and these 12
  // complete it.
  f.Ticks(12);
  EXPECT_EQ(run->score_Big_Boom_Run, 1);
  // Second leg: 18 units at 4 per second.
  f.Ticks(60);
  // One second at 4 per second takes it from x = 17 to about 21, while y sinks from 1 towards 0.
  EXPECT_GT(boom->position().x, 17);
  EXPECT_LT(boom->position().y, 1);

  // Recast mid second leg: jumps to the fighter and heads straight for the new second end.
  f.playerObject->SetPosition({12, 0, 0});
  // A recast moves the boom and recomputes the ends from the fighter, 12 + 25 = 37, but leaves the
  // leg counter at 1, so the first end is skipped.
  p.Skill_3_Add_Boom();
  EXPECT_FLOAT_EQ(boom->position().x, 12);
  EXPECT_EQ(run->score_Big_Boom_Run, 1);
  EXPECT_FLOAT_EQ(run->target_Objec_2.x, 37);
  // About 25 units at 4 per second take 6.3 s, so 7 s are enough to arrive and park. Parking puts
  // the counter back to 0, which lets the next cast fly both legs.
  f.Ticks(60 * 7);
  EXPECT_FALSE(boom->activeSelf());
  EXPECT_FLOAT_EQ(boom->position().x, 40);
  EXPECT_EQ(run->score_Big_Boom_Run, 0);

  // The first cast's path, from x = 10: (17, 1, 0) then (35, 0, 0).
  f.playerObject->SetPosition({10, 0, 0});
  p.Skill_3_Add_Boom();
  EXPECT_FLOAT_EQ(run->target_Objec_1.x, 17);
  EXPECT_FLOAT_EQ(run->target_Objec_1.y, 1);
  EXPECT_FLOAT_EQ(run->target_Objec_2.x, 35);
  float lastX = 0;
  bool parked = false;
  for (int i = 0; i < 60 * 8 && !parked; ++i) {
    // Read before the tick, because parking moves the boom to x = 40 and hides where the flight
    // ended. One tick covers 4 / 60 = 0.067 units, hence the tolerance of 0.07.
    lastX = boom->position().x;
    f.Ticks(1);
    parked = !boom->activeSelf();
  }
  EXPECT_TRUE(parked);
  EXPECT_NEAR(lastX, 35, 0.07);
}

}  // namespace
