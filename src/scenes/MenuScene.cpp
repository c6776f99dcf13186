#include "scenes/MenuScene.h"

#include <stdexcept>

#include "core/Resources.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/First_Save_Game.h"
#include "profile/Profile_Notice.h"
#include "ui/UiWidgets.h"

namespace {
template <class T>
T* RequireWidget(Scene& scene, const char* name) {
  GameObject* o = scene.FindAnyByName(name);
  T* w = o ? o->GetComponent<T>() : nullptr;
  if (!w) throw std::runtime_error(std::string("the menu layout has no widget \"") + name + "\"");
  return w;
}
}  // namespace

void BuildMenuScene(Scene& scene) {
  // The first object of the scene shown at launch: the first-run step runs before anything
  // else reads the profile.
  scene.CreateObject("First_Save_Game")->AddComponent<First_Save_Game>();

  GameObject* canvas = Engine::Get().resources().Instantiate(scene, "Menu_Layout", {0, 0, 0});

  GameObject* hubObject = scene.CreateObject("Main_Menu_Ui_Controller");
  auto* hub = hubObject->AddComponent<Z_Main_Menu_Ui_Controller>();
  hub->total_Gem_Text = RequireWidget<Text>(scene, "total_Gem_Text");
  hub->total_Ball_Text = RequireWidget<Text>(scene, "total_Ball_Text");
  hub->total_Gold_Text = RequireWidget<Text>(scene, "total_Gold_Text");

  // What happened to the saved progress (a copy kept aside, saving impossible) is the first thing
  // the player hears about, and stays current while the hub runs.
  if (GameObject* notice = canvas->FindDescendant("profile_Notice")) {
    auto* n = scene.CreateObject("Profile_Notice")->AddComponent<Profile_Notice>();
    n->panel = notice;
    n->text = RequireWidget<Text>(scene, "profile_Notice_Text");
  }
}
