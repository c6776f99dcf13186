#pragma once
#include <cstdint>

#include "core/Component.h"

class AudioModel;

struct AudioClip;

// A sound player on an object: set a clip, play, stop. It sits on the music or the effects bus.
class AudioSource : public Component {
 public:
  AudioSource() { phases_ = 0; }  // no per-tick hooks
  enum Bus { Music = 0, Effects = 1 };

  const AudioClip* clip = nullptr;
  int bus = Effects;
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  // Plays a clip over whatever this source is playing, without changing `clip`.
  void PlayOneShot(const AudioClip* oneShot);
  bool isPlaying() const;
  // What the source last started, for tests and dumps.
  const AudioClip* lastPlayed() const { return lastPlayed_; }
  std::int64_t playCount() const { return playCount_; }

  void Awake() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  AudioModel* Model();
  AudioModel* model_ = nullptr;
  std::uint32_t voice_ = 0;
  double endsAt_ = 0;  // unscaled time
  const AudioClip* lastPlayed_ = nullptr;
  std::int64_t playCount_ = 0;
};
