#pragma once
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioDevice.h"
#include "sdl/MixerLibrary.h"

class AudioModel;

// Sound through SDL_mixer: a music bus (a few channels for looping tunes) and an effects bus.
// Clips become mixer chunks the first time they are needed (the mixer plays mono, as the clips are). No
// channel-finished callback is installed: it would run on the audio thread, and freeing or
// replaying a chunk from there can recurse forever in SDL_mixer 2.6; voices are tracked on the
// game thread instead. Without an audio device it plays nothing and says so once.
//
// The mixer library (and the codec libraries it brings) is loaded and the device opened by Open,
// which the window calls once its first frame is up: a start shows the game before it makes a
// sound. Plays asked for before then wait, as plays of clips still being made do.
class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  void Open();
  bool open() const { return state_ == State::Open; }

  std::uint32_t Play(const AudioClip& clip, int bus, float volume, bool loop) override;
  void Stop(std::uint32_t voice) override;
  void SetVoiceVolume(std::uint32_t voice, float volume) override;
  void SetBusGain(int bus, float gain) override;

  // Converts every synthesized clip up front, so the first punch does not wait on a conversion;
  // clips still being synthesized are converted by Poll as they finish.
  void Prepare(AudioModel& audio);
  // Once a frame: readies clips that have finished and starts the plays that waited for them.
  void Poll(double now);

 private:
  static constexpr int kMusicChannels = 2;
  static constexpr int kChannels = 32;
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  void Start(Mix_Chunk* chunk, std::uint32_t voice, int bus, float volume, bool loop);
  void ApplyVolume(int channel);
  int ChannelOf(std::uint32_t voice) const;

  const MixerLibrary* mix_ = nullptr;
  enum class State { NotYet, Open, Failed };
  State state_ = State::NotYet;
  int freq_ = 44100, channels_ = 1;
  std::uint16_t format_ = AUDIO_S16SYS;
  std::uint32_t nextVoice_ = 0;
  std::array<std::uint32_t, kChannels> voice_{};
  std::array<float, kChannels> volume_{};
  std::array<float, 2> busGain_{1, 1};
  struct Owned {
    Mix_Chunk* chunk;
    std::vector<std::int16_t> pcm;               // what the chunk plays, or
    std::shared_ptr<const std::int16_t> mapped;  // the sound cache's samples it plays
  };
  std::vector<Owned> chunks_;
  // Plays asked for before their clip was synthesized: started when it is, or dropped (an effect
  // more than a moment late would sound wrong).
  struct Waiting {
    AudioClip* clip;
    std::uint32_t voice;
    int bus;
    float volume;
    bool loop;
    double since;
  };
  std::vector<Waiting> waiting_;
  std::vector<AudioClip*> unready_;
  double now_ = 0;
};
