#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/Time.h"
#include "fighters/enemies/Boss_Controller.h"
#include "fighters/enemies/Monter_Controller.h"
#include "foes/FoeFixture.h"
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

}  // namespace
