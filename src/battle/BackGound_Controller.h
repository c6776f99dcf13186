#pragma once
#include "core/Component.h"

class GameObject;

// One of the three background panels. Panels leapfrog around the player so the backdrop never
// ends: one that falls 32 units behind jumps ahead by the span of the three, one that gets 62
// units ahead jumps back.
class BackGound_Controller : public Component {
 public:
  static constexpr float kSpan = 85.59f;
  static constexpr float kBehind = 32.0f;
  static constexpr float kAhead = 62.0f;

  void Start() override;
  void Update() override;

  GameObject* player_Object = nullptr;
  // The player's position is read through its object each frame.
  GameObject* player_Tranforms = nullptr;
};
