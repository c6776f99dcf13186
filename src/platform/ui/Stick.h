#pragma once
#include "ui/Widget.h"

// The on-screen movement stick. A finger (or the mouse) pressed on it drags the knob; the knob's
// offset from the centre, over the base radius, is the two virtual axes from -1 to 1 (up is
// positive), fed to the input map as the stick source. Letting go, or the stick going away,
// returns both axes to 0.
class Stick : public Widget {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Stick;
  using KindClass = Stick;
  float deadZone = 0.12f;  // fraction of the radius that still reads as centred

  void PointerDown(Vec2 canvas);
  void PointerMove(Vec2 canvas);
  void PointerUp();
  bool held() const { return held_; }
  // The knob's offset as axes (after the dead zone), and as drawn (before it).
  Vec2 axes() const { return axes_; }
  Vec2 knob() const { return knob_; }
  float radius() const;

  void OnDisable() override { PointerUp(); }

 private:
  void Publish();
  bool held_ = false;
  Vec2 knob_{0, 0};
  Vec2 axes_{0, 0};
};
