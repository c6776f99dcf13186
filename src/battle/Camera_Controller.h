#pragma once
#include "core/Component.h"

class GameController;
class GameObject;

// The battle camera: after everything else has moved, it frames the fight 4 units ahead of the
// player at a fixed height, and stands still while the battle is halted. A heavy blow shakes it
// for a moment (see Hit_Feedback), a fading wobble of a fifth of a unit.
class Camera_Controller : public Component {
 public:
  static constexpr float kAhead = 4.0f;
  static constexpr float kDepth = -10.0f;

  void Start() override;
  void LateUpdate() override;
  void Shake(float seconds);
  float shakeLeft() const { return shakeLeft_; }

  GameObject* player = nullptr;
  GameObject* gameControllerObject = nullptr;
  GameController* game_Con = nullptr;

 private:
  float shakeLeft_ = 0, shakeLength_ = 0;
};
