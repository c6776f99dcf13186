/*
 * Runs small scenes through the engine and checks which trigger contacts each object hears about.
 * World places objects with a collider and, on request, a Rigidbody2D, while a HitLog on the
 * receiving side collects the tags of what touched it. Each test sets up its objects first, calls
 * FinishCreation, then lets time run and compares the logs.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "core/Time.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"

namespace {

struct HitLog : Component {
  std::vector<std::string> hits;
  bool destroyOther = false;
  void OnTriggerEnter2D(Collider2D& other) override {
    // The tag is copied before the other object is destroyed, so the log stays readable
    // afterwards.
    hits.push_back(other.gameObject->tag);
    if (destroyOther) Destroy(other.gameObject);
  }
};

struct World {
  EngineFixture fx;
  GameObject* Area(const char* name, const char* tag, Vec3 at, Vec2 size, bool body = false) {
    GameObject* o = fx.scene().CreateObject(name);
    o->tag = tag;
    o->transform.localPosition = at;
    // Without a Rigidbody2D the collider has a body of its own that follows the object, so such an
    // area has no velocity to set.
    if (body) o->AddComponent<Rigidbody2D>();
    auto* c = o->AddComponent<Collider2D>();
    c->size = size;
    return o;
  }
};

TEST(PhysicsTest, AMovingBodyEntersAnAreaOnceAndBothSidesHearIt) {
  World w;
  GameObject* fist = w.Area("Fist", "Player_At_1", {0, 0, 0}, {0.5f, 0.5f}, /*body=*/true);
  GameObject* enemy = w.Area("Enemy", "Enemy", {3, 0, 0}, {1, 2});
  auto* fistLog = fist->AddComponent<HitLog>();
  auto* enemyLog = enemy->AddComponent<HitLog>();
  w.fx.scene().FinishCreation();

  fist->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
  // At 6 units a second the fist's centre is at 1.5 and its right edge at 1.75, still short of the
  // enemy's left edge at 2.5.
  w.fx.engine().RunSeconds(0.25);
  EXPECT_TRUE(enemyLog->hits.empty());
  w.fx.engine().RunSeconds(0.5);  // passes through: one enter, however long it overlaps
  EXPECT_EQ(enemyLog->hits, (std::vector<std::string>{"Player_At_1"}));
  EXPECT_EQ(fistLog->hits, (std::vector<std::string>{"Enemy"}));
  // 0.75 s in all at 6 units a second gives 4.5, past the enemy's right edge at 3.5.
  EXPECT_NEAR(fist->position().x, 4.5f, 0.05f);  // the body moved its object
}

TEST(PhysicsTest, AnAreaSwitchedOnWhileOverlappingReportsOnceAndAgainAfterASwitchOff) {
  World w;
  GameObject* fighter = w.fx.scene().CreateObject("Fighter");
  GameObject* hitArea = w.Area("Hit_Area", "Player_At_1", {1, 0, 0}, {1, 1});
  hitArea->SetParent(fighter);
  hitArea->SetActive(false);
  GameObject* enemy = w.Area("Enemy", "Enemy", {1, 0, 0}, {1, 2}, /*body=*/true);
  auto* log = enemy->AddComponent<HitLog>();
  w.fx.scene().FinishCreation();

  w.fx.engine().RunTicks(5);
  EXPECT_TRUE(log->hits.empty());
  hitArea->SetActive(true);
  w.fx.engine().RunTicks(10);
  // Ten ticks of overlap count once, because only the beginning of a contact is queued.
  EXPECT_EQ(log->hits.size(), 1u);
  hitArea->SetActive(false);
  w.fx.engine().RunTicks(2);
  hitArea->SetActive(true);
  w.fx.engine().RunTicks(2);
  // Switching the area off ended the old contact, so switching it on again begins a new one.
  EXPECT_EQ(log->hits.size(), 2u);

  // Moving the parent carries the area (child colliders follow their object each step).
  hitArea->SetActive(false);
  // The area ends up at x = 21, far from the enemy at 1. Had its body stayed at the old place, a
  // third hit would arrive.
  fighter->transform.localPosition = {20, 0, 0};
  hitArea->SetActive(true);
  w.fx.engine().RunTicks(3);
  EXPECT_EQ(log->hits.size(), 2u);
}

