#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/CoinBank.h"
#include "core/Component.h"
#include "core/Math.h"
#include "fighters/enemies/FoeLinks.h"
#include "fighters/player/PlayerBattleHost.h"

struct AudioClip;
class AudioSource;
class BattleBoss;
class BattleEnemy;
class BattlePlayer;
class Button;
class E_Ui_Hp;
class GameObject;
class Gold_Gem_Drop_Controller;
class InterstitialRequest;
class Slider;
class SpriteRenderer;
class Text;

// The orchestrator of one battle, on the object tagged "GameController" of the "Play" scene. It
// owns what belongs to the battle rather than to one fighter: the balances and this battle's
// earnings, the level number and its set-up, the pool of six enemies and the spawn loop, the boss
// entrance, the result step, the coin ring, the damage numbers and the hit flashes.
//
// Fields marked "scene" are wired by the scene builder; animation controllers are the animated
// objects, driven through FireAnimTrigger.
//
// The fighters and the coins never see this class: they speak to the battle through the links
// they declare (FoeBattle for the foes, PlayerBattleHost for the player, CoinBank for the coins),
// which the orchestrator implements. The dependency runs one way, from the battle to them.
class GameController : public Component, public FoeBattle, public PlayerBattleHost, public CoinBank {
 public:
  static constexpr int kPoolSize = 6;
  static constexpr int kMaxAlive = 6;
  static constexpr int kStoryEnemies = 20;
  static constexpr int kInfinityEnemies = 10;
  static constexpr int kCoinRing = 15;
  static constexpr float kSpawnAhead = 15.0f;
  static constexpr float kBossAhead = 18.0f;
  static constexpr float kArenaBossAhead = 8.0f;
  static constexpr float kFirstSpawnDelay = 3.0f;
  static constexpr float kResultDelay = 2.0f;
  static constexpr float kBossBarDelay = 1.0f;
  static constexpr float kBossEntryDelay = 2.0f;
  static constexpr float kCameraAspect = 1.6666666f;

  static void BindOperations();

  void Start() override;
  void Update() override;
  // Losing the app's focus mid-fight pauses it, so the player comes back to the pause screen.
  void OnApplicationPause(bool paused) override;

  // Start of the level (quest counters, level number by mode, set-up).
  void Add_Enemy();
  // Why a battle of the current mode and stored level would have nothing to fight (every boss
  // beaten, the ladder run out, fighters missing from the content), or empty when it has. Read
  // before the battle starts: such a battle is refused rather than left standing forever.
  std::string NothingToFight() const;
  // An ordinary enemy's death animation has ended; it parks at pos_End_Death.
  void Set_Enemy_Death(GameObject* this_Enemy_Death, Vec3 pos_End_Death) override;
  void Pause_Game();
  void Resume_Game();

  // Level composition.
  void Set_Enemy_Story_Infinity_Game();
  void Set_Enemy_Damage_Gold_Per_Level();
  void Check_Level_Have_Boss();
  void Begin_Add_Boss();
  void Add_Boss();
  void Set_Boss_Arena();
  void Active_Animation_Arena();
  void End_Arena_Animation();
  void Return_Skill_2_Skill_3_Value(float a, float b);

  // Outcome.
  void Add_Next_Level_Have_Only_ENemy();
  void Remove_Boss_Object(GameObject* b_Object) override;
  void Death_Boss(GameObject* b_Object) override;
  void CheckWin() override;
  // The interstitial: shown when the end-of-battle draw asks for it; destroyed from the result
  // screen's buttons when it was drawn to show.
  void Add_Show_Ads();
  void DesTroy_Int_Ads();

  // Loot.
  void Set_Spawn_Gold_Ball(int this_Boss_Or_enemy, GameObject* this_Pos_Enemy_Death) override;
  void Set_Spawn_Gold_Or_Ball_Per_Enemy(int enemy_Or_Boss_Death, GameObject* this_Enemy_Or_Boss_Obj) override;
  void Add_Gold_Ball_Per_Coin(int is_Gold_Coin, GameObject* object_SetActive) override;

  // Damage numbers and hit flashes.
  void Add_Hp_Ui_Enemy(GameObject* enemy_Transform, std::int32_t player_Dame_Trans, int is_Crit_Or_Not,
                       int choose_Hp_Text) override;
  void Add_Hit_Effect_Animation(GameObject* this_Pos_Spawn_Hit, int Block_Or_At) override;

