#pragma once
#include "core/Component.h"
#include "core/Math.h"

// Base of the UI widgets. A widget's object sits on the 1000 x 600 canvas: its world position
// is the centre of its rectangle in canvas pixels (y down), `size` its width and height.
class Widget : public Component {
 public:
  Widget() {
    phases_ = 0;  // no per-tick hooks
    widget_ = true;
  }
  Vec2 size{100, 40};
  int order = 0;      // drawing order among siblings' widgets (higher on top)
  float opacity = 1;  // 0 to 1, times every colour the widget draws (the player's control opacity)
  // The rectangle in canvas pixels: left, top, width, height.
  struct Rect {
    float x, y, w, h;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  };
  Rect CanvasRect() const;
};
