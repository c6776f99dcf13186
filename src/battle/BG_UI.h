#pragma once
#include "core/Component.h"

// A background strip that drifts left at 5 units per second and wraps by 96 units (one repeat
// of its picture) once it reaches pos_End.
class BG_UI : public Component {
 public:
  static constexpr float kSpeed = 5.0f;
  static constexpr float kWrap = 96.0f;

  void Update() override;

  float pos_End = -96.0f;  // scene
};
