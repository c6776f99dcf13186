#pragma once
#include "core/Component.h"

// The scene-switching buttons of a scene: the hub's mode buttons, home, play again and next on
// the result and pause screens, and the store and social pages. One sits in each scene that has
// such buttons; the buttons call its operations by name.
class UI_Button : public Component {
 public:
  static void BindOperations();

  // Fixes the camera's shape and undoes a pause: a paused battle left for the hub runs normally.
  void Awake() override;

  // Reloads the running scene by its place in the scene list: a fresh battle of the same mode.
  void PlayAgain();
  void ReturnHome();
  // The store page and the social page, addresses from the settings, in the system browser.
  void Google();
  void FaceBook();
  // The hub's mode buttons: the mode's select scene, with the game mode set.
  void Load_Story_Game();
  void Load_Infinity_Game();
  void Load_Arena_Game();
  // Back to the select scene of the current mode ("Level" for story, "Infi_Arena" otherwise).
  void Next_Level_When_Play_Game();
};
