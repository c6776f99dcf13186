#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Math.h"
#include "fighters/enemies/FoeLinks.h"
#include "fighters/player/BattlePlayer.h"

struct AudioClip;
class Animator;
class AudioSource;
class Ball_1_Skill_Run;
class Button;
class Image;
class PlayerBattleHost;
class Player_Skill_3_Run;
class Rig;
class Rigidbody2D;
class ShapeRenderer;
class Slider;
class Text;

// The player fighter: its numbers from the profile and the stat totals, the Kaio Ki tiers, the
// controls and action flags, the hits it takes and its death. The battle's buttons call the
// action operations, the fighter's animations call back at their key frames, and the battle
// reads the public numbers.
//
// Scene references left null are looked up by their field names when the battle sets the
// fighter up, so a layout only has to name its widgets.
class Player_Controller : public BattlePlayer, public FoeTarget {
 public:
  static constexpr int kMaxEnergy = 1000;
  static constexpr int kSkillCost[3] = {30, 250, 500};
  static constexpr int kBlockMinEnergy = 10;
  static constexpr int kBallPool = 12;
  static constexpr float kBallSpeed = 35.0f;
  static constexpr int kClipCount = 15;

  static void BindOperations();

  void Update() override;
  void LateUpdate() override;

  // --- set-up and stats ---
  void Start_Player_Set_Ablity() override;
  void Get_Ability_Player();
  void Set_Kaio_Ki_X_Dame();
  void Load_Begin_Summon_1_Story_Infi();

  // --- buttons ---
  void Attack_Combo_Player();
  void Start_Defen_Player();
  void End_Defen_Player();
  void Start_Saiyan_Power();
  void End_Saiyan_Power();
  void Skill_1();
  void Skill_2();
  void Skill_3();

  // --- animation events ---
  void Check_Combo_2();
  void Check_Combo_3();
  void Check_Combo_4();
  void Check_Combo_5();
  void End_Attack_5();
  void Check_Defen_Error();
  void Check_Power_Up();
  void Skill_1_Active();
  void Skill_3_Add_Boom();
  void EndSkill();
  void End_Rigibody();
  void Check_Idle_Animation();
  void Load_Begin_Player_Story_Infinity();
  void Load_Begin_Player_Arena();
  void Start_Player_Boss_Arena_Mode();
  void Add_Sound_Ready_Fight();
  void Add_Sound_Bat_Ra_Arane();
  void Add_Sound_Punch();
  void Add_Sound_Kame();
  void Add_Sound_Saiyan();
  void Add_Sound_Summon_Player_Arena();
  void End_AudiSound();

  // --- called by the battle and the foes ---
  void Add_Player_Summon_Arena() override;
  void Player_Incret_Enegy_Every_Attack(int a) override;
  void Add_Dame_Player_Hit_Dame(int a, std::int32_t dame, int who_Attack) override;
  // The numbers a foe reads when the fighter's blow lands on it.
  FoeHitStats FoeReadHitStats() const override;
  // The nearest foe, or null once it is gone (a boss is destroyed when it dies).
  GameObject* Target() const;
  void Add_Death_Player_Ani();
  void End_Death_Player();

  // The battle this fighter fights in; found through the "GameController" object when unset.
  PlayerBattleHost* gameControll = nullptr;

  // --- levels from the profile ---
  int get_Level_Tranform = 0;
  int get_Level_Super_Kai = 0;
  int get_Level_Master_Kai = 0;
  int get_Level_God_Kai = 0;
  int get_Level_Skill_1 = 0;
  int get_Level_Skill_2 = 0;
  int get_Level_Skill_3 = 0;
  // number_Tap_Quest, the taps stored as "Q_TAPS", lives in BattlePlayer: the battle saves it.

  // --- combat numbers ---
  float p_Skill_1_phantram_Damage = 0;
  float p_Skill_2_phantram_Damage = 0;
  float p_Skill_3_phantram_Damage = 0;
  float crit_Change_Damage = 0;
  float crit_X_Damage = 0;
  float p_Dodge_Change = 0;
  float p_Charge_Speed_Phantram = 0;
  std::int32_t Start_Player_Damage = 0;
  std::int32_t player_Dame = 0;
  std::int32_t player_Skill_3_Dame_Wish_Kaio_Ki = 0;
  std::int32_t start_Health = 0;
  std::int32_t current_Player_Health = 0;

  // --- energy ---
  std::int32_t p_Current_Power_Enegi = 0;
  std::int32_t p_Max_Power_Enegi = kMaxEnergy;
  float incre_Power_Enegi = 0;
  float raw_P_Current_Power_enegi = 0;

