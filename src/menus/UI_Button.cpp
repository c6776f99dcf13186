/*
 * Turns button presses into scene loads and opens two web pages in the browser. The mode buttons
 * record their mode in the hub's static choose_Mode_Level, which outlives the scene change, and
 * the next button reads it later to pick the select scene. Awake resets the camera shape and the
 * time scale before play goes on.
 */
#include "menus/UI_Button.h"

#include "core/Bindings.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "render/Camera.h"
#include "services/Browser.h"
#include "services/Settings.h"

void UI_Button::BindOperations() {
  using U = UI_Button;
  Bindings::Bind<U>("UI_Button", "PlayAgain", &U::PlayAgain);
  Bindings::Bind<U>("UI_Button", "ReturnHome", &U::ReturnHome);
  Bindings::Bind<U>("UI_Button", "Google", &U::Google);
  Bindings::Bind<U>("UI_Button", "FaceBook", &U::FaceBook);
  Bindings::Bind<U>("UI_Button", "Load_Story_Game", &U::Load_Story_Game);
  Bindings::Bind<U>("UI_Button", "Load_Infinity_Game", &U::Load_Infinity_Game);
  Bindings::Bind<U>("UI_Button", "Load_Arena_Game", &U::Load_Arena_Game);
  Bindings::Bind<U>("UI_Button", "Next_Level_When_Play_Game", &U::Next_Level_When_Play_Game);
}

void UI_Button::Awake() {
  // The aspect is 5:3; a scene with no tagged camera is left alone.
  if (GameObject* cam = FindWithTag("MainCamera"))
    if (auto* c = cam->GetComponent<Camera>()) c->aspect = 1.6666666f;
  Time::timeScale = 1.0f;
}

void UI_Button::PlayAgain() { Engine::Get().scenes().LoadScene(gameObject->scene().buildIndex()); }

void UI_Button::ReturnHome() { Engine::Get().scenes().LoadScene("Menu"); }

void UI_Button::Google() { Browser::Open(Settings::Current().storePageUrl); }

void UI_Button::FaceBook() { Browser::Open(Settings::Current().socialPageUrl); }

void UI_Button::Load_Story_Game() {
  Engine::Get().scenes().LoadScene("Level");
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
}

// Infinity and arena load the same scene, so the mode, 2 or 3, is what tells them apart.
void UI_Button::Load_Infinity_Game() {
  Engine::Get().scenes().LoadScene("Infi_Arena");
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = 2;
}

void UI_Button::Load_Arena_Game() {
  Engine::Get().scenes().LoadScene("Infi_Arena");
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = 3;
}

void UI_Button::Next_Level_When_Play_Game() {
  switch (Z_Main_Menu_Ui_Controller::choose_Mode_Level) {
    case 1:
      Engine::Get().scenes().LoadScene("Level");
      break;
    case 2:
    case 3:
      Engine::Get().scenes().LoadScene("Infi_Arena");
      break;
    // A mode outside 1 to 3 loads nothing, and the player stays in this scene.
    default:
      break;
  }
}
