#include "scenes/MenuScene.h"

#include "Engine.h"
#include "KeyValueStore.h"
#include "Resources.h"
#include "Scene.h"
#include "UiWidgets.h"

void BuildMenuScene(Scene& scene) {
  Resources& res = Engine::Get().resources();
  GameObject* canvas = res.Instantiate(scene, "Menu_Layout", {0, 0, 0});

  // A profile that had to be set aside is the first thing the player hears about.
  if (GameObject* notice = canvas->FindDescendant("profile_Notice")) {
    KeyValueStore* store = Engine::Get().store();
    const bool show = store && !store->notice().empty();
    notice->SetActive(show);
    if (show)
      if (auto* t = notice->FindDescendant("profile_Notice_Text"))
        if (auto* text = t->GetComponent<Text>()) text->SetText(store->notice());
  }
}
