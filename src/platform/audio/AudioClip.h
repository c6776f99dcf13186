#pragma once
#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A sound clip. The game only names clips; the backend fills `samples` (mono 16-bit PCM at
// `sampleRate`) by synthesizing the clip's recipe at start-up, or points `mapped` at the same
// samples kept in the sound cache. `length` is known either way.
struct AudioClip {
  std::string name;
  float length = 0.5f;  // seconds
  bool music = false;   // belongs on the music bus by default
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;  // dropped once the device holds its own copy
  // Samples read straight from the sound cache's mapping, in place of `samples`; whoever holds a
  // copy of the pointer keeps the mapping alive (the device does while it plays them).
  std::shared_ptr<const std::int16_t> mapped;
  std::size_t mappedCount = 0;
  void* deviceData = nullptr;  // owned by the audio device (e.g. a mixer chunk)
  // The samples while they are still being synthesized, off the start-up path.
  std::future<std::vector<std::int16_t>> pending;

  // Whether the samples are in (or never will be); moves finished ones in. With `wait`, waits for
  // them. A recipe that failed leaves the clip silent and says why in the log.
  bool Ready(bool wait = false);
  // The samples, wherever they are kept (empty while pending, or once the device took them).
  std::span<const std::int16_t> Pcm() const {
    if (mapped) return {mapped.get(), mappedCount};
    return samples;
  }
};
