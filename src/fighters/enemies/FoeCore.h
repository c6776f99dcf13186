#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameObject.h"
#include "core/Math.h"
#include "fighters/enemies/FoeLinks.h"

struct AudioClip;
class Animator;
class AudioSource;
class Ball_1_Skill_Run;
class GameObject;
class Rigidbody2D;

// The animation cues a foe fires; an ordinary enemy's names start with "E_", a boss's with "B_".
enum class FoeCue {
  At_1,
  At_2,
  At_3,
  At_4,
  Skill_1_1,
  Skill_1_2,
  Skill_2,
  Skill_3,
  Power_Up,
  Flash,
  Flash_At,
  Def,
  Hurt_1,
  Hurt_2,
  Hurt_3,
  Death,
  Reset_Death,
  Idle,
  Summon,
  Count
};

// What ordinary enemies and bosses share: the same phases, flags, clocks, hit intake and sound
// table, and the animation-event operations that behave alike. Monter_Controller and
// Boss_Controller add their own odds and timings through the virtual steps. Not a component
// itself, so each fighter can be the kind of component the battle looks for.
class FoeCore {
 public:
  virtual ~FoeCore() = default;

  // --- fields shared by both, in the order the fighters declare them ---
  AudioSource* e_AudioSound = nullptr;
  std::vector<const AudioClip*> e_Audi_Clip;  // 15 clips, by the sound table
  FoeBattle* game_Controll = nullptr;
  Animator* e_Ani = nullptr;
  Rigidbody2D* e_Rb = nullptr;
  GameObject* player_Object = nullptr;
  FoeTarget* player_Code = nullptr;
  int set_Random_Crit_dame = 0;
  std::int32_t enemy_Hit_Dame = 0;
  int level_Game_To_Set_Enemy = 0;
  bool isAttack = false;
  bool isEnd_Attack = false;
  float timeAttack = 0;
  float time_Wait_Attack = 0;
  float distance_Attack = 0;
  float speed = 12;
  std::int32_t start_Health_Enemy = 0;
  std::int32_t current_Health_Enemy = 0;
  bool isEnemy_Hurt = false;
  int random_Hurt = 0;
  bool isEnemy_Death = false;
  int score_Attack = 0;
  bool is_Defen = false;
  float time_Wait_Run_Player = 0;
  float time_Need_Wait_Run_Player = 0;
  bool is_Wait_Run = false;
  float time_Active_Run_Wait = 0;
  float time_Need_Active_Run_Wait = 0;
  int random_Enemy_Ani = 0;
  bool is_Run_Behide = false;
  float time_End_Run_Behide = 0;
  float time_Need_To_End_Run_Behide = 0;
  bool is_Enemy_Skill = false;
  int random_Set_Skill = 0;
  float time_Skill = 0;
  float time_Need_Skill = 0;
  bool is_Skill_Cant_Knock = false;
  int skill_1_Need_Score = 0;
  std::string E_ball_Skill_1_Peafabs;  // the template, by name once loaded
  std::vector<GameObject*> E_ball_1_Object;
  std::string E_Ball_1_Name;
  std::vector<Ball_1_Skill_Run*> E_ball_1_Con;
  int E_score_Ball = 0;
  int skill_2_Need_Score = 0;
  std::string E_ball_Skill_2_Peafabs;
  std::vector<GameObject*> E_ball_2_Object;
  std::string E_Ball_2_Name;
  std::vector<Ball_1_Skill_Run*> E_ball_2_Con;
  int E_score_Ball_2 = 0;

  // --- animation events shared by both ---
  void EndAttack();
  void End_Skill();
  void Check_Death_Enemy();
  void End_Rigibody();
  void Add_Flash_Attack_1();
  void E_Skill_1_Active();
  void E_Skill_2_Active();
  void Add_Fore_Fall_Enemy();
  void Set_Hurt_Enemy();
  void End_Hurt_Enemy();
  void End_Death_Enemy_2();
  virtual void Check_End_Power_Up() = 0;
  virtual void Add_Flash_Nomar() = 0;
  virtual void Add_Flash_Attack_2() = 0;
  virtual void Set_Enemy_Death_Enemy() = 0;
  virtual void End_Reset_Death_To_Awaken_Enemy() = 0;

