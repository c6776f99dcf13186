#pragma once
#include <string>

#include "core/Component.h"
#include "core/Math.h"

// Draws a picture at its object in the world: `sprite` names a picture or vector shape of the
// content, tinted by `color`. Renderers draw by sorting layer, then order, then creation.
class SpriteRenderer : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::SpriteRenderer;
  using KindClass = SpriteRenderer;
  SpriteRenderer() { phases_ = 0; }  // no per-tick hooks
  std::string sprite;
  Color color = Color::White();
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  bool flipX = false;
  Vec2 size{1, 1};  // world units the picture spans at scale 1
};
