#pragma once
#include <cstdint>

#include "core/Math.h"

class GameObject;

// What a foe (ordinary enemy or boss) asks of the battle orchestrator. The foes are written
// against this, not against the orchestrator's header, so the fighters and the battle can grow
// apart; the orchestrator implements it (its operations already carry these names).
class FoeBattle {
 public:
  virtual ~FoeBattle() = default;
  // The battle is halted (intro, pause, decided): foes stop deciding and drop hits.
  virtual bool FoeBattleHalted() const = 0;
  // The current level number, read at every (re)start for health.
  virtual int FoeBattleLevel() const = 0;
  // Damage of an ordinary enemy's punch and of the boss's at this level.
  virtual std::int32_t FoeEnemyDame() const = 0;
  virtual std::int32_t FoeBossDame() const = 0;
  // The boss's two skill factors, used by the player's hurt box.
  virtual void FoeSetBossSkillFactors(float skill_2, float skill_3) = 0;

  virtual void Add_Hp_Ui_Enemy(GameObject* enemy_Transform, std::int32_t player_Dame_Trans, int is_Crit_Or_Not,
                               int choose_Hp_Text) = 0;
  virtual void Add_Hit_Effect_Animation(GameObject* this_Pos_Spawn_Hit, int Block_Or_At) = 0;
  virtual void Set_Spawn_Gold_Ball(int this_Boss_Or_enemy, GameObject* this_Pos_Enemy_Death) = 0;
  virtual void Set_Spawn_Gold_Or_Ball_Per_Enemy(int enemy_Or_Boss_Death, GameObject* this_Enemy_Or_Boss_Obj) = 0;
  virtual void Set_Enemy_Death(GameObject* this_Enemy_Death, Vec3 pos_End_Death) = 0;
  virtual void Remove_Boss_Object(GameObject* b_Object) = 0;
  virtual void Death_Boss(GameObject* b_Object) = 0;
};

// The player's numbers a foe reads at the moment it is hit.
struct FoeHitStats {
  std::int32_t player_Dame = 0;
  std::int32_t player_Skill_3_Dame_Wish_Kaio_Ki = 0;
  float p_Skill_1_phantram_Damage = 0;
  float p_Skill_2_phantram_Damage = 0;
  float p_Skill_3_phantram_Damage = 0;
  float crit_Change_Damage = 0;
  float crit_X_Damage = 0;
};

// What a foe asks of the player fighter: its numbers for damage, the teleport strike and the
// energy a landed punch gives.
class FoeTarget {
 public:
  virtual ~FoeTarget() = default;
  virtual FoeHitStats FoeReadHitStats() const = 0;
  // kind 5 (teleport strike), the damage, attacker 1 boss or 2 ordinary enemy.
  virtual void Add_Dame_Player_Hit_Dame(int kind, std::int32_t dame, int attacker) = 0;
  virtual void Player_Incret_Enegy_Every_Attack(int a) = 0;
};
