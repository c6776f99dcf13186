#pragma once
#include <cstdint>

// Game time. One logic tick is always 1/60 s of real time; deltaTime is that step times the
// time scale, so a paused game (timeScale 0) sees deltaTime 0 and its delayed calls wait.
class Time {
 public:
  static constexpr float kTickSeconds = 1.0f / 60.0f;

  static inline float deltaTime = kTickSeconds;
  static inline float unscaledDeltaTime = kTickSeconds;
  static inline float timeScale = 1.0f;
  static inline double time = 0;          // game time since the engine started
  static inline double unscaledTime = 0;  // real (tick) time since the engine started
  static inline std::int64_t frameCount = 0;

  static void Reset() {
    deltaTime = kTickSeconds;
    unscaledDeltaTime = kTickSeconds;
    timeScale = 1.0f;
    time = 0;
    unscaledTime = 0;
    frameCount = 0;
  }
};