  // --- Kaio Ki ---
  bool is_Full_Power = false;
  int score_Set_Line_Ani = 0;
  float time_Line_Kaio_Ki_Color = 0;
  bool is_Change_Line_Color = false;
  int super_Kai_X_Dame = 0;
  int master_Kai_X_Dame = 0;
  int god_Kai_X_Dame = 0;

  // --- skill-1 pool ---
  int number_Ball_Skill = kBallPool;
  std::string ball_Skill_Peafabs = "P_B_Skill_1";
  std::vector<GameObject*> ball_Object;
  std::vector<Ball_1_Skill_Run*> ball_1_Con;
  int score_Ball = 0;

  // --- action state ---
  bool is_Player_Defe = false;
  bool is_Player_Hurt = false;
  bool is_Player_Death = false;
  bool is_Player_Begin = false;
  bool is_Player_Saiyan_Power = false;
  float moveSpeed = 12;
  GameObject* boss_Object = nullptr;
  bool isSkill = false;
  int score_Skill_1 = 0;
  bool is_Skill_1 = false;
  int score_Attack = 0;
  bool isAttack_Combo = false;
  bool isAttack_NextCombo_1 = false;
  bool isAttack_NextCombo_2 = false;
  bool isAttack_LastCombo = false;
  float horizontal_Value = 0;
  float vertical_Value = 0;
  float player_Pos_horizontal_A = 0;
  float player_Pos_horizontal_B = 0;
  float max_Dis_Check = 1000;
  bool is_Skill_Cant_Be_Knock = false;

  // --- damage intake ---
  int p_Hurt_Ani_Score = 0;
  bool is_Dodge_Effect_Active = false;
  Animator* dodge_Effect_Ani = nullptr;
  int score_Dodge_Effect = 0;
  int random_Dodge = 0;
  int random_Enemy_Crit = 0;

  // --- scene references ---
  Slider* slider_Player_Health = nullptr;
  Text* p_HP_Text = nullptr;
  Slider* player_Enegi_Slider = nullptr;
  std::array<GameObject*, 3> buff_Object{};
  Rig* player_Sprite_Ren = nullptr;
  // One skin per transformation form.
  std::array<std::string, 9> tranform_Colth{};
  std::array<ShapeRenderer*, 3> shaiyan_Buff_Color{};
  Animator* line_Ani = nullptr;
  Image* Line_Color_Image = nullptr;
  Text* x_Dame_Text = nullptr;
  std::array<GameObject*, 2> active_Or_Not_Icon_Full_Power{};
  Animator* p_Kaio_Ki_Ani = nullptr;
  ShapeRenderer* p_Kaio_Ki_Effect_1 = nullptr;
  ShapeRenderer* p_Kaio_Ki_Effect_2 = nullptr;
  ShapeRenderer* p_Kaio_Ki_Active_1 = nullptr;
  ShapeRenderer* p_Kaio_Ki_Active_2 = nullptr;
  std::array<Button*, 3> skill_Button{};  // skill_1_Button .. skill_3_Button
  std::array<Image*, 3> skill_Image{};    // skill_1_Image .. skill_3_Image
  AudioSource* audi = nullptr;
  AudioSource* hurt_Audi = nullptr;
  AudioSource* dash_Audi = nullptr;
  AudioSource* Kaio_Audi = nullptr;
  std::vector<const AudioClip*> clip_Audi;
  Animator* start_Game_Text = nullptr;
  GameObject* skill_3_Big_Boom_Object = nullptr;
  Player_Skill_3_Run* skill_3_Script_Controller = nullptr;

  // The fighter's own parts.
  Animator* ani = nullptr;
  Rigidbody2D* rb = nullptr;
  GameObject* camera_Object = nullptr;

 private:
  bool FightIsOff() const;
  void BackToIdle();
  void StopBody();
  void PlayClip(AudioSource* source, int clip);
  void Fire(const char* trigger);
  void SetRun(int value);
  void ShowEnergy();
  void ShowHealth();
  void SetKaioText(Color color, int multiplier);
  void SetBarColor(Color color);
  void ShowFullPowerIcon(bool god);
  void Announce();
  void FindSceneReferences();
  void WireControls();
  void ApplyTransformLook();

  std::array<Color, 3> skillImageBase_{Color::White(), Color::White(), Color::White()};
  bool skillImageBaseKnown_ = false;
  ObjectHandle bossHandle_;  // the nearest foe can be a boss that is destroyed when it dies
  char hpText_[24] = {};
};