  // A hit of kind 1..4 from the hurt box.
  void Add_Dame(int a);

  // Sounds: each stops the player, sets the clip and plays it.
  void Add_Sound_Punch();
  void Add_Sound_Hurt() { PlaySound(2); }
  void Add_Sound_Saiyan() { PlaySound(3); }
  void Add_Sound_Def() { PlaySound(4); }
  void Add_Sound_Flash_Begin() { PlaySound(5); }
  void Add_Sound_Flash_Attack() { PlaySound(6); }
  void Add_Sound_Death() { PlaySound(7); }
  void Add_Sound_Skill_1() { PlaySound(8); }
  void Add_Sound_Skill_2_Sword() { PlaySound(9); }
  void Add_Sound_Skill_2_Beam() { PlaySound(10); }
  void Add_Sound_Skill_2_Shoot() { PlaySound(11); }
  void Add_Sound_Skill_3_Kam() { PlaySound(12); }
  void Add_Sound_Skill_3_Sprit_Boom() { PlaySound(13); }
  void Add_Sound_Skill_3_Begin() { PlaySound(14); }

  // Signed distance to the player, positive while the foe stands to the right.
  float DistanceToPlayer() const;

 protected:
  // The foe's own object (the component's gameObject).
  virtual GameObject* Self() const = 0;
  virtual const char* CueName(FoeCue cue) const = 0;
  virtual const char* RunParameter() const = 0;

  // The steps where enemies and bosses differ.
  virtual void PauseStart() = 0;
  virtual void AttackRange() = 0;
  virtual void MidRange() = 0;
  virtual void FarRange() = 0;
  virtual void RetreatEnd() = 0;
  virtual float NextEngageLength() = 0;
  virtual void BlockRoll() = 0;
  virtual void React(int kind) = 0;
  virtual void AfterHit() {}

  // The decision step of every frame.
  void Decide();
  // Set-up shared by both: references, sound player, animator, body; the skill-ball pools.
  void LinkUp(GameObject* gameCon_Object, GameObject* player_Obj_Load);
  // Which pool: 1 or 2.
  void BuildPool(int pool, int count, const std::string& name, std::string& templ, std::vector<GameObject*>& objects,
                 std::vector<Ball_1_Skill_Run*>& cons, int& next);
  // The behaviour resets common to both, with the fighter's own lengths.
  struct ResetLengths {
    float engage[2], pause[2], retreat[2], attackWait[2];
  };
  void ResetBehaviour(const ResetLengths& r);

  void Fire(FoeCue cue);
  void SetRun(int v);
  void Stop();
  void StartSpecial(FoeCue cue, float a, float b);
  // Teleport away with a short wait before the next skill roll (escapes and far-range flashes).
  void FlashAway();
  // Teleport strike with a wait of U[0.5, 1].
  void FlashStrike();
  void Advance();
  void MoveX(float dx);
  Vec3 HidingSpot() const;
  void PlaySound(int index);
  void FireBall(std::vector<GameObject*>& objects, std::vector<Ball_1_Skill_Run*>& cons, int& next, float dx);
  static void WakeParked(GameObject* o);
  void DestroyPool(int pool, std::vector<GameObject*>& objects, std::vector<Ball_1_Skill_Run*>& cons);
  // Destroys an object known by its handle, if it still exists: when the whole scene goes, the
  // balls may already be gone by the time their owner is.
  static void DestroyIfAlive(ObjectHandle h);
  bool Halted() const;

 private:
  std::vector<ObjectHandle> poolHandles_[2];
};
