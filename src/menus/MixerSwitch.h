#pragma once
#include <string>
#include <string_view>

class Image;

// What both sound switches do with one state: move the mixer to the state's snapshot and show
// its picture. The transition is short enough to be heard as a cut, long enough not to click.
struct MixerSwitch {
  static constexpr float kTransitionSeconds = 0.01f;
  static void Apply(std::string_view snapshot, Image* image, const std::string& picture);
};
