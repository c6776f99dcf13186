#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/Time.h"
#include "fighters/enemies/Boss_Controller.h"
#include "fighters/enemies/Monter_Controller.h"
#include "foes/FoeFixture.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "physics/Collider2D.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace {

// Records the tags of every area that touches the stand-in player's hurt box.
class HurtBoxProbe : public Component {
 public:
  std::map<std::string, int> hits;
  void OnTriggerEnter2D(Collider2D& other) override { ++hits[other.gameObject->tag]; }
};

// A stand-in player that stands at x = 0 and jabs every half second: the real animator, clips,
// hit areas and physics decide the rest. The foe must keep cycling through its moves, take the
// jabs, die and come back; a flag stuck on for many seconds means a clip lost its closing event.
struct FightTest : ::testing::Test {
  FoeFixture f;
  HurtBoxProbe* probe = nullptr;
  GameObject* jab = nullptr;
  FightTest() {
    GameObject* box = f.fx.scene().CreateObject("Player_Hurt_Box", f.player);
    box->transform.localPosition = {0, 1.0f, 0};
    box->tag = "Player_Collider";
    box->AddComponent<Collider2D>()->size = {0.8f, 1.9f};
    probe = box->AddComponent<HurtBoxProbe>();
    jab = f.fx.scene().CreateObject("Jab", f.player);
    jab->tag = "Player_At_1";
    jab->transform.localPosition = {1.0f, 1.2f, 0};
    jab->AddComponent<Collider2D>()->size = {1.4f, 1.0f};
    jab->SetActive(false);
  }

  // Runs `seconds` of fight; returns the longest time any freezing flag stayed on.
  template <class Foe>
  float Fight(Foe* foe, float seconds, bool keepInFront) {
    float longest = 0, frozenFor = 0;
    const ObjectHandle handle = foe->gameObject->handle();
    const int ticks = static_cast<int>(seconds * 60);
    for (int t = 0; t < ticks; ++t) {
      jab->SetActive(t % 30 < 4);
      if (keepInFront && !foe->gameObject->activeSelf()) {
        // The stand-in battle respawns the pooled enemy at once, 15 ahead.
        foe->gameObject->SetPosition({15, 0, 0});
        foe->gameObject->SetActive(true);
      }
      f.fx.engine().Tick();
      if (f.fx.scene().Resolve(handle) == nullptr) break;  // a boss is gone once it has died
      const bool frozen = foe->gameObject->activeSelf() &&
                          (foe->is_Enemy_Skill || foe->isEnemy_Hurt || (foe->isAttack && !foe->isEnd_Attack));
      frozenFor = frozen ? frozenFor + Time::kTickSeconds : 0;
      longest = std::max(longest, frozenFor);
    }
    return longest;
  }
};

TEST_F(FightTest, AnEnemyFightsTakesBlowsDiesAndReturnsToThePoolAgainAndAgain) {
  Random::Seed(7);
  GameObject* o = f.Spawn("Enemy_A01", 15);
  auto* m = o->GetComponent<Monter_Controller>();
  m->Load_Ablity_Enemy(f.battleObject, f.player, "Enemy_1", 1.0f);
  const float longestFrozen = Fight(m, 90, true);
  EXPECT_GE(f.battle->returned.size(), 3u);  // died and came back several times
  EXPECT_EQ(f.battle->loot, static_cast<int>(f.battle->returned.size()) + (m->isEnemy_Death ? 1 : 0));
  EXPECT_GT(probe->hits["Enemy_At_1"], 0);
  EXPECT_GT(probe->hits["Enemy_Skill_1"] + probe->hits["Enemy_Skill_2"] + probe->hits["Enemy_Skill_3"], 0);
  EXPECT_LT(longestFrozen, 8.0f);
}

