#pragma once
#include <cstdint>
#include <string_view>

struct AudioClip;

// What a backend does with sound. The headless device plays nothing; the audio model above it
// keeps every state tests look at.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts a clip on a bus; returns a voice id (0 if none could be had).
  virtual std::uint32_t Play(const AudioClip& clip, int bus, float volume, bool loop) = 0;
  virtual void Stop(std::uint32_t voice) = 0;
  virtual void SetVoiceVolume(std::uint32_t voice, float volume) = 0;
  // Linear gain of a bus (0 music, 1 effects), after the mixer's snapshot blend.
  virtual void SetBusGain(int bus, float gain) = 0;
};

class NullAudioDevice final : public AudioDevice {
 public:
  std::uint32_t Play(const AudioClip&, int, float, bool) override { return ++next_; }
  void Stop(std::uint32_t) override {}
  void SetVoiceVolume(std::uint32_t, float) override {}
  void SetBusGain(int, float) override {}

 private:
  std::uint32_t next_ = 0;
};