  // What the foes ask of the battle.
  bool FoeBattleHalted() const override { return isLost_Win; }
  int FoeBattleLevel() const override { return choose_Level_Game; }
  std::int32_t FoeEnemyDame() const override { return enemy_Dame; }
  std::int32_t FoeBossDame() const override { return Boss_Dame; }
  void FoeSetBossSkillFactors(float skill_2, float skill_3) override { Return_Skill_2_Skill_3_Value(skill_2, skill_3); }

  // What the player fighter asks of the battle.
  bool IsLostWin() const override { return isLost_Win; }
  void SetLostWin(bool halted) override;
  void PlayerDefeated() override;
  void SetWinGame(bool won) override { is_Win_Game = won; }
  const std::vector<GameObject*>& FoesInPlay() const override { return da_Spawm_Enemy_Object; }
  std::int32_t EnemyDame() const override { return enemy_Dame; }
  std::int32_t BossDame() const override { return Boss_Dame; }
  float BossSkill2Factor() const override { return boss_Skill_2_PhanTram_Damage; }
  float BossSkill3Factor() const override { return boss_Skill_3_PhanTram_Damage; }
  void ShowHitNumber(GameObject* at, std::int32_t value, bool critical, int kind) override {
    Add_Hp_Ui_Enemy(at, value, critical ? 1 : 0, kind);
  }
  void ShowHitSpark(GameObject* at, int kind) override { Add_Hit_Effect_Animation(at, kind); }
  void EndArenaIntro() override { End_Arena_Animation(); }
  void HeavyHitTaken() override;

  // What a coin asks of the battle.
  int& PickupEffectTurn() override { return gold_Drop_Effect_Ani_Score; }

  // The short number text into a widget (prefix, number, suffix).
  void RenDer_Text(Text* text, std::int32_t value, const char* prefix);

