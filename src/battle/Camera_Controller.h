#pragma once
#include "core/Component.h"

class GameController;
class GameObject;

// The battle camera: after everything else has moved, it frames the fight 4 units ahead of the
// player at a fixed height, and stands still while the battle is halted.
class Camera_Controller : public Component {
 public:
  static constexpr float kAhead = 4.0f;
  static constexpr float kDepth = -10.0f;

  void Start() override;
  void LateUpdate() override;

  GameObject* player = nullptr;
  GameObject* gameControllerObject = nullptr;
  GameController* game_Con = nullptr;
};
