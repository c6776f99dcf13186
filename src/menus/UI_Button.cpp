#include "menus/UI_Button.h"

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "render/Camera.h"

namespace {
// A scene that is not part of this build yet leaves the button without effect rather than
// throwing in the middle of a tap.
void LoadIfPresent(const char* name) {
  SceneManager& scenes = Engine::Get().scenes();
  if (scenes.Has(name)) scenes.LoadScene(name);
}
}  // namespace

void UI_Button::BindOperations() {
  Bindings::Bind<UI_Button>("UI_Button", "PlayAgain", &UI_Button::PlayAgain);
  Bindings::Bind<UI_Button>("UI_Button", "ReturnHome", &UI_Button::ReturnHome);
  Bindings::Bind<UI_Button>("UI_Button", "Next_Level_When_Play_Game", &UI_Button::Next_Level_When_Play_Game);
}

void UI_Button::Awake() {
  if (GameObject* cam = FindWithTag("MainCamera"))
    if (auto* c = cam->GetComponent<Camera>()) c->aspect = 1.6666666f;
  Time::timeScale = 1.0f;
}

void UI_Button::PlayAgain() { Engine::Get().scenes().LoadScene(gameObject->scene().buildIndex()); }

void UI_Button::ReturnHome() { LoadIfPresent("Menu"); }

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
