#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioClip.h"

class AudioDevice;

// The audio state the game sees: named clips, the two buses (music, effects) and the mixer
// snapshots the switches move between over a transition time. Headless keeps all of it without a
// device, so tests can check what would be heard.
class AudioModel {
 public:
  struct Snapshot {
    std::string name;
    std::array<float, 2> busDb{0, 0};      // music, effects; -80 dB is silence
    std::array<bool, 2> sets{true, true};  // which buses the snapshot moves; the others stay put
  };

  explicit AudioModel(AudioDevice& device);

  void SetDevice(AudioDevice& device) { device_ = &device; }
  AudioDevice& device() { return *device_; }

  AudioClip& AddClip(std::string name, float length, bool music);
  const AudioClip* FindClip(std::string_view name) const;
  std::vector<AudioClip*> Clips();

  void AddSnapshot(Snapshot s);
  // Blends from the current bus levels to the named snapshot over `seconds` of real time.
  // Unknown snapshots throw std::invalid_argument.
  void TransitionTo(std::string_view snapshot, float seconds);
  const std::string& currentSnapshot() const { return target_; }
  float BusDb(int bus) const { return busDb_[static_cast<std::size_t>(bus)]; }

  // Lowers one bus by `db` on top of its snapshot level (0 lifts it again): the music dips under
  // a full-screen ad and comes back where the switches left it.
  void SetDuck(int bus, float db);
  float DuckDb(int bus) const { return duckDb_[static_cast<std::size_t>(bus)]; }

  // Advances transitions; called once per tick by the engine.
  void Update(float unscaledDt);

  // Work that fills the clips in the background (the sound synthesis) and must end with them.
  void KeepWhileAlive(std::shared_ptr<void> work) { background_.push_back(std::move(work)); }

 private:
  AudioDevice* device_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::vector<Snapshot> snapshots_;
  std::string target_;
  void PushGains();
  std::array<float, 2> busDb_{0, 0}, fromDb_{0, 0}, toDb_{0, 0}, duckDb_{0, 0};
  float transitionLeft_ = 0, transitionTotal_ = 0;
  std::vector<std::shared_ptr<void>> background_;  // last: stopped before the clips go
};

// Decibels to linear gain, with -80 dB and below as silence.
float DbToGain(float db);
