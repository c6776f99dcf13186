/*
 * Plays one main voice that can be stopped, plus one-shots that are started and forgotten. What
 * was played, and until when, is tracked even when muted.
 */
#include "AudioSource.h"

#include "AudioClip.h"
#include "AudioDevice.h"
#include "AudioModel.h"
#include "Engine.h"
#include "Time.h"

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
  if (!clip) return;
  Stop();
  lastPlayed_ = clip;
  ++playCount_;
  // A loop gets an end time that is never reached, so isPlaying stays true until Stop.
  endsAt_ = loop ? 1e300 : Time::unscaledTime + clip->length;
  if (!mute) voice_ = Engine::Get().audio().device().Play(*clip, bus, volume, loop);
}

void AudioSource::Stop() {
  if (voice_ && Engine::Exists()) Engine::Get().audio().device().Stop(voice_);
  voice_ = 0;
  endsAt_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot) {
  if (!oneShot) return;
  lastPlayed_ = oneShot;
  ++playCount_;
  if (!mute) Engine::Get().audio().device().Play(*oneShot, bus, volume, false);
}

bool AudioSource::isPlaying() const { return endsAt_ > Time::unscaledTime; }
