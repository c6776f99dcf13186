/*
 * Starts and stops device voices for one source, but answers isPlaying from a stored end time, not
 * the device.
 */
#include "audio/AudioSource.h"

#include "audio/AudioClip.h"
#include "audio/AudioDevice.h"
#include "audio/AudioModel.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
  if (!clip) return;
  // Ends the old voice while voice_ still holds its handle.
  Stop();
  lastPlayed_ = clip;
  ++playCount_;
  // Set even when muted: a 2 s clip started at 10 counts as playing until 12.
  endsAt_ = loop ? 1e300 : Time::unscaledTime + clip->length;
  if (!mute && Model()) voice_ = Model()->device().Play(*clip, bus, volume, loop);
}

void AudioSource::Stop() {
  if (voice_ && Model()) Model()->device().Stop(voice_);
  voice_ = 0;
  endsAt_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot) {
  if (!oneShot) return;
  lastPlayed_ = oneShot;
  ++playCount_;
  // The voice is not kept, so Stop cannot end a one-shot.
  if (!mute && Model()) Model()->device().Play(*oneShot, bus, volume, false);
}

bool AudioSource::isPlaying() const { return endsAt_ > Time::unscaledTime; }

AudioModel* AudioSource::Model() {
  // Remembered on first use: a source stopped while its object is torn down must not ask the scene.
  if (!model_ && gameObject) model_ = gameObject->scene().services().audio;
  return model_;
}
