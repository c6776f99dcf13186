#pragma once
#include <cstdint>

#include "core/Math.h"
#include "fighters/enemies/BattleBoss.h"
#include "fighters/enemies/FoeCore.h"

class Boss_Skill_3;
class Slider;
class Text;

// A boss: built like an ordinary enemy with its own odds and timings, a health bar that fills
// as it enters, a third skill that launches a projectile and a summon intro in the arena. It is
// not pooled: its death ends the level and the battle destroys it.
// The shared fighter core comes first, as for Monter_Controller.
class Boss_Controller : public FoeCore, public BattleBoss {
 public:
  static void BindOperations();

  void Load_Ablity_Enemy(GameObject* gameCon_Object, GameObject* player_Obj_Load, Slider* b_Hp_Slider,
                         Text* b_Hp_Text) override;
  void Awake_Enemy();
  void Set_Enemy_Health();
  void Add_Boss_Summon_Arena() override;
  void End_Summon_Arena() override;
  void E_Skill_3_Active();
  std::int32_t CurrentHealth() const override { return current_Health_Enemy; }

  void Update() override;
  void OnDestroy() override;

  void Check_End_Power_Up() override;
  void Add_Flash_Nomar() override;
  void Add_Flash_Attack_2() override;
  void Set_Enemy_Death_Enemy() override;
  void End_Reset_Death_To_Awaken_Enemy() override;

  // Editor-set with the template.
  float skill_2_PhanTram_Damage = 1;
  float skill_3_PhanTram_Damage = 1;
  float x_Health_Main_Boss = 1;
  Slider* Boss_Hp_Slider = nullptr;
  Text* boss_Hp_Text = nullptr;
  float time_To_Set_Boss_Health = 0;
  bool is_Slider_Set_Full_Health = false;
  Animator*& b_Ani = e_Ani;
  Vec3 pos_Skill_3_Spawn{};
  std::string E_ball_Skill_3_Peafabs;
  GameObject* E_ball_3_Object = nullptr;
  std::string E_Ball_3_Name;
  Boss_Skill_3* E_ball_3_Con = nullptr;

 protected:
  GameObject* Self() const override { return gameObject; }
  const char* CueName(FoeCue cue) const override;
  const char* RunParameter() const override { return "B_Run"; }
  void PauseStart() override;
  void AttackRange() override;
  void MidRange() override;
  void FarRange() override;
  void RetreatEnd() override;
  float NextEngageLength() override;
  void BlockRoll() override;
  void React(int kind) override;
  void AfterHit() override;

 private:
  void FillBar();
  void ShowHealthText(std::int32_t value);
  void FlashStrikeUninterruptible();
  ObjectHandle projectileHandle_;
};
