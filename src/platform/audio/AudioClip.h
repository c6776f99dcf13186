#pragma once
#include <cstdint>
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
};
