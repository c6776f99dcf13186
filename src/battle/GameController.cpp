/*
 * Runs one battle from set-up to reward. Start reads the balances and builds either a pool of
 * enemies or the arena boss; Update sends the pool out one by one, and the reported deaths lead to
 * a boss, the next infinity level or a decided outcome. isLost_Win halts the fight for entry,
 * pause and end alike, while outcome_ records who won, and the first decision stands. Later steps
 * are started through Invoke after a delay, ending in CheckWin, which pays, updates progress and
 * saves. Enemies move between a waiting list and an in-play list instead of being created anew.
 */
#include "battle/GameController.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "audio/AudioSource.h"
#include "battle/AnimTrigger.h"
#include "battle/E_Ui_Hp.h"
#include "battle/Gold_Gem_Drop_Controller.h"
#include "battle/Hit_Feedback.h"
#include "battle/InterstitialRequest.h"
#include "battle/LevelRules.h"
#include "battle/StatTotals.h"
#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "fighters/enemies/BattleBoss.h"
#include "fighters/enemies/BattleEnemy.h"
#include "fighters/player/BattlePlayer.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/Balance.h"
#include "profile/NumberText.h"
#include "profile/ProfileKeys.h"
#include "profile/Profile_Store.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "services/Random.h"
#include "ui/Button.h"
#include "ui/Slider.h"
#include "ui/Text.h"

namespace {
// The values of choose_Mode_Level; NothingToFight spells the same three numbers out in its
// message.
constexpr int kStory = 1;
constexpr int kInfinity = 2;
constexpr int kArena = 3;

int Mode() { return Z_Main_Menu_Ui_Controller::choose_Mode_Level; }

// Plain numbers go through a stack buffer: a widget keeps its own reserved string.
void SetNumber(Text* t, const char* prefix, std::int32_t v) {
  if (!t) return;
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%s%d", prefix, static_cast<int>(v));
  t->SetText(std::string_view(buf, n > 0 ? static_cast<std::size_t>(n) : 0));
}

// Does nothing when the object is not listed, so a boss can be taken out twice. The order of the
// others is kept.
void Remove(std::vector<GameObject*>& list, GameObject* o) {
  auto it = std::find(list.begin(), list.end(), o);
  if (it != list.end()) list.erase(it);
}
}  // namespace

void GameController::BindOperations() {
  Bindings::Bind<GameController>("GameController", "Pause_Game", &GameController::Pause_Game);
  Bindings::Bind<GameController>("GameController", "Resume_Game", &GameController::Resume_Game);
  Bindings::Bind<GameController>("GameController", "DesTroy_Int_Ads", &GameController::DesTroy_Int_Ads);
}

void GameController::SetShown(GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void GameController::PlayClip(int index) {
  // A missing source or an index outside the clip list means silence, not an error. There is one
  // source for all clips, so a new clip cuts off the one still playing.
  if (!gameCon_AudioSound || index < 0 || static_cast<std::size_t>(index) >= gameCon_Audio_Clip.size()) return;
  gameCon_AudioSound->Stop();
  gameCon_AudioSound->clip = gameCon_Audio_Clip[static_cast<std::size_t>(index)];
  gameCon_AudioSound->Play();
}

// Puts the same picture on every background renderer; an index outside the list leaves the present
// one.
void GameController::ShowBackground(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= backGround_Sprites.size()) return;
  for (SpriteRenderer* r : backGround_Sprite_RenDer)
    if (r) r->sprite = backGround_Sprites[static_cast<std::size_t>(index)];
}

void GameController::ShowLevelLabel(const char* prefix, int level, Text* text) {
  if (!text) return;
  char buf[48];
  const std::size_t n = LevelRules::FormatLevel(buf, sizeof buf, prefix, level);
  // The length is capped at 47 so that the view stays inside the buffer even if FormatLevel
  // reports a longer text.
  text->SetText(std::string_view(buf, std::min(n, sizeof buf - 1)));
}

void GameController::RenDer_Text(Text* text, std::int32_t value, const char* prefix) {
  RenderNumberText(text, value, prefix);
}

// ---------------------------------------------------------------------------------------------
// Start, spawning, deaths, pause.

