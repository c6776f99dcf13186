#pragma once
#include "core/Component.h"

// The scene-switching buttons of a scene (home, play again, next). One sits in each scene that
// has such buttons; the buttons call its operations by name.
class UI_Button : public Component {
 public:
  static void BindOperations();

  // Fixes the camera's shape and undoes a pause: a paused battle left for the hub runs normally.
  void Awake() override;

  // Reloads the running scene by its place in the scene list: a fresh battle of the same mode.
  void PlayAgain();
  void ReturnHome();
  // Back to the select scene of the current mode ("Level" for story, "Infi_Arena" otherwise).
  void Next_Level_When_Play_Game();
  // The hub's mode buttons: set the game mode and go to that mode's select scene. While a build
  // has no select scene, the battle of that mode starts straight away (story at the furthest
  // level reached), as a battle started from the command line does.
  void Load_Story_Game();
  void Load_Infinity_Game();
  void Load_Arena_Game();
};
