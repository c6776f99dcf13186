/*
 * Turns a held pointer's offset from the centre into a knob position, capped at the unit circle,
 * and two axes sent to the input map after each move.
 */
#include "ui/Stick.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "ui/InputMap.h"

float Stick::radius() const {
  const Vec3 s = gameObject->lossyScale();
  // At least 1, so PointerMove can divide by it even for a stick of no size.
  return std::max(1.0f, std::min(size.x * s.x, size.y * s.y) / 2);
}

void Stick::PointerDown(Vec2 p) {
  held_ = true;
  PointerMove(p);
}

void Stick::PointerMove(Vec2 p) {
  if (!held_) return;
  const Vec3 c = gameObject->position();
  const float r = radius();
  Vec2 d{(p.x - c.x) / r, -(p.y - c.y) / r};  // canvas y points down; the axis points up
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len > 1) d = d * (1.0f / len);
  knob_ = d;
  const float m = std::min(len, 1.0f);
  if (m <= deadZone) {
    axes_ = {0, 0};
  } else {
    // Rescale past the dead zone so the axis still sweeps the whole 0..1 range.
    const float k = (m - deadZone) / (1 - deadZone) / m;
    // With deadZone 0.1 and radius 100, a finger 55 to the left gives m = 0.55, k = 0.5 / 0.55 and
    // x = -0.5.
    axes_ = {std::clamp(d.x * k, -1.0f, 1.0f), std::clamp(d.y * k, -1.0f, 1.0f)};
  }
  Publish();
}

void Stick::PointerUp() {
  const bool was = held_ || axes_.x != 0 || axes_.y != 0;
  held_ = false;
  knob_ = {0, 0};
  axes_ = {0, 0};
  if (was) Publish();
}

void Stick::Publish() {
  if (!gameObject) return;
  if (InputMap* input = gameObject->scene().services().input) input->SetAxes(InputMap::Source::Stick, axes_.x, axes_.y);
}
