#pragma once
#include "core/Component.h"

class Image;

// A white flash over the battle (under its buttons and bars) that fades out in a fifth of a
// second. Its picture is switched off between flashes, so it costs no drawing and, taking no
// taps, never covers a button.
class Screen_Flash : public Component {
 public:
  static constexpr float kSeconds = 0.2f;
  static constexpr float kPeakAlpha = 0.45f;

  void Awake() override;
  void Update() override;
  void Flash();
  // How much of the flash is still to come, in seconds; 0 while none shows.
  float left() const { return left_; }

 private:
  Image* image_ = nullptr;
  float left_ = 0;
};