// Bodies left at rest sleep; whatever brings two sleepers together must still be heard at once.
TEST(PhysicsTest, AreasAtRestLongEnoughToSleepStillReportWhatBringsThemTogether) {
  struct Case {
    const char* what;
    void (*act)(GameObject& area, GameObject& enemy);
  };
  const Case cases[] = {
      {"the area is switched on over the enemy",
       [](GameObject& area, GameObject&) {
         area.transform.localPosition = {0, 0, 0};
         area.SetActive(true);
       }},
      {"the area is put onto the enemy",
       [](GameObject& area, GameObject&) {
         area.transform.localPosition = {0, 0, 0};
       }},
      {"the area grows over the enemy",
       [](GameObject& area, GameObject&) {
         // A width of 1 scaled by 12 around x = -5 reaches from -11 to 1, over the enemy's -0.5 to
         // 0.5.
         area.transform.localScale = {12, 1, 1};
       }},
      {"the enemy is put onto the area",
       [](GameObject& area, GameObject& enemy) { enemy.transform.localPosition = area.transform.localPosition; }},
      {"the enemy walks into the area",
       [](GameObject&, GameObject& enemy) {
         // The facing edges are 4 units apart, so they meet after 0.2 s.
         enemy.GetComponent<Rigidbody2D>()->SetVelocity({-20, 0});
       }},
  };
  for (const Case& c : cases) {
    World w;
    GameObject* area = w.Area("Hit_Area", "Player_At_1", {-5, 0, 0}, {1, 1});
    GameObject* enemy = w.Area("Enemy", "Enemy", {0, 0, 0}, {1, 1}, /*body=*/true);
    auto* log = enemy->AddComponent<HitLog>();
    w.fx.scene().FinishCreation();
    // Only the first case starts with the area off; the others need it on, so that it can fall
    // asleep in the world.
    if (c.act == cases[0].act) area->SetActive(false);
    w.fx.engine().RunSeconds(2);  // well past the time a body at rest takes to fall asleep
    ASSERT_TRUE(log->hits.empty()) << c.what;
    c.act(*area, *enemy);
    w.fx.engine().RunTicks(20);
    EXPECT_EQ(log->hits, (std::vector<std::string>{"Player_At_1"})) << c.what;
  }
}

TEST(PhysicsTest, ContactsArriveOneAtATimeAndADestroyedSideGetsNoMore) {
  World w;
  GameObject* wall = w.Area("Wall", "Wall", {0, 0, 0}, {1, 10});
  auto* log = wall->AddComponent<HitLog>();
  log->destroyOther = true;  // creating and destroying is safe here: the step is over
  // Both balls overlap the wall from the start, so their contacts wait in one batch. Destroying
  // the first ball must not lose the second one's contact.
  w.Area("Ball_A", "Ball", {0, 1, 0}, {0.3f, 0.3f}, true);
  w.Area("Ball_B", "Ball", {0, -1, 0}, {0.3f, 0.3f}, true);
  w.fx.scene().FinishCreation();
  w.fx.engine().RunTicks(3);
  EXPECT_EQ(log->hits.size(), 2u);
  EXPECT_EQ(w.fx.scene().FindAnyByName("Ball_A"), nullptr);
  EXPECT_EQ(w.fx.scene().FindAnyByName("Ball_B"), nullptr);
  w.fx.engine().RunTicks(3);
  EXPECT_EQ(log->hits.size(), 2u);
}

TEST(PhysicsTest, NoContactsWhileTheGameIsPaused) {
  World w;
  GameObject* a = w.Area("A", "Player_Skill_1", {-2, 0, 0}, {0.5f, 0.5f}, true);
  GameObject* b = w.Area("B", "Enemy", {0, 0, 0}, {0.5f, 0.5f});
  auto* log = b->AddComponent<HitLog>();
  w.fx.scene().FinishCreation();
  a->GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
  // The scale is static and outlives this scene. The checks below are EXPECTs, which do not leave
  // the test on failure, so the line that sets it back is still reached.
  Time::timeScale = 0;
  w.fx.engine().RunSeconds(1);
  EXPECT_TRUE(log->hits.empty());
  EXPECT_FLOAT_EQ(a->position().x, -2);
  Time::timeScale = 1;
  // 0.3 s at 10 units a second carries A from -2 to about 1, through B; they touch when A's centre
  // reaches -0.5.
  w.fx.engine().RunSeconds(0.3);
  EXPECT_EQ(log->hits.size(), 1u);
}

}  // namespace
