#pragma once

// What a heavy blow on the player feels like beyond the picture, as the player set it: the
// battle's camera shakes, the screen flashes for an instant and the device buzzes. Reduced motion
// leaves out the shake and the flash; the buzz comes only with vibration on (and a device that
// has one).
class Hit_Feedback {
 public:
  static constexpr float kShakeSeconds = 0.28f;
  static constexpr int kBuzzMs = 160;
  static void Heavy_Hit();
};