void GameController::Start() {
  if (GameObject* cam = FindWithTag("MainCamera"))
    if (auto* c = cam->GetComponent<Camera>()) c->aspect = kCameraAspect;
  // Pause_Game sets the scale to 0, and a battle entered after leaving a paused one must not begin
  // frozen.
  Time::timeScale = 1.0f;

  gameCon_AudioSound = gameObject->GetComponent<AudioSource>();
  show_In_Ads_Full_Screen = gameObject->GetComponent<InterstitialRequest>();

  // The balances are read once here; CheckWin adds the earnings to these copies and writes the
  // sums back, so a balance stored by other code during the battle would be overwritten.
  total_Gold_Value = Profile_Store::GetInt(ProfileKeys::kGold);
  total_Ball_Value = Profile_Store::GetInt(ProfileKeys::kBall);
  total_Gem_Value = Profile_Store::GetInt(ProfileKeys::kGem);

  earn_Gold_Value = earn_Ball_Value = earn_Gem_Value = 0;
  if (earn_Gold_Text[0]) earn_Gold_Text[0]->SetText("0");
  if (earn_Ball_Text[0]) earn_Ball_Text[0]->SetText("0");
  if (earn_Gem_Text) earn_Gem_Text->SetText("0");

  if (!player_Obj) throw std::logic_error("GameController: the battle scene has no player object");
  player_Controll = player_Obj->GetComponent<BattlePlayer>();
  if (player_Controll) player_Controll->Start_Player_Set_Ablity();

  is_Have_Boss = false;
  // The battle begins halted: Update sends no enemy until SetLostWin or Resume_Game clears the
  // flag.
  isLost_Win = true;
  score_Hp_E_Ui = 0;
  // Each damage number takes the next drawing order, 200, 201 and so on, so a newer one lies above
  // the older ones.
  hp_E_Ui_spotinglayer = 200;
  score_Hit_Effect = 0;
  gold_Drop_Effect_Ani_Score = 0;
  score_Spawn_Coin = 0;
  random_Spawn_Coin = 0;

  // Kept index for index with gold_Ball_Icon_Obj, which is why a coin without the component still
  // gets a null entry.
  gold_Ball_Icon_Code.clear();
  gold_Ball_Icon_Code.reserve(gold_Ball_Icon_Obj.size());
  for (GameObject* coin : gold_Ball_Icon_Obj)
    gold_Ball_Icon_Code.push_back(coin ? coin->GetComponent<Gold_Gem_Drop_Controller>() : nullptr);

  // In play: up to six enemies and the boss. Reserved now so spawning never grows a list.
  chua_Spawm_Enemy_Object.reserve(kPoolSize);
  da_Spawm_Enemy_Object.reserve(kPoolSize + 2);

  Add_Enemy();
}

void GameController::Add_Enemy() {
  // The quest counters are raised in memory during the battle and written back by CheckWin.
  kill_Monter_Quest = Profile_Store::GetInt(ProfileKeys::kQKillMonters);
  death_Quest = Profile_Store::GetInt(ProfileKeys::kQDeath);
  kill_Boss_Arena_Quest = Profile_Store::GetInt(ProfileKeys::kQKillBossArena);
  win_Tornaments_Quest = Profile_Store::GetInt(ProfileKeys::kQWinTornaments);

  const int mode = Mode();
  // The arena has no pool and no spawn timer: its boss is placed during set-up, so the counters
  // below are left alone.
  if (mode == kArena) {
    choose_Level_Game = Profile_Store::GetLevel(ProfileKeys::kArena);
    Set_Boss_Arena();
    return;
  }
  if (mode == kInfinity)
    choose_Level_Game = Profile_Store::GetLevel(ProfileKeys::kLevelInfinity);
  else if (mode == kStory)
    choose_Level_Game = Level_Controller::this_Level;
  else
    return;

  Set_Enemy_Story_Infinity_Game();
  // These win over whatever the level set-up did.
  time_Spawm_Enemy = 0;
  time_Need_Spawm_Enemy = kFirstSpawnDelay;
  current_Enemy_Spawm = current_Enemy_Alive = total_Enemy_Death = 0;
  total_Enemy_Need_Spawned = mode == kStory ? kStoryEnemies : kInfinityEnemies;
}

// Returns an empty string when the battle can be fought, otherwise the first obstacle found. It
// looks names up without creating anything and repeats the indexes of the set-up, A - 1 in the
// arena and BossIndex elsewhere, so a change to either must be made in both places.
std::string GameController::NothingToFight() const {
  const Resources& res = Engine::Get().resources();
  char buf[160];
  auto say = [&buf](const char* fmt, auto... args) {
    std::snprintf(buf, sizeof buf, fmt, args...);
    return std::string(buf);
  };
  // The first name of `names` (from `from` to `to`) the content cannot load, or null.
  auto firstMissing = [&res](const std::vector<std::string>& names, std::size_t from,
                             std::size_t to) -> const std::string* {
    // The range is half open and ends at the list's end, so an index past the list counts as not
    // missing; callers check the size first.
    for (std::size_t i = from; i < to && i < names.size(); ++i)
      if (!res.Has(names[i])) return &names[i];
    return nullptr;
  };
  const int mode = Mode();
  if (mode == kArena) {
    const int A = Profile_Store::GetLevel(ProfileKeys::kArena);
    if (A > LevelRules::kArenaLevels)
      return say("arena level %d has no boss to fight: all %d arena bosses are beaten", A, LevelRules::kArenaLevels);
    if (A < 1) return say("arena level %d is not one of the arena levels 1 to %d", A, LevelRules::kArenaLevels);
    // A is at least 1 by now, so the cast cannot wrap around.
    if (static_cast<std::size_t>(A) > total_Name_Boss.size())
      return say("the battle layout names no boss for arena level %d", A);
    // Looks at a single entry: arena level 3 checks index 2 only.
    if (const std::string* n = firstMissing(total_Name_Boss, A - 1, A))
      return say("the content has no fighter template \"%s\" for the boss of arena level %d", n->c_str(), A);
    return {};
  }
  if (mode != kStory && mode != kInfinity)
    return say("the game mode is %d; a battle is fought in mode 1 (story), 2 (infinity) or 3 (arena)", mode);
  const int L = mode == kInfinity ? Profile_Store::GetLevel(ProfileKeys::kLevelInfinity) : Level_Controller::this_Level;
  // Tested before the general ladder check, so a finished run gets its own message and not that of
  // an invalid level.
  if (mode == kInfinity && L > LevelRules::kStoryLevels)
    return say("the infinity run is stored at level %d, past the last level %d: every chapter is beaten", L,
               LevelRules::kStoryLevels);
  if (!LevelRules::InLadder(L))
    return say("%s level %d is not one of the levels 1 to %d", mode == kInfinity ? "infinity" : "story", L,
               LevelRules::kStoryLevels);
  const std::pair<const char*, const std::vector<std::string>*> rosters[] = {{"name_Enemy_Load_1", &name_Enemy_Load_1},
                                                                             {"name_Enemy_Load_2", &name_Enemy_Load_2},
                                                                             {"name_Enemy_Load_3", &name_Enemy_Load_3}};
  // Each roster is checked in full, including names that the chapter at hand may not use.
  for (const auto& [field, names] : rosters) {
    if (names->empty()) return say("the battle layout names no fighters in %s", field);
    if (const std::string* n = firstMissing(*names, 0, names->size()))
      return say("the content has no fighter template \"%s\" (%s)", n->c_str(), field);
  }
  // The bosses this battle can meet: the level's own in story, the rest of the chapter's in an
  // infinity run.
  const int last = mode == kInfinity ? (LevelRules::Chapter(L) * LevelRules::kLevelsPerChapter) : L;
  for (int level = L; level <= last; ++level) {
    if (!LevelRules::IsBossLevel(level)) continue;
    const auto i = static_cast<std::size_t>(LevelRules::BossIndex(level));
    if (i >= total_Name_Boss.size()) return say("the battle layout names no boss for level %d", level);
    if (const std::string* n = firstMissing(total_Name_Boss, i, i + 1))
      return say("the content has no fighter template \"%s\" for the boss of level %d", n->c_str(), level);
  }
  return {};
}

