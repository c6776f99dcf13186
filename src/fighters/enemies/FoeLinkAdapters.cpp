#include "fighters/enemies/FoeLinkAdapters.h"

#include "battle/GameController.h"
#include "core/GameObject.h"

namespace {

// The battle's orchestrator seen through what a foe asks of it.
class GameControllerLink final : public FoeBattle {
 public:
  explicit GameControllerLink(GameController& g) : g_(g) {}
  bool FoeBattleHalted() const override { return g_.isLost_Win; }
  int FoeBattleLevel() const override { return g_.choose_Level_Game; }
  std::int32_t FoeEnemyDame() const override { return g_.enemy_Dame; }
  std::int32_t FoeBossDame() const override { return g_.Boss_Dame; }
  void FoeSetBossSkillFactors(float a, float b) override { g_.Return_Skill_2_Skill_3_Value(a, b); }
  void Add_Hp_Ui_Enemy(GameObject* e, std::int32_t d, int crit, int kind) override {
    g_.Add_Hp_Ui_Enemy(e, d, crit, kind);
  }
  void Add_Hit_Effect_Animation(GameObject* at, int k) override { g_.Add_Hit_Effect_Animation(at, k); }
  void Set_Spawn_Gold_Ball(int who, GameObject* at) override { g_.Set_Spawn_Gold_Ball(who, at); }
  void Set_Spawn_Gold_Or_Ball_Per_Enemy(int who, GameObject* at) override {
    g_.Set_Spawn_Gold_Or_Ball_Per_Enemy(who, at);
  }
  void Set_Enemy_Death(GameObject* e, Vec3 at) override { g_.Set_Enemy_Death(e, at); }
  void Remove_Boss_Object(GameObject* b) override { g_.Remove_Boss_Object(b); }
  void Death_Boss(GameObject* b) override { g_.Death_Boss(b); }

 private:
  GameController& g_;
};

template <class Link>
Link* FindDirect(GameObject* o) {
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (auto* l = dynamic_cast<Link*>(c.get()); l && c->enabled) return l;
  return nullptr;
}

}  // namespace

FoeBattle* ResolveFoeBattle(GameObject* o, std::unique_ptr<FoeBattle>& holder) {
  holder.reset();
  if (FoeBattle* direct = FindDirect<FoeBattle>(o)) return direct;
  if (auto* g = o ? o->GetComponent<GameController>() : nullptr) holder = std::make_unique<GameControllerLink>(*g);
  return holder.get();
}

FoeTarget* ResolveFoeTarget(GameObject* o, std::unique_ptr<FoeTarget>& holder) {
  holder.reset();  // the fighter speaks the foes' link itself
  return FindDirect<FoeTarget>(o);
}
