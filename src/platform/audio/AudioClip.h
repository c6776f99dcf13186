#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

// A sound clip. The game only names clips; the backend fills `samples` (mono 16-bit PCM at
// `sampleRate`) by synthesizing the clip's recipe at start-up. `length` is known either way.
struct AudioClip {
  std::string name;
  float length = 0.5f;  // seconds
  bool music = false;   // belongs on the music bus by default
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;  // dropped once the device holds its own copy
  void* deviceData = nullptr;         // owned by the audio device (e.g. a mixer chunk)
  // The samples while they are still being synthesized, off the start-up path.
  std::future<std::vector<std::int16_t>> pending;

  // Whether the samples are in (or never will be); moves finished ones in. With `wait`, waits for
  // them. A recipe that failed leaves the clip silent and says why in the log.
  bool Ready(bool wait = false);
};