TEST_F(FightTest, ABossFightsUntilItDiesAndIsDestroyedWithItsProjectiles) {
  Random::Seed(11);
  GameObject* bar = f.fx.scene().CreateObject("bar");
  Slider* slider = bar->AddComponent<Slider>();
  Text* text = bar->AddComponent<Text>();
  GameObject* o = f.Spawn("Boss_01", 18);
  auto* b = o->GetComponent<Boss_Controller>();
  b->Load_Ablity_Enemy(f.battleObject, f.player, slider, text);
  const ObjectHandle h = o->handle();
  float longestFrozen = 0;
  for (int round = 0; round < 20 && f.fx.scene().Resolve(h); ++round)
    longestFrozen = std::max(longestFrozen, Fight(b, 10, false));
  EXPECT_EQ(f.battle->bossDeaths, 1);
  EXPECT_EQ(f.battle->removed, 1);
  EXPECT_EQ(f.fx.scene().Resolve(h), nullptr);
  EXPECT_GT(probe->hits["Boss_At_1"] + probe->hits["Boss_Skill_1"] + probe->hits["Boss_Skill_2"] +
                probe->hits["Boss_Skill_3"],
            0);
  EXPECT_LT(longestFrozen, 8.0f);
}

// A punch that lands while the foe reels from an earlier blow and rolls the escape teleports it
// away in the middle of its hurt clip; the clip's own end never comes. The foe must still come
// back to its decisions once the teleport is over, an ordinary enemy and a boss alike.
TEST_F(FightTest, AFoeThatEscapesFromItsHurtReactionGoesBackToItsDecisions) {
  struct Row {
    const char* templ;
    int heavyKind;                      // a blow that makes this foe reel
    std::initializer_list<int> reel;    // block roll, critical roll, hurt clip
    std::initializer_list<int> escape;  // block roll, critical roll, the escape roll
  } rows[] = {
      {"Enemy_A01", 2, {2, 199, 1}, {2, 199, 1}},
      {"Boss_01", 3, {2, 199, 2}, {2, 199, 1}},
  };
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
  GameObject* bar = f.fx.scene().CreateObject("bar");
  Slider* slider = bar->AddComponent<Slider>();
  Text* text = bar->AddComponent<Text>();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.templ);
    Random::Seed(3);
    GameObject* o = f.Spawn(r.templ, 3);
    FoeCore* foe = nullptr;
    if (auto* m = o->GetComponent<Monter_Controller>()) {
      m->Load_Ablity_Enemy(f.battleObject, f.player, "Enemy_1", 1.0f);
      foe = m;
    } else {
      auto* b = o->GetComponent<Boss_Controller>();
      b->Load_Ablity_Enemy(f.battleObject, f.player, slider, text);
      foe = b;
    }
    // Held still while a boss's bar fills, so both stand ready and nothing of their own is under way.
    f.battle->halted = true;
    f.fx.engine().RunSeconds(1.0);
    f.battle->halted = false;
    foe->current_Health_Enemy = 1000000;
    Random::ScriptInts(r.reel);
    foe->Add_Dame(r.heavyKind);
    ASSERT_TRUE(foe->isEnemy_Hurt);
    f.fx.engine().RunTicks(3);  // the hurt clip is playing
    Random::ScriptInts(r.escape);
    foe->Add_Dame(1);
    ASSERT_EQ(Random::ScriptedLeft(), 0u);
    ASSERT_TRUE(foe->is_Enemy_Skill) << "the escape has started";
    // The teleport is well over after a second; from then on the foe's own clocks must run.
    f.fx.engine().RunSeconds(1.0);
    EXPECT_FALSE(foe->isEnemy_Hurt);
    const float engage = foe->time_Wait_Run_Player, pause = foe->time_Active_Run_Wait;
    f.fx.engine().RunSeconds(0.5);
    EXPECT_TRUE(foe->time_Wait_Run_Player != engage || foe->time_Active_Run_Wait != pause || foe->is_Enemy_Skill)
        << "the foe stands still without deciding anything";
    Destroy(o);
    f.fx.engine().Tick();
  }
}

}  // namespace