  // --- data, in the order the battle's design lists it ---
  InterstitialRequest* show_In_Ads_Full_Screen = nullptr;
  AudioSource* gameCon_AudioSound = nullptr;
  std::vector<const AudioClip*> gameCon_Audio_Clip;  // scene: [0] win tune, [1] coin pickup
  GameObject* ui_Game_Canvas = nullptr;              // scene
  GameObject* pause_Game_Canvas = nullptr;           // scene
  GameObject* win_Lost_Game_Canvas = nullptr;        // scene
  // scene: keys and pad walk the pause and result screens; off while fighting, where the arrows
  // move the fighter
  GameObject* menu_Focus = nullptr;
  // scene: the result screen's way on to the mode's select screen. After a defeat it opens the
  // same select (a lost level stays where it was), so it is labelled for that, not "NEXT".
  Button* result_Next_Button = nullptr;
  Text* win_Level_Text = nullptr;             // scene
  GameObject* win_Lost_Banner_Ani = nullptr;  // scene
  Text* new_Level_Story_Infi_Add = nullptr;   // scene
  GameObject* next_Level_Ani = nullptr;       // scene
  Text* set_level_Game_Text = nullptr;        // scene
  bool isLost_Win = true;
  int random_Show_Ads = 0;
  bool is_Win_Game = false;
  GameObject* player_Obj = nullptr;  // scene
  BattlePlayer* player_Controll = nullptr;
  std::array<Text*, 2> phan_Tram_Extra_Resources_Text{};  // scene
  float extra_Resources_X_Gold_Ball = 0;
  std::int32_t total_Gold_Value = 0;
  std::int32_t total_Ball_Value = 0;
  std::int32_t total_Gem_Value = 0;
  std::int32_t earn_Gold_Value = 0;
  std::int32_t earn_Ball_Value = 0;
  std::int32_t earn_Gem_Value = 0;
  std::array<Text*, 2> earn_Gold_Text{};  // scene: [0] running counter, [1] result screen
  std::array<Text*, 2> earn_Ball_Text{};  // scene
  Text* earn_Gem_Text = nullptr;          // scene
  std::int32_t level_Game = 0;
  int choose_Level_Game = 0;
  std::int32_t kill_Monter_Quest = 0;
  std::int32_t death_Quest = 0;
  std::int32_t kill_Boss_Arena_Quest = 0;
  // Arena wins are the game's tournament wins ("Q_WIN_TORNAMENTS"), kept beside the boss count.
  std::int32_t win_Tornaments_Quest = 0;
  std::int32_t gold_Per_Enemy = 0;
  std::int32_t ball_Per_Enemy = 0;
  std::int32_t bonus_Gem_Per_Level = 0;
  std::int32_t gold_Per_Boss_Arena = 0;
  std::int32_t ball_Per_Boss_Arena = 0;
  std::int32_t gem_Per_Boss_Arena = 0;
  Vec3 pos_Spam_Monter{};
  std::vector<std::string> name_Enemy_Load_1;  // scene: at least 21 template names
  std::vector<std::string> name_Enemy_Load_2;  // scene: at least 12
  std::vector<std::string> name_Enemy_Load_3;  // scene: at least 8
  std::string enemy_Object_perfabs_1_1;        // the roster's templates, by name
  std::string enemy_Object_perfabs_1_2;
  std::string enemy_Object_perfabs_2;
  std::string enemy_Object_perfabs_3;
  std::vector<GameObject*> start_Enemy_Object;
  std::vector<BattleEnemy*> enemy_Monter_Contro;
  std::vector<GameObject*> chua_Spawm_Enemy_Object;  // waiting pool members
  std::vector<GameObject*> da_Spawm_Enemy_Object;    // fighters in play (enemies and the boss)
  int random_Enemy_Spawm = 0;
  float time_Spawm_Enemy = 0;
  float time_Need_Spawm_Enemy = 0;
  int current_Enemy_Spawm = 0;
  int current_Enemy_Alive = 0;
  int total_Enemy_Death = 0;
  int total_Enemy_Need_Spawned = 0;
  std::int32_t enemy_Dame = 0;
  float x_Enemy_Health = 0;
  Slider* boss_Hp_Slider_Sli = nullptr;      // scene
  GameObject* boss_Hp_Slider_Ani = nullptr;  // scene
  // scene: what the bar draws, under its animator; hidden with the rest of the HUD on the pause
  // and result screens (the animator itself stays on, so the bar keeps its place in or out)
  GameObject* boss_Hp_Bar = nullptr;
  Text* boss_Hp_Text = nullptr;              // scene
  std::vector<std::string> total_Name_Boss;  // scene: 48 boss template names
  std::string this_Name_Boss;
  std::string boss_Perfabs;
  GameObject* boss_Object = nullptr;
  BattleBoss* boss_Contro = nullptr;
  bool is_Have_Boss = false;
  std::int32_t Boss_Dame = 0;
  float boss_Skill_2_PhanTram_Damage = 0;
  float boss_Skill_3_PhanTram_Damage = 0;
  std::vector<GameObject*> hp_Enemy_Ui_Object;  // scene
  std::vector<E_Ui_Hp*> hp_E_Ui_Controll;       // scene
  int score_Hp_E_Ui = 0;
  int hp_E_Ui_spotinglayer = 200;
  std::vector<GameObject*> hit_Effect_Object;  // scene
  std::vector<GameObject*> hit_Effect_Ani;     // scene
  int score_Hit_Effect = 0;
  std::vector<GameObject*> gold_Ball_Icon_Obj;  // scene: 15 coins
  std::vector<Gold_Gem_Drop_Controller*> gold_Ball_Icon_Code;
  int score_Spawn_Coin = 0;
  int random_Spawn_Coin = 0;
  int gold_Drop_Effect_Ani_Score = 0;
  std::array<SpriteRenderer*, 3> backGround_Sprite_RenDer{};  // scene
  std::vector<std::string> backGround_Sprites;                // scene: one picture per chapter

 private:
  // Which outcome was decided first. A win is decided when the level's last foe is booked dead,
  // a loss when the fighter falls; both can be under way at once (a ball already in flight), and
  // the first one stands.
  enum class Outcome { Open, Won, Lost };
  // Decides the win unless the loss came first; false when it did.
  bool DecideWin();

  Outcome outcome_ = Outcome::Open;
  bool resultShown_ = false;  // the result step runs once per battle scene
  void ShowBackground(int index);
  void ShowLevelLabel(const char* prefix, int level, Text* text);
  void PlayClip(int index);
  void SetShown(GameObject* o, bool shown);
  GameObject* Player() const { return player_Obj; }
};