void GameController::Update() {
  // Once the level's last enemy is out the timer stops as well, so nothing joins the boss fight.
  if (isLost_Win || current_Enemy_Spawm >= total_Enemy_Need_Spawned) return;
  // The timer keeps running while all six are out, so a freed slot is filled at once.
  time_Spawm_Enemy += Time::deltaTime;
  if (time_Spawm_Enemy < time_Need_Spawm_Enemy || current_Enemy_Alive > kMaxAlive - 1) return;
  if (chua_Spawm_Enemy_Object.empty()) return;  // a level without a pool (outside the ladder)

  pos_Spam_Monter = {player_Obj->position().x + kSpawnAhead, 0, 0};
  // The draw runs over the waiting enemies only: with six waiting it gives an index from 0 to 5,
  // with one waiting 0.
  random_Enemy_Spawm = Random::Int(0, static_cast<int>(chua_Spawm_Enemy_Object.size()) - 1);
  GameObject* e = chua_Spawm_Enemy_Object[static_cast<std::size_t>(random_Enemy_Spawm)];
  e->SetActive(true);
  e->SetPosition(pos_Spam_Monter);
  // The pointer was taken before the erase, which moves the later entries down and makes the index
  // stand for another enemy.
  da_Spawm_Enemy_Object.push_back(e);
  chua_Spawm_Enemy_Object.erase(chua_Spawm_Enemy_Object.begin() + random_Enemy_Spawm);

  const int mode = Mode();
  // The wait for the next enemy is drawn anew each time, shorter in an infinity run than in story.
  if (mode == kInfinity)
    time_Need_Spawm_Enemy = Random::Float(1.0f, 3.0f);
  else if (mode == kStory)
    time_Need_Spawm_Enemy = Random::Float(1.5f, 4.0f);

  // The surplus is dropped: if the timer reached 9 seconds against a wait of 2 while the field was
  // full, one enemy comes, not four, and the next waits its full time.
  time_Spawm_Enemy = 0;
  ++current_Enemy_Spawm;
  ++current_Enemy_Alive;
}

// Called once per dead enemy. The object is hidden, moved and put back in the waiting list, which
// lets a level send more enemies than the pool holds. The death that completes the level's count
// also decides what comes next.
void GameController::Set_Enemy_Death(GameObject* this_Enemy_Death, Vec3 pos_End_Death) {
  // Counted before any other test, so a kill made after the player fell still counts for the
  // quest.
  kill_Monter_Quest = Balance::CountOne(kill_Monter_Quest);
  if (this_Enemy_Death) {
    this_Enemy_Death->SetActive(false);
    this_Enemy_Death->SetPosition(pos_End_Death);
    chua_Spawm_Enemy_Object.push_back(this_Enemy_Death);
    Remove(da_Spawm_Enemy_Object, this_Enemy_Death);
  }
  --current_Enemy_Alive;
  ++total_Enemy_Death;
  if (total_Enemy_Death < total_Enemy_Need_Spawned) return;
  if (outcome_ == Outcome::Lost) return;  // the fighter fell first: this level is not won

  // Must come before the level is raised, because it asks about the level just fought.
  Check_Level_Have_Boss();
  if (is_Have_Boss) return;  // the boss comes; its death moves the battle on

  // From here on the field names the next level. CheckWin relies on this and shows L - 1 after a
  // win.
  ++choose_Level_Game;
  if (Mode() == kInfinity) {
    Invoke(
        gameObject, kResultDelay, [this] { Add_Next_Level_Have_Only_ENemy(); }, "Add_Next_Level_Have_Only_ENemy");
  } else if (Mode() == kStory && DecideWin()) {
    // The win is decided and the fight halted at once; only the result screen waits for the delay.
    Invoke(
        gameObject, kResultDelay, [this] { CheckWin(); }, "CheckWin");
  }
}

// Returns false and changes nothing if the player has already lost, so callers schedule the result
// screen only on true.
bool GameController::DecideWin() {
  if (outcome_ == Outcome::Lost) return false;
  outcome_ = Outcome::Won;
  isLost_Win = true;
  is_Win_Game = true;
  return true;
}

