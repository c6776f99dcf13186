#pragma once
#include <algorithm>

#include "ui/Widget.h"

// A horizontal bar showing value between minValue and maxValue (health, energy, loading).
class Slider : public Widget {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Slider;
  using KindClass = Slider;
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  Color fillColor{0.2f, 0.85f, 0.35f, 1};
  Color backColor{0.08f, 0.08f, 0.12f, 0.85f};

  void SetValue(float v) { value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue)); }
  float Normalized() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f; }
};
