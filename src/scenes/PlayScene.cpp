#include "scenes/PlayScene.h"

#include <iterator>
#include <stdexcept>
#include <string>

#include "ads/Inter_Ads_Show.h"
#include "battle/BattleControls.h"
#include "battle/BattleRefused.h"
#include "battle/E_Ui_Hp.h"
#include "battle/GameController.h"
#include "battle/Gold_Gem_Drop_Controller.h"
#include "battle/Screen_Flash.h"
#include "battle/StatTotals.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "menus/ControlPrefs.h"
#include "menus/Music_Controller.h"
#include "menus/Sound_Music_Controller.h"
#include "profile/First_Save_Game.h"
#include "profile/Profile_Notice.h"
#include "render/SpriteRenderer.h"
#include "ui/UiWidgets.h"

namespace {

GameObject* Require(Scene& scene, const std::string& name) {
  GameObject* o = scene.FindAnyByName(name);
  if (!o) throw std::runtime_error("the battle layout has no object \"" + name + "\"");
  return o;
}

template <class T>
T* RequireOn(Scene& scene, const std::string& name) {
  T* c = Require(scene, name)->GetComponent<T>();
  if (!c) throw std::runtime_error("the battle layout's \"" + name + "\" lacks the expected component");
  return c;
}

std::string Indexed(const char* field, std::size_t i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

// Ring members are named field[0], field[1], ... and the ring is as long as the layout makes it.
std::vector<GameObject*> Ring(Scene& scene, const char* field) {
  std::vector<GameObject*> ring;
  for (std::size_t i = 0;; ++i) {
    GameObject* o = scene.FindAnyByName(Indexed(field, i));
    if (!o) break;
    ring.push_back(o);
  }
  if (ring.empty()) throw std::runtime_error(std::string("the battle layout has no ") + field + " ring");
  return ring;
}

}  // namespace

namespace {

void BuildProfileStep(Scene& scene) {
  // A battle started directly (tests, the command line) still meets an initialised profile.
  scene.CreateObject("First_Save_Game")->AddComponent<First_Save_Game>();
  // The hub's music and sound choices hold in battle too, from its first frame.
  GameObject* switches = scene.CreateObject("sound_Switches");
  switches->AddComponent<Music_Controller>();
  switches->AddComponent<Sound_Music_Controller>();
  scene.FinishCreation();
  // The stat totals the fighter's set-up reads are the hub's; a battle started without passing
  // through the hub computes them itself, storing nothing.
  if (!StatTotals::Published()) StatTotals::Compute();
}

// The battle's layout, in the parts it is built in: each is a template of its own, so no one step
// of an asynchronous load carries the whole tree. They go under one root in this order, which is
// the drawing order of their widgets.
constexpr const char* kLayoutParts[] = {"Play_World", "Play_Drops", "Play_Hits", "Play_Hud", "Play_Screens"};

template <std::size_t Part>
void BuildLayoutStep(Scene& scene) {
  GameObject* root = Part == 0 ? scene.CreateObject("Play_Scene") : Require(scene, "Play_Scene");
  Engine::Get().resources().Instantiate(scene, kLayoutParts[Part], {0, 0, 0}, root);
}

void BuildWiringStep(Scene& scene) {
  auto* gc = RequireOn<GameController>(scene, "GameController");
  // The battle's interstitial sits beside the orchestrator, which finds it when it starts.
  gc->gameObject->AddComponent<Inter_Ads_Show>();
  gc->ui_Game_Canvas = Require(scene, "ui_Game_Canvas");
  gc->pause_Game_Canvas = Require(scene, "pause_Game_Canvas");
  gc->win_Lost_Game_Canvas = Require(scene, "win_Lost_Game_Canvas");
  gc->menu_Focus = Require(scene, "menu_Focus");
  gc->result_Next_Button = RequireOn<Button>(scene, "result_Next_Button");
  {
    // The result screen says so when the battle's rewards could not be written.
    auto* n = scene.CreateObject("Payout_Notice")->AddComponent<Profile_Notice>();
    n->tells = Profile_Notice::Tells::FailedPayout;
    n->panel = Require(scene, "save_Problem");
    n->text = RequireOn<Text>(scene, "save_Problem_Text");
  }
  gc->win_Level_Text = RequireOn<Text>(scene, "win_Level_Text");
  gc->win_Lost_Banner_Ani = Require(scene, "win_Lost_Banner_Ani");
  gc->new_Level_Story_Infi_Add = RequireOn<Text>(scene, "new_Level_Story_Infi_Add");
  gc->next_Level_Ani = Require(scene, "next_Level_Ani");
  gc->set_level_Game_Text = RequireOn<Text>(scene, "set_level_Game_Text");
  gc->player_Obj = Require(scene, "player_Obj");
  for (std::size_t i = 0; i < 2; ++i) {
    gc->phan_Tram_Extra_Resources_Text[i] = RequireOn<Text>(scene, Indexed("phan_Tram_Extra_Resources_Text", i));
    gc->earn_Gold_Text[i] = RequireOn<Text>(scene, Indexed("earn_Gold_Text", i));
    gc->earn_Ball_Text[i] = RequireOn<Text>(scene, Indexed("earn_Ball_Text", i));
  }
  gc->earn_Gem_Text = RequireOn<Text>(scene, "earn_Gem_Text");
  gc->boss_Hp_Slider_Sli = RequireOn<Slider>(scene, "boss_Hp_Slider_Sli");
  gc->boss_Hp_Slider_Ani = Require(scene, "boss_Hp_Slider_Ani");
  gc->boss_Hp_Bar = Require(scene, "boss_Hp_Bar");
  gc->boss_Hp_Text = RequireOn<Text>(scene, "boss_Hp_Text");

  gc->hp_Enemy_Ui_Object = Ring(scene, "hp_Enemy_Ui_Object");
  for (GameObject* o : gc->hp_Enemy_Ui_Object) {
    auto* number = o->GetComponent<E_Ui_Hp>();
    if (!number) throw std::runtime_error("the battle layout's \"" + o->name + "\" has no E_Ui_Hp");
    gc->hp_E_Ui_Controll.push_back(number);
  }
  gc->hit_Effect_Object = Ring(scene, "hit_Effect_Object");
  gc->hit_Effect_Ani = gc->hit_Effect_Object;  // each flash animates itself
  {
    // A heavy blow's screen flash: over the world, under the bars and buttons (first of the
    // battle's widgets), a full-canvas white that stays off between flashes.
    GameObject* flash = scene.CreateObject("screen_Flash", Require(scene, "Play_Scene"));
    flash->SetPosition({500, 300, 0});
    auto* white = flash->AddComponent<Image>();
    white->shape = "plain";
    white->size = {1000, 600};
    white->color = {1, 1, 1, 0};
    white->order = -1000;
    flash->AddComponent<Screen_Flash>();
  }

  gc->gold_Ball_Icon_Obj = Ring(scene, "gold_Ball_Icon_Obj");
  if (gc->gold_Ball_Icon_Obj.size() != GameController::kCoinRing)
    throw std::runtime_error("the battle layout needs exactly 15 drop coins: the arena split counts on it");
  GameObject* goldPos = Require(scene, "gold_Pos");
  GameObject* ballPos = Require(scene, "Ball_Pos");
  GameObject* goldEffect = Require(scene, "gold_Effect_Ani");
  GameObject* ballEffect = Require(scene, "Ball_Effect_Ani");
  for (GameObject* o : gc->gold_Ball_Icon_Obj) {
    auto* coin = o->GetComponent<Gold_Gem_Drop_Controller>();
    if (!coin) throw std::runtime_error("the battle layout's \"" + o->name + "\" is not a drop coin");
    coin->gold_Pos = goldPos;
    coin->Ball_Pos = ballPos;
    coin->gold_Effect_Ani = goldEffect;
    coin->Ball_Effect_Ani = ballEffect;
    coin->game_Con = gc;
  }
  for (std::size_t i = 0; i < gc->backGround_Sprite_RenDer.size(); ++i)
    gc->backGround_Sprite_RenDer[i] = RequireOn<SpriteRenderer>(scene, Indexed("backGround_Sprite_RenDer", i));

  BattleControls::Apply(scene, ControlPrefs::Layout(BattleControls::Defaults(scene)));

  if (const std::string why = gc->NothingToFight(); !why.empty())
    throw BattleRefused("cannot start the battle: " + why);
}

}  // namespace

std::span<const char* const> PlayLayoutParts() { return kLayoutParts; }

std::vector<SceneManager::Builder> PlaySceneSteps() {
  static_assert(std::size(kLayoutParts) == 5);
  return {BuildProfileStep,   BuildLayoutStep<0>, BuildLayoutStep<1>, BuildLayoutStep<2>,
          BuildLayoutStep<3>, BuildLayoutStep<4>, BuildWiringStep};
}