// Halts the fight in either case, but a battle already won stays won when the player falls during
// the delay before the result.
void GameController::PlayerDefeated() {
  isLost_Win = true;
  if (outcome_ == Outcome::Open) outcome_ = Outcome::Lost;
}

void GameController::Pause_Game() {
  if (isLost_Win) return;  // entry animation, death, victory, or already paused
  // Both are needed: the scale stops scaled time, and the flag stops code that tests it, such as
  // Update here and the camera.
  Time::timeScale = 0.0f;
  isLost_Win = true;
  SetShown(ui_Game_Canvas, false);
  SetShown(boss_Hp_Bar, false);
  SetShown(pause_Game_Canvas, true);
  SetShown(menu_Focus, true);
}

// The reverse of Pause_Game, panel by panel; a panel added to one belongs in the other too.
void GameController::Resume_Game() {
  Time::timeScale = 1.0f;
  isLost_Win = false;
  SetShown(ui_Game_Canvas, true);
  SetShown(boss_Hp_Bar, true);
  SetShown(pause_Game_Canvas, false);
  SetShown(menu_Focus, false);
}

void GameController::OnApplicationPause(bool paused) {
  // Coming back to the app does not resume the fight; that takes a call to Resume_Game.
  if (paused) Pause_Game();
}

void GameController::SetLostWin(bool halted) {
  // Stored before the pause check, because Pause_Game returns at once while the flag is still
  // true.
  isLost_Win = halted;
  // The entry animation ignores a pause; a fight that begins while the app is away (the phone
  // turned upright or the tab hidden during loading or the entry) begins on the pause screen.
  if (!halted && Engine::Get().applicationPaused()) Pause_Game();
}

// ---------------------------------------------------------------------------------------------
// Level composition.

void GameController::Set_Enemy_Story_Infinity_Game() {
  const int L = choose_Level_Game;
  ShowLevelLabel("Lv: ", L, set_level_Game_Text);

  start_Enemy_Object.assign(kPoolSize, nullptr);
  enemy_Monter_Contro.assign(kPoolSize, nullptr);

  const bool inLadder = LevelRules::InLadder(L);
  if (inLadder) {
    const int C = LevelRules::Chapter(L);
    const LevelRules::Roster r = LevelRules::ChapterRoster(C);
    auto pick = [](const std::vector<std::string>& names, int i, const char* array) -> const std::string& {
      // A missing roster entry stops the set-up with the name of the list and the index, before
      // any enemy is created.
      if (i < 0 || static_cast<std::size_t>(i) >= names.size())
        throw std::out_of_range(std::string("GameController: ") + array + " has no entry " + std::to_string(i));
      return names[static_cast<std::size_t>(i)];
    };
    enemy_Object_perfabs_1_1 = pick(name_Enemy_Load_1, r.slot1_1, "name_Enemy_Load_1");
    enemy_Object_perfabs_1_2 = pick(name_Enemy_Load_1, r.slot1_2, "name_Enemy_Load_1");
    enemy_Object_perfabs_2 = pick(name_Enemy_Load_2, r.slot2, "name_Enemy_Load_2");
    enemy_Object_perfabs_3 = pick(name_Enemy_Load_3, r.slot3, "name_Enemy_Load_3");
    x_Enemy_Health = LevelRules::HealthFactor(C);
    // Chapters count from 1 and pictures from 0, so chapter 3 shows picture 2.
    ShowBackground(C - 1);
  }

  // Sets the damage and coin values before the enemies are created and loaded below.
  Set_Enemy_Damage_Gold_Per_Level();
  bonus_Gem_Per_Level = 100;

  chua_Spawm_Enemy_Object.clear();
  da_Spawm_Enemy_Object.clear();
  if (!inLadder) return;  // refused before the scene was built (NothingToFight)

  // The make-up of the pool: two of each fighter from the first list, one from the second and one
  // from the third. As Update draws evenly, a kind with two places comes up more often.
  const std::string* slots[kPoolSize] = {&enemy_Object_perfabs_1_1, &enemy_Object_perfabs_1_1,
                                         &enemy_Object_perfabs_1_2, &enemy_Object_perfabs_1_2,
                                         &enemy_Object_perfabs_2,   &enemy_Object_perfabs_3};
  Resources& res = Engine::Get().resources();
  // Parked at (100, 100), away from the fight, until Update places each one ahead of the player.
  for (int i = 0; i < kPoolSize; ++i)
    start_Enemy_Object[static_cast<std::size_t>(i)] = res.Instantiate(gameObject->scene(), *slots[i], {100, 100, 0});
  for (GameObject* m : start_Enemy_Object) chua_Spawm_Enemy_Object.push_back(m);

  for (int i = 0; i < kPoolSize; ++i) {
    GameObject* m = start_Enemy_Object[static_cast<std::size_t>(i)];
    BattleEnemy* c = m->GetComponent<BattleEnemy>();
    // A template without BattleEnemy keeps its place as null, so both lists share their indexes.
    enemy_Monter_Contro[static_cast<std::size_t>(i)] = c;
    char layer[16];
    // Gives each pool member its own name, Enemy_1 to Enemy_6.
    std::snprintf(layer, sizeof layer, "Enemy_%d", i + 1);
    if (c) c->Load_Ablity_Enemy(gameObject, player_Obj, layer, x_Enemy_Health);
  }
}

