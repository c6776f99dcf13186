#pragma once
#include <string>

#include "ui/Widget.h"

// A coloured panel or picture. `shape` names a style-sheet shape ("panel", "button", "circle",
// "bar") or a picture; `fillAmount` crops horizontally from the left (bars).
class Image : public Widget {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Image;
  using KindClass = Image;
  Color color = Color::White();
  std::string shape = "panel";
  float fillAmount = 1.0f;
  bool raycastTarget = false;  // blocks taps to what lies below (input blockers)
};
