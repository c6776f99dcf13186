/*
 * Gives foe tests the registered game content in a headless engine, with a battle and a player
 * that answer from plain fields and write down what they are told. Both doubles sit on tagged
 * scene objects and implement the interfaces in FoeLinks.h. A test may change their fields between
 * ticks, since each getter reads its field at the moment of the call, and afterwards compares the
 * recorded vectors and counters with what it expects.
 */
#pragma once
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "fighters/enemies/FoeLinks.h"
#include "scenes/GameSetup.h"
#include "services/Random.h"

// A stand-in battle: records what the foes ask of it.
class FakeBattle : public Component, public FoeBattle {
 public:
  bool halted = false;
  int level = 1;
  std::int32_t enemyDame = 17, bossDame = 51;
  float skill2 = 0, skill3 = 0;
  struct Number {
    std::int32_t value;
    int crit, kind;
  };
  std::vector<Number> numbers;
  std::vector<int> sparks;
  int loot = 0, bossLoot = 0, removed = 0, bossDeaths = 0;
  std::vector<Vec3> returned;

  bool FoeBattleHalted() const override { return halted; }
  int FoeBattleLevel() const override { return level; }
  std::int32_t FoeEnemyDame() const override { return enemyDame; }
  std::int32_t FoeBossDame() const override { return bossDame; }
  void FoeSetBossSkillFactors(float a, float b) override { skill2 = a, skill3 = b; }
  void Add_Hp_Ui_Enemy(GameObject*, std::int32_t v, int crit, int kind) override { numbers.push_back({v, crit, kind}); }
  void Add_Hit_Effect_Animation(GameObject*, int k) override { sparks.push_back(k); }
  void Set_Spawn_Gold_Ball(int, GameObject*) override { ++loot; }
  void Set_Spawn_Gold_Or_Ball_Per_Enemy(int, GameObject*) override { ++bossLoot; }
  // The foe is switched off but not destroyed, so a test can still inspect the object it spawned
  // after the death.
  void Set_Enemy_Death(GameObject* e, Vec3 at) override {
    returned.push_back(at);
    e->SetActive(false);
  }
  void Remove_Boss_Object(GameObject*) override { ++removed; }
  // Unlike an ordinary foe, the boss is destroyed here, so a test should check bossDeaths and not
  // its old pointer.
  void Death_Boss(GameObject* b) override {
    ++bossDeaths;
    Destroy(b);
  }
};

// A stand-in player: fixed numbers, records the blows and energy it gets.
class FakeTarget : public Component, public FoeTarget {
 public:
  // Filled by position, so a change in the field order of FoeHitStats silently shifts these
  // numbers.
  FoeHitStats stats{100, 300, 1.5f, 2.0f, 3.0f, 10.0f, 2.0f};
  struct Blow {
    int kind;
    std::int32_t dame;
    int attacker;
  };
  std::vector<Blow> blows;
  std::vector<int> energy;
  FoeHitStats FoeReadHitStats() const override { return stats; }
  void Add_Dame_Player_Hit_Dame(int k, std::int32_t d, int a) override { blows.push_back({k, d, a}); }
  void Player_Incret_Enegy_Every_Attack(int a) override { energy.push_back(a); }
};

// The real game content in a headless engine, with a stand-in battle and player at x = 0.
class FoeFixture {
 public:
  // Draws scripted by an earlier test are dropped first, before anything here can use them up.
  FoeFixture() {
    Random::ClearScript();
    RegisterGame(fx.engine());
    battleObject = fx.scene().CreateObject("GameController");
    battleObject->tag = "GameController";
    battle = battleObject->AddComponent<FakeBattle>();
    player = fx.scene().CreateObject("Player");
    player->tag = "Player";
    target = player->AddComponent<FakeTarget>();
  }
  ~FoeFixture() { Random::ClearScript(); }

  // A foe from its template at x, switched on. Its reset draws come from `resetDraws` when given.
  GameObject* Spawn(const std::string& templ, float x) {
    GameObject* o = Instantiate(templ, {x, 0, 0});
    o->SetActive(true);
    return o;
  }

  // The pointers below lead into this engine's scene and are not deleted here; use them only while
  // fx lives.
  EngineFixture fx;
  GameObject* battleObject = nullptr;
  FakeBattle* battle = nullptr;
  GameObject* player = nullptr;
  FakeTarget* target = nullptr;
};
