#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "fighters/enemies/BattleEnemy.h"
#include "fighters/enemies/FoeCore.h"

class ShapeRenderer;

// An ordinary enemy: one of the battle's six pooled fighters. It walks in from the right, punches
// at short range, fires skill balls, charges, teleports, sometimes backs off, blocks and reacts to
// blows; when it dies it hides, resets to the current level's health and goes back to the pool.
// The shared fighter core comes first: the operations bound by name for the animation events live
// there, and calls through them then need no adjustment of the object address.
class Monter_Controller : public FoeCore, public BattleEnemy {
 public:
  static void BindOperations();

  // Set-up once per battle: the orchestrator and player objects, this enemy's draw layer
  // ("Enemy_1".."Enemy_6") and the level's health factor.
  void Load_Ablity_Enemy(GameObject* gameCon_Object, GameObject* player_Obj_Load, std::string_view spotingLayer,
                         float tran_X_Health) override;
  void Awake_Enemy();
  void Set_Enemy_Health();
  std::int32_t CurrentHealth() const override { return current_Health_Enemy; }

  void Update() override;

  void Check_End_Power_Up() override;
  void Add_Flash_Nomar() override;
  void Add_Flash_Attack_2() override;
  void Set_Enemy_Death_Enemy() override;
  void End_Reset_Death_To_Awaken_Enemy() override;

  // Editor-set with the template.
  bool is_Spect_Enemy = false;
  std::vector<ShapeRenderer*> enemy_SpriteRen;
  float x_Enemy_Health_Per_Level = 1;

 protected:
  GameObject* Self() const override { return gameObject; }
  const char* CueName(FoeCue cue) const override;
  const char* RunParameter() const override { return "E_Run"; }
  void PauseStart() override;
  void AttackRange() override;
  void MidRange() override;
  void FarRange() override;
  void RetreatEnd() override;
  float NextEngageLength() override;
  void BlockRoll() override;
  void React(int kind) override;
};
