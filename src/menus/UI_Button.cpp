#include "menus/UI_Button.h"

#include <algorithm>

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "profile/Profile_Store.h"
#include "render/Camera.h"

namespace {
// A scene that is not part of this build yet leaves the button without effect rather than
// throwing in the middle of a tap.
void LoadIfPresent(const char* name) {
  SceneManager& scenes = Engine::Get().scenes();
  if (scenes.Has(name)) scenes.LoadScene(name);
}

void LoadSelectOrBattle(const char* select, int mode) {
  SceneManager& scenes = Engine::Get().scenes();
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = mode;
  if (scenes.Has(select)) {
    scenes.LoadScene(select);
    return;
  }
  if (mode == 1) Level_Controller::this_Level = std::clamp(Profile_Store::GetInt("LEVEL_STORY"), 1, 120);
  LoadIfPresent("Play");
}
}  // namespace

void UI_Button::BindOperations() {
  Bindings::Bind<UI_Button>("UI_Button", "PlayAgain", &UI_Button::PlayAgain);
  Bindings::Bind<UI_Button>("UI_Button", "ReturnHome", &UI_Button::ReturnHome);
  Bindings::Bind<UI_Button>("UI_Button", "Next_Level_When_Play_Game", &UI_Button::Next_Level_When_Play_Game);
  Bindings::Bind<UI_Button>("UI_Button", "Load_Story_Game", &UI_Button::Load_Story_Game);
  Bindings::Bind<UI_Button>("UI_Button", "Load_Infinity_Game", &UI_Button::Load_Infinity_Game);
  Bindings::Bind<UI_Button>("UI_Button", "Load_Arena_Game", &UI_Button::Load_Arena_Game);
}

void UI_Button::Awake() {
  if (GameObject* cam = FindWithTag("MainCamera"))
    if (auto* c = cam->GetComponent<Camera>()) c->aspect = 1.6666666f;
  Time::timeScale = 1.0f;
}

void UI_Button::PlayAgain() { Engine::Get().scenes().LoadScene(gameObject->scene().buildIndex()); }

void UI_Button::ReturnHome() { LoadIfPresent("Menu"); }

void UI_Button::Load_Story_Game() { LoadSelectOrBattle("Level", 1); }
void UI_Button::Load_Infinity_Game() { LoadSelectOrBattle("Infi_Arena", 2); }
void UI_Button::Load_Arena_Game() { LoadSelectOrBattle("Infi_Arena", 3); }

void UI_Button::Next_Level_When_Play_Game() {
  switch (Z_Main_Menu_Ui_Controller::choose_Mode_Level) {
    case 1:
      LoadIfPresent("Level");
      break;
    case 2:
    case 3:
      LoadIfPresent("Infi_Arena");
      break;
    default:
      break;
  }
}
