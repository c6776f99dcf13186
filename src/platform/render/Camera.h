#pragma once
#include "core/Component.h"

// The view of the world: centred on its object, `orthographicSize` world units from the centre
// to the top edge, `aspect` width over height (5:3 for the phone's landscape screen).
class Camera : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Camera;
  using KindClass = Camera;
  Camera() { phases_ = 0; }  // no per-tick hooks
  float orthographicSize = 6.0f;
  float aspect = 5.0f / 3.0f;
  float HalfWidth() const { return orthographicSize * aspect; }
};
