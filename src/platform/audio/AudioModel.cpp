/*
 * Holds the sound clips and the levels of the two buses, and sends the resulting gains to the
 * device. TransitionTo sets goal levels from a named snapshot, Update moves the current levels
 * towards them, and PushGains adds the duck offsets on top.
 */
#include "audio/AudioModel.h"

#include <cmath>
#include <stdexcept>

#include "audio/AudioDevice.h"

// 0 dB gives 1, -20 dB gives 0.1, and -80 dB or less is cut to exact silence.
float DbToGain(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

AudioModel::AudioModel(AudioDevice& device) : device_(&device) {
  // Both buses open until a switch says otherwise.
  AddSnapshot({"Default", {0, 0}});
  target_ = "Default";
}

AudioClip& AudioModel::AddClip(std::string name, float length, bool music) {
  auto clip = std::make_unique<AudioClip>();
  clip->name = name;
  clip->length = length;
  clip->music = music;
  AudioClip& ref = *clip;
  // Adding a name again destroys the earlier clip, so references to it must not be kept.
  clips_[std::move(name)] = std::move(clip);
  return ref;
}

const AudioClip* AudioModel::FindClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<AudioClip*> AudioModel::Clips() {
  std::vector<AudioClip*> out;
  for (auto& [n, c] : clips_) out.push_back(c.get());
  return out;
}

void AudioModel::AddSnapshot(Snapshot s) {
  for (auto& existing : snapshots_)
    if (existing.name == s.name) {
      existing = std::move(s);
      return;
    }
  snapshots_.push_back(std::move(s));
}

void AudioModel::TransitionTo(std::string_view snapshot, float seconds) {
  for (auto& s : snapshots_) {
    if (s.name != snapshot) continue;
    target_ = s.name;
    // Starts from the present level, so interrupting a fade causes no jump. A bus the snapshot
    // doesn't set keeps its earlier goal.
    fromDb_ = busDb_;
    for (std::size_t b = 0; b < 2; ++b)
      if (s.sets[b]) toDb_[b] = s.busDb[b];
    transitionTotal_ = seconds > 0 ? seconds : 0;
    transitionLeft_ = transitionTotal_;
    if (transitionTotal_ == 0) Update(0);
    return;
  }
  throw std::invalid_argument("unknown mixer snapshot \"" + std::string(snapshot) + "\"");
}

void AudioModel::Update(float dt) {
  if (transitionLeft_ > 0) {
    transitionLeft_ = std::max(0.0f, transitionLeft_ - dt);
    // With 1.5 s left of 2 s, t is 0.25.
    const float t = transitionTotal_ > 0 ? 1.0f - transitionLeft_ / transitionTotal_ : 1.0f;
    for (int b = 0; b < 2; ++b) {
      // Blend in linear gain so a fade sounds even, then keep the level in dB.
      const float g = DbToGain(fromDb_[b]) + (DbToGain(toDb_[b]) - DbToGain(fromDb_[b])) * t;
      // The floor keeps log10 away from zero.
      busDb_[b] = g <= 0.0001f ? -80.0f : 20.0f * std::log10(g);
    }
    PushGains();
  } else if (busDb_ != toDb_) {
    // Serves instant switches, and also clears rounding left after a fade.
    busDb_ = toDb_;
    PushGains();
  }
}

void AudioModel::SetDuck(int bus, float db) {
  float& d = duckDb_[static_cast<std::size_t>(bus)];
  if (d == db) return;
  d = db;
  PushGains();
}

void AudioModel::PushGains() {
  for (int b = 0; b < 2; ++b) device_->SetBusGain(b, DbToGain(busDb_[b] + duckDb_[b]));
}
