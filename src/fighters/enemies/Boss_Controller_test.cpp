#include "fighters/enemies/Boss_Controller.h"

#include <gtest/gtest.h>

#include "animation/Animator.h"
#include "core/Time.h"
#include "fighters/enemies/Boss_Skill_3.h"
#include "foes/FoeFixture.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace {

// The mode is a static that outlives a test, so it is set to story mode on the way in and put back
// on the way out; otherwise the arena test would change the health in those after it.
struct BossTest : ::testing::Test {
  FoeFixture f;
  Slider* bar = nullptr;
  Text* text = nullptr;
  BossTest() {
    GameObject* ui = f.fx.scene().CreateObject("boss_Hp_Slider_Sli");
    bar = ui->AddComponent<Slider>();
    text = ui->AddComponent<Text>();
    Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
  }
  ~BossTest() override { Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1; }
  Boss_Controller* Load(float x, const char* templ = "Boss_01") {
    GameObject* o = f.Spawn(templ, x);
    auto* b = o->GetComponent<Boss_Controller>();
    b->x_Health_Main_Boss = 1;  // the reference factor: story level 1 is then 2119, arena 1 2694
    // One number for each draw made while loading, in order. The check after the call fails if
    // loading draws fewer.
    Random::ScriptFloats({5, 0.8f, 0.8f, 1.3f, 1.5f});
    b->Load_Ablity_Enemy(f.battleObject, f.player, bar, text);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    return b;
  }
  static void Frames(Boss_Controller* b, int n) {
    // Calls Update directly, so only the boss moves on; the engine does not tick.
    for (int i = 0; i < n; ++i) b->Update();
  }
};

TEST_F(BossTest, LoadSetsHealthBarAndHandsItsSkillFactorsToTheBattle) {
  Boss_Controller* b = Load(18);
  EXPECT_EQ(b->current_Health_Enemy, 2119);
  EXPECT_FLOAT_EQ(bar->maxValue, 2119);
  EXPECT_FLOAT_EQ(bar->value, 0);
  EXPECT_EQ(text->text(), "0");
  EXPECT_FLOAT_EQ(f.battle->skill2, b->skill_2_PhanTram_Damage);
  EXPECT_FLOAT_EQ(f.battle->skill3, b->skill_3_PhanTram_Damage);
  ASSERT_NE(b->E_ball_3_Object, nullptr);
  EXPECT_FALSE(b->E_ball_3_Object->activeSelf());
  EXPECT_EQ(b->E_ball_2_Object.size(), 2u);
}

TEST_F(BossTest, ArenaHealthUsesTheArenaRule) {
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = 3;
  Boss_Controller* b = Load(8);
  EXPECT_EQ(b->start_Health_Enemy, 2694);
  // Mode 3 is neither 1 nor 2, so loading must hold back the idle cue.
  EXPECT_FALSE(b->e_Ani->IsTriggerSet("B_Idle"));  // the arena intro runs instead
}

// Blows during the first half second lower the bar, but the fight starts at full health; the
// bar fills even while the battle stands still.
TEST_F(BossTest, BarFillResetsHealthAtItsEndEvenWhileHalted) {
  Boss_Controller* b = Load(18);
  Random::ScriptInts({2, 150, 2});  // no block, no critical, no escape
  b->Add_Dame(1);
  // The plain punch takes 100: 2119 - 100 = 2019.
  EXPECT_EQ(b->current_Health_Enemy, 2019);
  EXPECT_FLOAT_EQ(bar->value, 2019);
  EXPECT_EQ(text->text(), "2,019");
  f.battle->halted = true;
  Frames(b, 15);  // a quarter second: half full
  // Fifteen frames of 1/60 s at double speed give f = 0.5. The margin of 2 percent, about 42
  // points, absorbs a frame more or less.
  EXPECT_NEAR(bar->value, 2119 * 0.5f, 2119 * 0.02f);
  EXPECT_FALSE(b->is_Slider_Set_Full_Health);
  // Thirty frames would fill the bar exactly; the one to spare covers rounding in the summed frame
  // times.
  Frames(b, 16);
  EXPECT_TRUE(b->is_Slider_Set_Full_Health);
  EXPECT_EQ(b->current_Health_Enemy, 2119);
  EXPECT_FLOAT_EQ(bar->value, 2119);
  EXPECT_EQ(text->text(), "2,119");
  Frames(b, 5);  // once full, the bar follows the health only
  EXPECT_FLOAT_EQ(bar->value, 2119);
}

