#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/GameController.h"
#include "battle/StatTotals.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "fighters/enemies/BattleBoss.h"
#include "fighters/enemies/BattleEnemy.h"
#include "fighters/player/BattlePlayer.h"
#include "headless/HeadlessBackend.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "services/Random.h"

// Stand-ins for the fighters, owned by the tests: they do exactly what the battle asks of a
// fighter and let a test decide when one dies.
struct Fixture_Player : BattlePlayer {
  int setUps = 0, summons = 0;
  void Start_Player_Set_Ablity() override { ++setUps; }
  void Add_Player_Summon_Arena() override { ++summons; }
};

struct Fixture_Enemy : BattleEnemy {
  GameObject* controller = nullptr;
  GameObject* player = nullptr;
  std::string layer;
  float healthFactor = 0;
  void Load_Ablity_Enemy(GameObject* gc, GameObject* p, std::string_view l, float x) override {
    controller = gc;
    player = p;
    layer = std::string(l);
    healthFactor = x;
  }
  std::int32_t CurrentHealth() const override { return 50; }
  // Its death as a real enemy reports it: the coin when dying starts, the hand-back at the end.
  void Die() {
    auto* gc = controller->GetComponent<GameController>();
    gc->Set_Spawn_Gold_Ball(1, gameObject);
    const Vec3 p = player->position();
    gc->Set_Enemy_Death(gameObject, {p.x + 100, p.y + 100, 0});
  }
};

struct Fixture_Boss : BattleBoss {
  GameObject* controller = nullptr;
  int summons = 0, summonEnds = 0;
  void Load_Ablity_Enemy(GameObject* gc, GameObject*, Slider*, Text*) override { controller = gc; }
  void Add_Boss_Summon_Arena() override { ++summons; }
  void End_Summon_Arena() override { ++summonEnds; }
  std::int32_t CurrentHealth() const override { return 900; }
  void Die() {
    auto* gc = controller->GetComponent<GameController>();
    gc->Remove_Boss_Object(gameObject);
    gc->Set_Spawn_Gold_Or_Ball_Per_Enemy(2, gameObject);
    gc->Death_Boss(gameObject);
  }
};

// The real game content and "Play" scene on a headless engine and an in-memory profile, with
// every enemy and boss name of the battle's content backed by a fixture template.
class BattleHarness {
 public:
  BattleHarness();
  ~BattleHarness();

  // Sets the mode (and story level), builds "Play", puts the fixture player in (or keeps the real
  // fighter) and runs the first tick (the orchestrator's start). Profile keys given here are
  // stored before that start.
  void Start(int mode, int storyLevel = 1, std::vector<std::pair<std::string, int>> profile = {},
             bool realFighter = false);

  Engine& engine() { return engine_; }
  KeyValueStore& store() { return *store_; }
  Scene& scene() { return *engine_.scene(); }
  GameController& gc() { return *gc_; }
  Fixture_Player& player() { return *player_; }
  GameObject* Object(const std::string& name) { return scene().FindAnyByName(name); }
  std::int32_t Stored(const std::string& key) { return store_->GetInt(key).value_or(-1); }

  // The player's entry animation has ended: the battle moves.
  void EndEntry() { gc_->isLost_Win = false; }
  void Seconds(double s) { engine_.RunSeconds(s); }
  void Ticks(std::int64_t n) { engine_.RunTicks(n); }
  // Kills the in-play ordinary enemy at `index` of da_Spawm_Enemy_Object.
  void KillEnemy(std::size_t index = 0);
  // Spawns (by waiting) and kills enemies until `count` have died in this level.
  void KillEnemies(int count);
  Fixture_Boss* Boss();

 private:
  HeadlessBackend backend_;
  Engine engine_;
  std::unique_ptr<KeyValueStore> store_;
  GameController* gc_ = nullptr;
  Fixture_Player* player_ = nullptr;
};

namespace battle_fixture {
inline void BuildFixtureEnemy(GameObject& o, const ContentNode&) { o.AddComponent<Fixture_Enemy>(); }
inline void BuildFixtureBoss(GameObject& o, const ContentNode&) { o.AddComponent<Fixture_Boss>(); }
}  // namespace battle_fixture

inline BattleHarness::BattleHarness() : engine_(backend_, 1), store_(KeyValueStore::InMemory()) {
  engine_.SetStore(store_.get());
  RegisterGame(engine_);
  ComponentFactory::Register("Fixture_Enemy", battle_fixture::BuildFixtureEnemy);
  ComponentFactory::Register("Fixture_Boss", battle_fixture::BuildFixtureBoss);
  StatTotals::Install({});
  Random::ClearScript();
}

inline BattleHarness::~BattleHarness() {
  Random::ClearScript();
  StatTotals::Install({});
  Time::timeScale = 1;
}

inline void BattleHarness::Start(int mode, int storyLevel, std::vector<std::pair<std::string, int>> profile,
                                 bool realFighter) {
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = mode;
  Level_Controller::this_Level = storyLevel;
  engine_.StartScene("Play");
  gc_ = scene().FindComponent<GameController>();
  // Every name the battle may load gets a body: inactive, as enemy templates are.
  Resources& res = engine_.resources();
  auto back = [&](const std::vector<std::string>& names, const char* type) {
    for (const std::string& n : names) res.Add(n, {{"name", n}, {"active", false}, {"components", {{{"type", type}}}}});
  };
  back(gc_->name_Enemy_Load_1, "Fixture_Enemy");
  back(gc_->name_Enemy_Load_2, "Fixture_Enemy");
  back(gc_->name_Enemy_Load_3, "Fixture_Enemy");
  back(gc_->total_Name_Boss, "Fixture_Boss");
  for (auto& [key, value] : profile) store_->SetInt(key, value);
  if (realFighter) {
    engine_.Tick();
    return;
  }
  // The real fighter steps aside for the fixture, so these tests see only the battle's side.
  gc_->player_Obj->SetActive(false);
  gc_->player_Obj->name = "real_Player";
  GameObject* stand_In = scene().CreateObject("player_Obj");
  stand_In->tag = "Player";
  gc_->player_Obj = stand_In;
  player_ = stand_In->AddComponent<Fixture_Player>();
  engine_.Tick();
}

inline void BattleHarness::KillEnemy(std::size_t index) {
  std::size_t seen = 0;
  for (GameObject* o : gc_->da_Spawm_Enemy_Object) {
    auto* e = o->GetComponent<Fixture_Enemy>();
    if (!e) continue;
    if (seen++ == index) {
      e->Die();
      return;
    }
  }
  throw std::logic_error("no enemy in play at that index");
}

inline void BattleHarness::KillEnemies(int count) {
  const int target = gc_->total_Enemy_Death + count;
  for (int guard = 0; gc_->total_Enemy_Death < target; ++guard) {
    if (guard > 100000) throw std::logic_error("enemies stopped coming");
    bool any = false;
    for (GameObject* o : gc_->da_Spawm_Enemy_Object)
      if (o->GetComponent<Fixture_Enemy>()) any = true;
    if (any)
      KillEnemy();
    else
      engine_.Tick();
  }
}

inline Fixture_Boss* BattleHarness::Boss() {
  return gc_->boss_Object ? gc_->boss_Object->GetComponent<Fixture_Boss>() : nullptr;
}