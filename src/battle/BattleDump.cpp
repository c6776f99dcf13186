/*
 * Turns the state of a battle into one JSON object without changing it: the controller's counters
 * and flags, an array of its enemies, and the boss. Enemies and boss share one helper that adds
 * animation and action flags for those that are a FoeCore. Floats pass through Clean first, so the
 * dump shows short decimals.
 */
#include "battle/BattleDump.h"

#include <algorithm>
#include <charconv>

#include "animation/Animator.h"
#include "battle/GameController.h"
#include "core/GameObject.h"
#include "fighters/enemies/BattleBoss.h"
#include "fighters/enemies/BattleEnemy.h"
#include "fighters/enemies/FoeCore.h"

namespace {
// Floats print as their shortest decimal form (1.5, not 1.5000000000).
double Clean(float f) {
  // Widening 0.1f straight to double would print 0.10000000149011612. Writing the shortest text
  // that reads back as the same float, then parsing it as a double, gives 0.1.
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, p, d);
  return d;
}

// What a foe is doing: its animation state and the flags that hold its per-frame decisions.
void AddFoeState(nlohmann::json& out, const FoeCore* f) {
  // A null foe, or one whose cast to FoeCore failed, leaves the entry without these keys.
  if (!f) return;
  // Without an animator the key is still there, with a null value.
  out["animation_State"] = f->e_Ani ? nlohmann::json(f->e_Ani->CurrentState()) : nlohmann::json();
  out["isEnemy_Hurt"] = f->isEnemy_Hurt;
  out["isAttack"] = f->isAttack;
  out["isEnd_Attack"] = f->isEnd_Attack;
  out["is_Enemy_Skill"] = f->is_Enemy_Skill;
  out["is_Skill_Cant_Knock"] = f->is_Skill_Cant_Knock;
  out["is_Defen"] = f->is_Defen;
  out["isEnemy_Death"] = f->isEnemy_Death;
}

// Compares pointers, not names, so two enemies with the same name are told apart.
bool Contains(const std::vector<GameObject*>& list, const GameObject* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}
}  // namespace

nlohmann::json DumpBattle(const GameController& gc) {
  // Readers of the dump look these keys up by name: the lab's test reads is_Win_Game and the three
  // earn_ values, so renaming one breaks it.
  nlohmann::json b = {
      {"choose_Level_Game", gc.choose_Level_Game},
      {"isLost_Win", gc.isLost_Win},
      {"is_Win_Game", gc.is_Win_Game},
      {"random_Show_Ads", gc.random_Show_Ads},
      {"is_Have_Boss", gc.is_Have_Boss},
      {"current_Enemy_Spawm", gc.current_Enemy_Spawm},
      {"current_Enemy_Alive", gc.current_Enemy_Alive},
      {"total_Enemy_Death", gc.total_Enemy_Death},
      {"total_Enemy_Need_Spawned", gc.total_Enemy_Need_Spawned},
      {"time_Spawm_Enemy", Clean(gc.time_Spawm_Enemy)},
      {"time_Need_Spawm_Enemy", Clean(gc.time_Need_Spawm_Enemy)},
      {"enemy_Dame", gc.enemy_Dame},
      {"gold_Per_Enemy", gc.gold_Per_Enemy},
      {"ball_Per_Enemy", gc.ball_Per_Enemy},
      {"x_Enemy_Health", Clean(gc.x_Enemy_Health)},
      {"Boss_Dame", gc.Boss_Dame},
      {"gold_Per_Boss_Arena", gc.gold_Per_Boss_Arena},
      {"ball_Per_Boss_Arena", gc.ball_Per_Boss_Arena},
      {"gem_Per_Boss_Arena", gc.gem_Per_Boss_Arena},
      {"earn_Gold_Value", gc.earn_Gold_Value},
      {"earn_Ball_Value", gc.earn_Ball_Value},
      {"earn_Gem_Value", gc.earn_Gem_Value},
      {"kill_Monter_Quest", gc.kill_Monter_Quest},
      {"death_Quest", gc.death_Quest},
      {"kill_Boss_Arena_Quest", gc.kill_Boss_Arena_Quest},
      {"win_Tornaments_Quest", gc.win_Tornaments_Quest},
  };
  nlohmann::json pool = nlohmann::json::array();
  for (std::size_t i = 0; i < gc.start_Enemy_Object.size(); ++i) {
    const GameObject* o = gc.start_Enemy_Object[i];
    // Empty slots are left out, so a position in the array need not be the slot's index in the
    // pool.
    if (!o) continue;
    const Vec3 p = o->position();
    // The two lists run in parallel by index. Where the second is shorter or holds null, the enemy
    // is still listed, with null health.
    const BattleEnemy* e = i < gc.enemy_Monter_Contro.size() ? gc.enemy_Monter_Contro[i] : nullptr;
    nlohmann::json entry = {{"name", o->name},
                            {"active", o->activeSelf()},
                            {"state", Contains(gc.da_Spawm_Enemy_Object, o) ? "in_play" : "waiting"},
                            {"x", Clean(p.x)},
                            {"y", Clean(p.y)},
                            {"health", e ? nlohmann::json(e->CurrentHealth()) : nlohmann::json()}};
    AddFoeState(entry, dynamic_cast<const FoeCore*>(e));
    pool.push_back(std::move(entry));
  }
  b["enemies"] = pool;
  // The "boss" key is present either way: an object when there is a boss, null otherwise.
  if (gc.boss_Object) {
    const Vec3 p = gc.boss_Object->position();
    b["boss"] = {{"name", gc.boss_Object->name},
                 {"x", Clean(p.x)},
                 {"health", gc.boss_Contro ? nlohmann::json(gc.boss_Contro->CurrentHealth()) : nlohmann::json()}};
    // Works on the entry inside `b`, so the flags land next to the boss's name and health.
    AddFoeState(b["boss"], dynamic_cast<const FoeCore*>(gc.boss_Contro));
  } else {
    b["boss"] = nullptr;
  }
  return b;
}