// While it fills, the bar's text shows its value rounded to the nearest whole number, halves
// away from zero, as the thousands format does.
TEST_F(BossTest, BarTextRoundsTheFillingValue) {
  Boss_Controller* b = Load(18);
  f.battle->halted = true;
  // An odd total is set after loading so that half of it ends in .5, the case in which the
  // direction of rounding shows.
  b->start_Health_Enemy = 10333;
  const float dt = Time::deltaTime;
  Time::deltaTime = 0.25f;  // one step fills half the bar: 5166.5
  b->Update();
  // The frame time is shared by all tests, so it is put back before the checks.
  Time::deltaTime = dt;
  EXPECT_FLOAT_EQ(bar->value, 5166.5f);
  EXPECT_EQ(text->text(), "5,167");
}

// The draws are block, critical and then, for a punch, the escape roll. Skill 1 is given only two,
// since React rolls nothing for it; in the last two rows the third number is used up by the
// stagger.
TEST_F(BossTest, PunchesNeverStaggerOneInEightEscapesSkillsTwoAndThreeDo) {
  struct Row {
    const char* name;
    int kind;
    std::initializer_list<int> draws;
    bool hurt, escaped;
  } rows[] = {
      {"punch, escape roll 1", 1, {2, 150, 1}, false, true},
      {"punch, escape roll 8", 1, {2, 150, 8}, false, false},
      {"skill 1", 2, {2, 150}, false, false},
      {"skill 2", 3, {2, 150, 2}, true, false},
      {"skill 3", 4, {2, 150, 3}, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Boss_Controller* b = Load(2);
    for (int v : r.draws) Random::ScriptInts({v});
    b->Add_Dame(r.kind);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
    EXPECT_EQ(b->isEnemy_Hurt, r.hurt);
    EXPECT_EQ(b->e_Ani->IsTriggerSet("B_Flash"), r.escaped);
    EXPECT_FLOAT_EQ(bar->value, static_cast<float>(b->current_Health_Enemy));
    Destroy(b->gameObject);
    // The tick carries out the destruction, so the next row starts without the previous boss.
    f.fx.engine().Tick();
  }
}

TEST_F(BossTest, BlockRollIsOneInTenAndDoesNotStopTheBody) {
  Boss_Controller* b = Load(2);
  b->e_Rb->SetVelocity({-3, 0});
  // A 1 blocks, and the critical roll is still drawn. The hit is reported to the battle, but
  // health stays at 2119 and the speed at -3.
  Random::ScriptInts({1, 150});
  b->Add_Dame(2);
  EXPECT_TRUE(b->is_Defen);
  EXPECT_FLOAT_EQ(b->e_Rb->velocity().x, -3);
  EXPECT_EQ(b->current_Health_Enemy, 2119);
  EXPECT_EQ(f.battle->numbers.back().kind, 2);
  Random::ScriptInts({10, 150});
  b->is_Defen = false;
  EXPECT_NO_THROW(b->Add_Dame(2));
  Random::ScriptInts({11});
  b->is_Defen = false;
  EXPECT_THROW(b->Add_Dame(2), std::logic_error);  // the roll runs to 10 only
}

TEST_F(BossTest, FlashAtFourJumpsAwayAndChainsASkillWhenTheClockHasRunOut) {
  Boss_Controller* b = Load(4);
  b->time_Skill = 1;
  b->time_Need_Skill = 1;
  Random::ScriptFloats({12, 2, 3});  // jump, chain roll 2 (skill 3), its wait
  b->Add_Flash_Nomar();
  // Exactly 4 does not count as farther than 4, so the boss jumps: 4 + 12 = 16. The clock counts
  // as run out when it equals the time needed, so a skill follows.
  EXPECT_FLOAT_EQ(b->gameObject->position().x, 16.0f);
  EXPECT_TRUE(b->e_Ani->IsTriggerSet("B_Skill_3"));
  EXPECT_FALSE(b->is_Skill_Cant_Knock);
  EXPECT_FLOAT_EQ(b->time_Need_Skill, 3.0f);
  b->gameObject->SetPosition({4.2f, 0, 0});
  b->Add_Flash_Nomar();
  EXPECT_FLOAT_EQ(b->gameObject->position().x, 1.3f);
}

TEST_F(BossTest, FarRangeFlashesAreUninterruptible) {
  Boss_Controller* b = Load(20);
  // 19 is the last roll that flashes and 20, used below, the first that walks.
  Random::ScriptInts({19});
  b->Update();
  EXPECT_TRUE(b->e_Ani->IsTriggerSet("B_Flash"));
  EXPECT_TRUE(b->is_Skill_Cant_Knock);
  EXPECT_FLOAT_EQ(b->time_Need_Skill, 0.2f);
  Boss_Controller* walker = Load(20);
  Random::ScriptInts({20});
  walker->Update();
  EXPECT_LT(walker->gameObject->position().x, 20.0f);
  // The comma expression queues the number and calls Update inside one macro argument; the outer
  // brackets keep the macro from splitting it.
  EXPECT_THROW((Random::ScriptInts({351}), walker->Update()), std::logic_error);
}

TEST_F(BossTest, SkillThreeProjectileSlowsPastThePlayerAndRetiresAtItsTarget) {
  Boss_Controller* b = Load(10);
  b->E_Skill_3_Active();
  GameObject* p = b->E_ball_3_Object;
  auto* s3 = p->GetComponent<Boss_Skill_3>();
  ASSERT_TRUE(p->activeSelf());
  EXPECT_EQ(p->position(), (Vec3{8.8f, 1.1f, 0}));
  s3->Update();
  EXPECT_EQ(s3->speed, 16);
  EXPECT_EQ(s3->target_Object, (Vec3{-15, 0, 0}));
  // The slow-down includes its limit: at exactly 3.2 units the speed must already be 4.
  p->SetPosition({3.2f, 0, 0});  // exactly 3.2 from the player: crawls
  s3->Update();
  EXPECT_EQ(s3->speed, 4);
  // It runs on to 15 behind the player and retires there, parked far behind.
  int frames = 0;
  // The cap of 600 frames ends the loop should the projectile never retire. The lower bound of 60
  // rules out an early end: from 3.2 to -15 is 18.2 units, about 68 frames even at the full speed
  // of 16.
  while (p->activeSelf() && frames < 600) {
    s3->Update();
    ++frames;
  }
  EXPECT_FALSE(p->activeSelf());
  EXPECT_EQ(p->position(), (Vec3{-50, 100, 0}));
  EXPECT_GT(frames, 60);
}

TEST_F(BossTest, SkillThreeProjectileRetiresAtAWall) {
  Boss_Controller* b = Load(10);
  b->E_Skill_3_Active();
  GameObject* wall = f.fx.scene().CreateObject("Wall");
  wall->tag = "Wall";
  auto* wallArea = wall->AddComponent<Collider2D>();
  GameObject* other = f.fx.scene().CreateObject("Other");
  other->tag = "Player_Skill_1";
  auto* otherArea = other->AddComponent<Collider2D>();
  auto* s3 = b->E_ball_3_Object->GetComponent<Boss_Skill_3>();
  // The touch that must be ignored comes first; after the wall the projectile is off, and the
  // check would prove nothing.
  s3->OnTriggerEnter2D(*otherArea);
  EXPECT_TRUE(b->E_ball_3_Object->activeSelf());
  s3->OnTriggerEnter2D(*wallArea);
  EXPECT_FALSE(b->E_ball_3_Object->activeSelf());
}

TEST_F(BossTest, DeathHandsTheBossToTheBattleWhichDestroysItWithItsProjectiles) {
  Boss_Controller* b = Load(2);
  std::vector<ObjectHandle> balls;
  // Handles are taken before the death because the pointers are useless once the objects are gone,
  // whereas Resolve then returns null.
  for (GameObject* o : b->E_ball_1_Object) balls.push_back(o->handle());
  const ObjectHandle projectile = b->E_ball_3_Object->handle();
  // Exactly the 100 that a plain punch takes, so health reaches 0 with nothing to spare.
  b->current_Health_Enemy = 100;
  Random::ScriptInts({2, 150});
  b->Add_Dame(1);
  EXPECT_TRUE(b->isEnemy_Death);
  EXPECT_EQ(f.battle->bossLoot, 1);
  EXPECT_EQ(f.battle->removed, 1);
  EXPECT_TRUE(b->E_ball_1_Object.empty());
  // The later steps of the death are called by hand, in order. The tick after them carries out the
  // destruction, and only then can the handles be checked.
  b->End_Death_Enemy_2();
  b->End_Reset_Death_To_Awaken_Enemy();
  EXPECT_EQ(f.battle->bossDeaths, 1);
  f.fx.engine().Tick();
  for (ObjectHandle h : balls) EXPECT_EQ(f.fx.scene().Resolve(h), nullptr);
  EXPECT_EQ(f.fx.scene().Resolve(projectile), nullptr);
}

}  // namespace

namespace {

// Leaving the battle with the boss alive tears down the boss and its balls in whatever order the
// scene goes; nothing is destroyed twice.
TEST_F(BossTest, LeavingTheSceneWithTheBossAliveIsClean) {
  Load(5);
  f.fx.engine().Tick();
  EXPECT_NO_THROW(f.fx.engine().StartScene("Test"));
  // This tick stands outside the no-throw check, but GoogleTest reports an exception here as a
  // failure too.
  f.fx.engine().Tick();
}

}  // namespace