void GameController::Set_Enemy_Damage_Gold_Per_Level() {
  LevelRules::PerLevel v;
  // For a level without values the earlier ones stay in force.
  if (!LevelRules::ValuesFor(choose_Level_Game, &v)) return;
  enemy_Dame = v.enemy_Dame;
  gold_Per_Enemy = v.gold_Per_Enemy;
  // The upper end is excluded: a range of 2 to 5 gives 2, 3 or 4. It is drawn once per level, so
  // the ball coins of one level pay alike.
  ball_Per_Enemy = Random::Range(v.ballFrom, v.ballToExclusive);
}

// Leaves its answer in is_Have_Boss, which Set_Enemy_Death reads right after the call to decide
// whether the level is over.
void GameController::Check_Level_Have_Boss() {
  if (LevelRules::IsBossLevel(choose_Level_Game)) {
    const int i = LevelRules::BossIndex(choose_Level_Game);
    if (static_cast<std::size_t>(i) >= total_Name_Boss.size())
      throw std::out_of_range("GameController: total_Name_Boss has no entry " + std::to_string(i));
    // The name is kept in a field because Add_Boss needs it only after two delays.
    this_Name_Boss = total_Name_Boss[static_cast<std::size_t>(i)];
    Invoke(
        gameObject, kBossBarDelay, [this] { Begin_Add_Boss(); }, "Begin_Add_Boss");
    is_Have_Boss = true;
  } else {
    is_Have_Boss = false;
  }
}

// The boss's health bar opens first, and the boss itself follows after a further delay.
void GameController::Begin_Add_Boss() {
  FireAnimTrigger(boss_Hp_Slider_Ani, "Slider_Hp_Boss_Begin");
  Invoke(
      gameObject, kBossEntryDelay, [this] { Add_Boss(); }, "Add_Boss");
}

void GameController::Add_Boss() {
  boss_Perfabs = this_Name_Boss;
  boss_Object = Engine::Get().resources().Instantiate(gameObject->scene(), boss_Perfabs,
                                                      {player_Obj->position().x + kBossAhead, 0, 0});
  boss_Object->SetActive(true);
  da_Spawm_Enemy_Object.push_back(boss_Object);
  boss_Contro = boss_Object->GetComponent<BattleBoss>();
  if (boss_Contro) boss_Contro->Load_Ablity_Enemy(gameObject, player_Obj, boss_Hp_Slider_Sli, boss_Hp_Text);
  // A level's boss deals three times the damage of its enemies: with enemy_Dame at 40 it gets 120.
  // Arena bosses take their own value from ArenaValues.
  Boss_Dame = 3 * enemy_Dame;
}

void GameController::Set_Boss_Arena() {
  const int A = choose_Level_Game;
  SetNumber(set_level_Game_Text, "Arena: ", A);
  if (A < 1 || static_cast<std::size_t>(A) > total_Name_Boss.size()) return;  // refused (NothingToFight)
  FireAnimTrigger(boss_Hp_Slider_Ani, "Slider_Hp_Boss_Begin");

  // The arena draws on the same boss list as the levels, counted from arena level 1 at index 0.
  boss_Perfabs = total_Name_Boss[static_cast<std::size_t>(A - 1)];
  boss_Object = Engine::Get().resources().Instantiate(gameObject->scene(), boss_Perfabs,
                                                      {player_Obj->position().x + kArenaBossAhead, 0, 0});
  boss_Object->SetActive(true);
  da_Spawm_Enemy_Object.push_back(boss_Object);
  boss_Contro = boss_Object->GetComponent<BattleBoss>();
  if (boss_Contro) boss_Contro->Load_Ablity_Enemy(gameObject, player_Obj, boss_Hp_Slider_Sli, boss_Hp_Text);

  const LevelRules::Arena v = LevelRules::ArenaValues(A);
  // Kept apart from the per-coin values: the drop spreads gold and balls over its coins, and
  // CheckWin pays these full amounts.
  gold_Per_Boss_Arena = v.gold_Per_Boss_Arena;
  ball_Per_Boss_Arena = v.ball_Per_Boss_Arena;
  gem_Per_Boss_Arena = v.gem_Per_Boss_Arena;
  Boss_Dame = v.Boss_Dame;

  Active_Animation_Arena();
  // The arena belongs to no chapter, so its background is drawn from pictures 0 to 7.
  ShowBackground(Random::Range(0, 8));
}

// Starts both entry animations together, and so must follow the boss's creation; either side is
// skipped if it has no controller.
void GameController::Active_Animation_Arena() {
  if (boss_Contro) boss_Contro->Add_Boss_Summon_Arena();
  if (player_Controll) player_Controll->Add_Player_Summon_Arena();
}

void GameController::End_Arena_Animation() {
  if (boss_Contro) boss_Contro->End_Summon_Arena();
}

void GameController::Return_Skill_2_Skill_3_Value(float a, float b) {
  boss_Skill_2_PhanTram_Damage = a;
  boss_Skill_3_PhanTram_Damage = b;
}

// ---------------------------------------------------------------------------------------------
// Outcome.

void GameController::Add_Next_Level_Have_Only_ENemy() {
  FireAnimTrigger(next_Level_Ani, "Next_Level_Active");
  ShowLevelLabel("Lv: ", choose_Level_Game, set_level_Game_Text);
  time_Spawm_Enemy = 0;
  time_Need_Spawm_Enemy = kFirstSpawnDelay;
  current_Enemy_Spawm = current_Enemy_Alive = total_Enemy_Death = 0;
  total_Enemy_Need_Spawned = kInfinityEnemies;
  // Reads choose_Level_Game, so damage and coin values follow the new level, and through
  // enemy_Dame so does its boss.
  Set_Enemy_Damage_Gold_Per_Level();
}

