#pragma once
#include <string>
#include <vector>

#include "app/lab/LabLevel.h"

// The lab's chart as an SVG document: win rate (top) and median time to win (bottom) per level,
// one line per profile, the stuck points ringed and numbered. Written by hand so the lab needs
// no plotting library; any browser or image viewer shows it.
class LabChart {
 public:
  // `levels` may hold several profiles; each profile's levels in order. `title` heads the chart.
  static std::string Svg(const std::vector<LabLevel>& levels, int firstLevel, int lastLevel, const std::string& title);
};
