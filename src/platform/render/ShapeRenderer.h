#pragma once
#include <string>

#include "core/Component.h"
#include "render/VectorShape.h"

// Draws one vector shape at its object in the world. Rig parts are these, sitting on bone
// objects; renderers sort by layer, then order, then by the rig (or object) they belong to, then
// by drawOrder, so two fighters never interleave their limbs.
class ShapeRenderer : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::ShapeRenderer;
  using KindClass = ShapeRenderer;
  ShapeRenderer() { phases_ = 0; }  // no per-tick hooks
  VectorShape shape;
  Color color = Color::White();  // tint, multiplied into the shape's colours (alpha fades)
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  int drawOrder = 0;  // within its group
  // The object whose creation order groups this renderer with its siblings (the rig root), or
  // null for the renderer's own object.
  GameObject* group = nullptr;
};