// Takes a boss out of the in-play list while leaving the object alive; Death_Boss destroys it
// later.
void GameController::Remove_Boss_Object(GameObject* b_Object) { Remove(da_Spawm_Enemy_Object, b_Object); }

void GameController::Death_Boss(GameObject* b_Object) {
  FireAnimTrigger(boss_Hp_Slider_Ani, "Slider_Hp_Boss_End");
  // A fighter who fell while the boss was dying has lost: the level does not move on.
  if (outcome_ != Outcome::Lost) {
    // The chapter test needs the level just beaten, not the one it is raised to.
    const int oldLevel = choose_Level_Game;
    ++choose_Level_Game;
    // An infinity run goes on after a boss inside the chapter. At the chapter's end it is decided
    // as a win, the same way as a story or arena boss.
    if (Mode() == kInfinity && !LevelRules::IsChapterEnd(oldLevel)) {
      Invoke(
          gameObject, kResultDelay, [this] { Add_Next_Level_Have_Only_ENemy(); }, "Add_Next_Level_Have_Only_ENemy");
    } else if (DecideWin()) {
      Invoke(
          gameObject, kResultDelay, [this] { CheckWin(); }, "CheckWin");
    }
  }
  if (b_Object) {
    b_Object->SetActive(false);
    Remove(da_Spawm_Enemy_Object, b_Object);  // already out if it reported its dying; harmless twice
    Destroy(b_Object);
  }
  // The object has been handed to Destroy, so the fields are cleared; the arena animation calls
  // test boss_Contro for null.
  if (b_Object == boss_Object) {
    boss_Object = nullptr;
    boss_Contro = nullptr;
  }
}

void GameController::CheckWin() {
  // Once per battle scene: a second call (a win that came due after the loss was shown, or the
  // fighter's death after a win was decided) changes nothing, and the outcome decided first stands.
  if (resultShown_) return;
  resultShown_ = true;
  // A decided outcome overrides the flag; while it is still open the flag stands as it was set.
  if (outcome_ != Outcome::Open) is_Win_Game = outcome_ == Outcome::Won;
  SetShown(ui_Game_Canvas, false);
  SetShown(boss_Hp_Bar, false);
  SetShown(pause_Game_Canvas, false);
  SetShown(win_Lost_Game_Canvas, true);
  // Shown anew: a focus left from the pause screen starts over on the result screen.
  SetShown(menu_Focus, false);
  SetShown(menu_Focus, true);

  if (result_Next_Button) result_Next_Button->label = is_Win_Game ? "NEXT" : "LEVELS";
  if (is_Win_Game) {
    FireAnimTrigger(win_Lost_Banner_Ani, "Win_Active");
    PlayClip(0);
  } else {
    FireAnimTrigger(win_Lost_Banner_Ani, "Lost_Active");
    death_Quest = Balance::CountOne(death_Quest);
  }

  const int L = choose_Level_Game;
  const int mode = Mode();
  // After an arena win L is already raised: beating level 4 makes it 5, so the screen shows 4 and
  // 5 is stored as the next level.
  if (mode == kArena) {
    if (is_Win_Game) {
      SetNumber(win_Level_Text, "Arena Lv. ", L - 1);
      // Assigned, not added: what the coins counted up was for show. A reward of 100 over 3 gold
      // coins counts 33 each, 99 in all, yet 100 is paid.
      earn_Gold_Value = gold_Per_Boss_Arena;
      earn_Ball_Value = ball_Per_Boss_Arena;
      earn_Gem_Value = gem_Per_Boss_Arena;
      level_Game = L;
      Profile_Store::SetInt(ProfileKeys::kArena, L);
      kill_Boss_Arena_Quest = Balance::CountOne(kill_Boss_Arena_Quest);
      ++win_Tornaments_Quest;
    } else {
      SetNumber(win_Level_Text, "Arena Lv. ", L);
      // A lost arena fight pays nothing, whatever the coins had counted up.
      earn_Gold_Value = earn_Ball_Value = earn_Gem_Value = 0;
    }
    if (new_Level_Story_Infi_Add) new_Level_Story_Infi_Add->SetText("");
  } else if (mode == kInfinity || mode == kStory) {
    ShowLevelLabel("Level: ", is_Win_Game ? L - 1 : L, win_Level_Text);
    const std::string_view key = mode == kInfinity ? ProfileKeys::kLevelInfinity : ProfileKeys::kLevelStory;
    const std::int32_t b = Profile_Store::GetLevel(key);
    level_Game = b;
    // An infinity run keeps the level it stopped on, won or lost; story progress only comes
    // with a win, or a loss on a level past the stored one would unlock it and pay its bonus.
    const bool progresses = mode == kInfinity || is_Win_Game;
    // Only a level above the stored one pays gems. In story with 7 stored, winning 7 makes L 8,
    // pays the bonus and stores 8; winning 5 again makes L 6 and pays none.
    if (progresses && b < L) {
      if (mode == kInfinity) {
        const std::int32_t gained = L - b;
        // Pays 60 gems per level gained: stored at 12 and stopped at 15, the run gains 3, pays 180
        // and stores 15.
        earn_Gem_Value = 60 * gained;
        if (new_Level_Story_Infi_Add) {
          if (gained == 1)
            new_Level_Story_Infi_Add->SetText("+1 Level");
          else {
            char buf[32];
            const int n = std::snprintf(buf, sizeof buf, "+%d Levels", static_cast<int>(gained));
            new_Level_Story_Infi_Add->SetText(std::string_view(buf, n > 0 ? static_cast<std::size_t>(n) : 0));
          }
        }
      } else {
        earn_Gem_Value = bonus_Gem_Per_Level;
        if (new_Level_Story_Infi_Add) new_Level_Story_Infi_Add->SetText("Bonus");
      }
      level_Game = L;
      Profile_Store::SetInt(key, L);
    } else if (new_Level_Story_Infi_Add) {
      new_Level_Story_Infi_Add->SetText("");
    }
  }

  const float P = StatTotals::ExtraResourcesPercent();
  char pct[48];
  // This format drops trailing zeros: 12.5 reads +12.5% and 20 reads +20%.
  const int pn = std::snprintf(pct, sizeof pct, "+%.7g%%", static_cast<double>(P));
  for (Text* t : phan_Tram_Extra_Resources_Text)
    if (t) t->SetText(std::string_view(pct, pn > 0 ? static_cast<std::size_t>(pn) : 0));

  const float x = P / 100.0f;
  extra_Resources_X_Gold_Ball = x;
  // The fraction is cut off: 101 gold with 25 percent extra is 126.25, so 126. Balls get the same
  // treatment, gems no extra. Float arithmetic holds whole numbers exactly only up to 16777216.
  earn_Gold_Value =
      static_cast<std::int32_t>(static_cast<float>(earn_Gold_Value) + x * static_cast<float>(earn_Gold_Value));
  earn_Ball_Value =
      static_cast<std::int32_t>(static_cast<float>(earn_Ball_Value) + x * static_cast<float>(earn_Ball_Value));

  // Index 1 holds the result screen's texts; index 0 holds the running counters that the coins
  // raise during the fight.
  if (earn_Gold_Text[1]) RenDer_Text(earn_Gold_Text[1], earn_Gold_Value, "+");
  SetNumber(earn_Ball_Text[1], "+", earn_Ball_Value);
  SetNumber(earn_Gem_Text, "+", earn_Gem_Value);

  total_Gold_Value = Balance::Add(total_Gold_Value, earn_Gold_Value);
  total_Ball_Value = Balance::Add(total_Ball_Value, earn_Ball_Value);
  total_Gem_Value = Balance::Add(total_Gem_Value, earn_Gem_Value);

  Profile_Store::SetInt(ProfileKeys::kGold, total_Gold_Value);
  Profile_Store::SetInt(ProfileKeys::kBall, total_Ball_Value);
  Profile_Store::SetInt(ProfileKeys::kGem, total_Gem_Value);
  // Without a fighter there is no tap count to store; writing 0 would wipe the lifetime one.
  if (player_Controll) Profile_Store::SetInt(ProfileKeys::kQTaps, player_Controll->number_Tap_Quest);
  Profile_Store::SetInt(ProfileKeys::kQKillMonters, kill_Monter_Quest);
  Profile_Store::SetInt(ProfileKeys::kQDeath, death_Quest);
  Profile_Store::SetInt(ProfileKeys::kQKillBossArena, kill_Boss_Arena_Quest);
  Profile_Store::SetInt(ProfileKeys::kQWinTornaments, win_Tornaments_Quest);
  // Comes after the last SetInt, so rewards, progress and quest counters are saved together.
  Profile_Store::Save();

  // A 2 asks for the advertisement: one chance in two after a win, one in three after a loss. The
  // draw stays in its field because DesTroy_Int_Ads checks it later.
  random_Show_Ads = is_Win_Game ? Random::Int(1, 2) : Random::Int(1, 3);
  if (random_Show_Ads == 2) Add_Show_Ads();
}

