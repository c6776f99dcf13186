#include "scenes/MenuScene.h"

#include <stdexcept>

#include "ads/Reward_Video_Ads.h"
#include "ads/Video_Ads.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/First_Save_Game.h"
#include "scenes/ShopLayout.h"
#include "services/KeyValueStore.h"
#include "shop/Shop_Controller.h"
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
  // The hub's video driver and the dispatcher that pays its rewards sit on the hub's object.
  hubObject->AddComponent<Video_Ads>();
  hubObject->AddComponent<Reward_Video_Ads>();
  hubObject->AddComponent<Shop_Controller>();
  BuildShopContent(scene, *hubObject);
  hub->total_Gem_Text = RequireWidget<Text>(scene, "total_Gem_Text");
  hub->total_Ball_Text = RequireWidget<Text>(scene, "total_Ball_Text");
  hub->total_Gold_Text = RequireWidget<Text>(scene, "total_Gold_Text");

  // A profile that had to be set aside is the first thing the player hears about.
  if (GameObject* notice = canvas->FindDescendant("profile_Notice")) {
    KeyValueStore* store = Engine::Get().store();
    const bool show = store && !store->notice().empty();
    notice->SetActive(show);
    if (show) RequireWidget<Text>(scene, "profile_Notice_Text")->SetText(store->notice());
  }
}