void GameController::Add_Show_Ads() {
  if (show_In_Ads_Full_Screen) show_In_Ads_Full_Screen->ShowInterstitial();
}

void GameController::DesTroy_Int_Ads() {
  if (random_Show_Ads == 2 && show_In_Ads_Full_Screen) show_In_Ads_Full_Screen->DesTroy_In_Ads();
}

// ---------------------------------------------------------------------------------------------
// Loot.

void GameController::Set_Spawn_Gold_Ball(int this_Boss_Or_enemy, GameObject* this_Pos_Enemy_Death) {
  // 1 stands for an enemy and 2 for a boss; other values drop nothing.
  if (this_Boss_Or_enemy == 1 || this_Boss_Or_enemy == 2)
    Set_Spawn_Gold_Or_Ball_Per_Enemy(this_Boss_Or_enemy, this_Pos_Enemy_Death);
}

void GameController::Set_Spawn_Gold_Or_Ball_Per_Enemy(int enemy_Or_Boss_Death, GameObject* this_Enemy_Or_Boss_Obj) {
  if (gold_Ball_Icon_Obj.empty() || !this_Enemy_Or_Boss_Obj) return;
  const Vec3 at = this_Enemy_Or_Boss_Obj->position();
  if (enemy_Or_Boss_Death == 1) {
    // An enemy drops one coin, taken in turn from a fixed ring. After the last coin the first is
    // used again, even if it is still on its way.
    const std::size_t i = static_cast<std::size_t>(score_Spawn_Coin) % gold_Ball_Icon_Obj.size();
    GameObject* coin = gold_Ball_Icon_Obj[i];
    coin->SetPosition(at);
    coin->SetActive(true);
    random_Spawn_Coin = Random::Int(1, 5);
    // A draw of 1 makes the coin a ball, 2 to 5 make it gold, so four in five are gold.
    if (Gold_Gem_Drop_Controller* c = gold_Ball_Icon_Code[i]) c->Gold_Ball_Effect_Active(random_Spawn_Coin != 1, 1);
    ++score_Spawn_Coin;
    if (static_cast<std::size_t>(score_Spawn_Coin) >= gold_Ball_Icon_Obj.size()) score_Spawn_Coin = 0;
  } else if (enemy_Or_Boss_Death == 2) {
    int g = 0;
    // A boss drops the whole ring at once. Each coin draws its own kind and gets its number in the
    // ring, from 1 up.
    for (std::size_t i = 0; i < gold_Ball_Icon_Obj.size(); ++i) {
      GameObject* coin = gold_Ball_Icon_Obj[i];
      coin->SetPosition(at);
      coin->SetActive(true);
      random_Spawn_Coin = Random::Int(1, 5);
      const bool gold = random_Spawn_Coin != 1;
      if (gold) ++g;
      if (Gold_Gem_Drop_Controller* c = gold_Ball_Icon_Code[i])
        c->Gold_Ball_Effect_Active(gold, static_cast<int>(i) + 1);
    }
    // Comes after the loop because g is known only once every coin is drawn. A gold reward of 1000
    // over 7 gold coins gives 142 each, the fraction dropped. Outside the arena a boss's coins
    // keep the level's ordinary values.
    if (Mode() == kArena) {
      // Spread the arena reward over the coins; a kind that dropped no coin gets no value.
      if (g > 0)
        gold_Per_Enemy = static_cast<std::int32_t>(static_cast<float>(gold_Per_Boss_Arena) / static_cast<float>(g));
      if (kCoinRing - g > 0)
        ball_Per_Enemy =
            static_cast<std::int32_t>(static_cast<float>(ball_Per_Boss_Arena) / static_cast<float>(kCoinRing - g));
    }
  }
}

void GameController::Add_Gold_Ball_Per_Coin(int is_Gold_Coin, GameObject* object_SetActive) {
  if (object_SetActive) object_SetActive->SetActive(false);
  if (is_Gold_Coin == 1) {
    // The value is read when the coin arrives, not when it drops, so a change made while it
    // travels applies to it.
    earn_Gold_Value += gold_Per_Enemy;
    if (earn_Gold_Text[0]) RenDer_Text(earn_Gold_Text[0], earn_Gold_Value, "");
  } else {
    earn_Ball_Value += ball_Per_Enemy;
    SetNumber(earn_Ball_Text[0], "", earn_Ball_Value);
  }
  PlayClip(1);
}

// ---------------------------------------------------------------------------------------------
// Damage numbers and hit flashes.

void GameController::Add_Hp_Ui_Enemy(GameObject* enemy_Transform, std::int32_t player_Dame_Trans, int is_Crit_Or_Not,
                                     int choose_Hp_Text) {
  if (hp_Enemy_Ui_Object.empty() || !enemy_Transform) return;
  const std::size_t i = static_cast<std::size_t>(score_Hp_E_Ui) % hp_Enemy_Ui_Object.size();
  // Scatters the numbers around the target so that quick hits do not cover one another. Both
  // offsets are drawn even when the slot is empty, so the count of random draws does not depend on
  // it.
  const float dx = Random::Float(-0.2f, 0.2f);
  const float dy = Random::Float(-1.0f, 1.0f);
  if (GameObject* number = hp_Enemy_Ui_Object[i]) number->SetPosition(enemy_Transform->position() + Vec3{dx, dy, 0});
  if (i < hp_E_Ui_Controll.size() && hp_E_Ui_Controll[i])
    hp_E_Ui_Controll[i]->Add_Level_Ui_Hp(player_Dame_Trans, is_Crit_Or_Not, hp_E_Ui_spotinglayer, choose_Hp_Text);
  // Keeps rising when the ring index returns to 0, so a reused number still lies above those shown
  // before it.
  ++hp_E_Ui_spotinglayer;
  ++score_Hp_E_Ui;
  if (static_cast<std::size_t>(score_Hp_E_Ui) >= hp_Enemy_Ui_Object.size()) score_Hp_E_Ui = 0;
}

void GameController::HeavyHitTaken() { Hit_Feedback::Heavy_Hit(); }

void GameController::Add_Hit_Effect_Animation(GameObject* this_Pos_Spawn_Hit, int Block_Or_At) {
  if (hit_Effect_Object.empty() || !this_Pos_Spawn_Hit) return;
  const std::size_t i = static_cast<std::size_t>(score_Hit_Effect) % hit_Effect_Object.size();
  const float dx = Random::Float(-0.2f, 0.2f);
  const float dy = Random::Float(-0.5f, 0.5f);
  // Whole degrees from -180 to 179 cover the full circle without giving the half turn twice.
  const int r = Random::Int(-180, 179);
  if (GameObject* flash = hit_Effect_Object[i]) {
    flash->SetPosition(this_Pos_Spawn_Hit->position() + Vec3{dx, dy, 0});
    flash->transform.localRotation = static_cast<float>(-r);
  }
  GameObject* ani = i < hit_Effect_Ani.size() ? hit_Effect_Ani[i] : nullptr;
  // Only 1 shows the hit flash; other values show the block flash.
  FireAnimTrigger(ani, Block_Or_At == 1 ? "Hit_Effect_At" : "Hit_Effect_Block");
  ++score_Hit_Effect;
  if (static_cast<std::size_t>(score_Hit_Effect) >= hit_Effect_Object.size()) score_Hit_Effect = 0;
}
