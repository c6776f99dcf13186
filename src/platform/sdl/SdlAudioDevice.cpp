#include "sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "audio/AudioClip.h"
#include "audio/AudioModel.h"
#include "services/Log.h"

namespace {

#ifndef __EMSCRIPTEN__  // the browser has no ALSA and no dynamic loading
void Silent(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library prints a screenful of its own lines to stderr when there is no sound card,
// before SDL reports the same in one. Its error printer is switched off here; the one line we log
// says it all. SDL loads the library itself later and finds the same, already quiet, copy.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&Silent);
}
#else
void QuietAlsa() {}
#endif

}  // namespace

SdlAudioDevice::SdlAudioDevice() = default;

void SdlAudioDevice::Open() {
  if (state_ != State::NotYet) return;
  state_ = State::Failed;
  QuietAlsa();
  // The game's sounds are mono 16-bit at 44.1 kHz, and so is the mixer: its chunks are then the
  // synthesized samples themselves, with no stereo copy of every sound. SDL turns the mix into
  // whatever the card takes.
  std::string why;
  mix_ = MixerLibrary::Open(why);
  if (!mix_) {
    Log::Line("audio: no sound library (" + why + "); playing silently");
    waiting_.clear();
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mix_->OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
    Log::Line(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    waiting_.clear();
    return;
  }
  state_ = State::Open;
  int channels = 1;
  mix_->QuerySpec(&freq_, &format_, &channels);
  channels_ = channels;
  mix_->AllocateChannels(kChannels);
  mix_->GroupChannels(0, kMusicChannels - 1, 0);
  mix_->GroupChannels(kMusicChannels, kChannels - 1, 1);
  mix_->ReserveChannels(kMusicChannels);  // effects never steal the tune's channels
}

SdlAudioDevice::~SdlAudioDevice() {
  if (state_ != State::Open) return;
  mix_->HaltChannel(-1);
  for (auto& c : chunks_) mix_->FreeChunk(c.chunk);
  mix_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
  if (clip.deviceData) return static_cast<Mix_Chunk*>(clip.deviceData);
  AudioClip& c = const_cast<AudioClip&>(clip);
  if (!c.Ready() || c.Pcm().empty()) return nullptr;
  const std::span<const std::int16_t> in = c.Pcm();
  Owned owned{nullptr, {}, {}};
  if (c.sampleRate == freq_ && format_ == AUDIO_S16SYS && channels_ == 1) {
    // Already what the mixer plays: no copy. Samples from the sound cache are played from its
    // mapping, which the chunk keeps alive.
    if (c.mapped)
      owned.mapped = c.mapped;
    else
      owned.pcm = std::move(c.samples);
  } else {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, c.sampleRate, format_, static_cast<Uint8>(channels_), freq_) < 0) {
      Log::Line("audio: cannot convert \"" + c.name + "\": " + SDL_GetError());
      return nullptr;
    }
    cvt.len = static_cast<int>(in.size() * sizeof(std::int16_t));
    std::vector<std::int16_t>& pcm = owned.pcm;
    pcm.resize((static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult) + 1) / 2);
    std::memcpy(pcm.data(), in.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = reinterpret_cast<Uint8*>(pcm.data());
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / 2);
    pcm.shrink_to_fit();
    std::vector<std::int16_t>().swap(c.samples);  // the converted copy is the one that plays
  }
  const std::int16_t* play = owned.mapped ? owned.mapped.get() : owned.pcm.data();
  const std::size_t count = owned.mapped ? c.mappedCount : owned.pcm.size();
  // The mixer only reads a chunk made this way (it never writes or frees the samples).
  Mix_Chunk* chunk = mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(play)),
                                         static_cast<Uint32>(count * sizeof(std::int16_t)));
  if (!chunk) return nullptr;
  owned.chunk = chunk;
  // The buffer moves with its entry when the list grows; its samples stay where they are.
  chunks_.push_back(std::move(owned));
  // The model owns the clip and outlives no device: the chunk pointer is only ever read here.
  c.deviceData = chunk;
  return chunk;
}

void SdlAudioDevice::Prepare(AudioModel& audio) {
  if (state_ != State::Open) return;
  for (AudioClip* c : audio.Clips())
    if (!ChunkFor(*c) && c->pending.valid()) unready_.push_back(c);
  waiting_.reserve(16);
}

void SdlAudioDevice::Poll(double now) {
  now_ = now;
  if (state_ != State::Open) return;
  for (std::size_t i = 0; i < unready_.size();) {
    if (unready_[i]->Ready()) {
      ChunkFor(*unready_[i]);
      unready_[i] = unready_.back();
      unready_.pop_back();
    } else {
      ++i;
    }
  }
  for (std::size_t i = 0; i < waiting_.size();) {
    Waiting& w = waiting_[i];
    const bool ready = w.clip->Ready();
    if (ready || (!w.clip->music && now - w.since > 0.25)) {
      if (ready)
        if (Mix_Chunk* chunk = ChunkFor(*w.clip)) Start(chunk, w.voice, w.bus, w.volume, w.loop);
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

int SdlAudioDevice::ChannelOf(std::uint32_t voice) const {
  if (voice == 0) return -1;
  for (int ch = 0; ch < kChannels; ++ch)
    if (voice_[static_cast<std::size_t>(ch)] == voice) return ch;
  return -1;
}

void SdlAudioDevice::ApplyVolume(int ch) {
  const int bus = ch < kMusicChannels ? 0 : 1;
  const float v =
      std::clamp(volume_[static_cast<std::size_t>(ch)] * busGain_[static_cast<std::size_t>(bus)], 0.0f, 1.0f);
  mix_->Volume(ch, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

std::uint32_t SdlAudioDevice::Play(const AudioClip& clip, int bus, float volume, bool loop) {
  const std::uint32_t voice = ++nextVoice_;
  if (state_ == State::Failed) return voice;
  // Before the device is open (the first frame is not up yet), a play waits as one for a clip
  // still being made does: the hub's tune starts a frame late rather than not at all.
  Mix_Chunk* chunk = state_ == State::Open ? ChunkFor(clip) : nullptr;
  if (!chunk) {
    if (state_ == State::NotYet || clip.pending.valid())
      waiting_.push_back({const_cast<AudioClip*>(&clip), voice, bus, volume, loop, now_});
    return voice;
  }
  Start(chunk, voice, bus, volume, loop);
  return voice;
}

void SdlAudioDevice::Start(Mix_Chunk* chunk, std::uint32_t voice, int bus, float volume, bool loop) {
  const int tag = bus == 0 ? 0 : 1;
  int ch = mix_->GroupAvailable(tag);
  if (ch < 0) {
    ch = mix_->GroupOldest(tag);
    if (ch < 0) return;
    mix_->HaltChannel(ch);
  }
  voice_[static_cast<std::size_t>(ch)] = voice;
  volume_[static_cast<std::size_t>(ch)] = volume;
  ApplyVolume(ch);
  if (mix_->PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1) < 0) voice_[static_cast<std::size_t>(ch)] = 0;
  return;
}

void SdlAudioDevice::Stop(std::uint32_t voice) {
  for (std::size_t i = 0; i < waiting_.size(); ++i)
    if (waiting_[i].voice == voice) {
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  voice_[static_cast<std::size_t>(ch)] = 0;
  if (state_ == State::Open) mix_->HaltChannel(ch);
}

void SdlAudioDevice::SetVoiceVolume(std::uint32_t voice, float volume) {
  for (Waiting& w : waiting_)
    if (w.voice == voice) w.volume = volume;
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  volume_[static_cast<std::size_t>(ch)] = volume;
  if (state_ == State::Open) ApplyVolume(ch);
}

void SdlAudioDevice::SetBusGain(int bus, float gain) {
  if (bus < 0 || bus > 1) return;
  busGain_[static_cast<std::size_t>(bus)] = gain;
  if (state_ != State::Open) return;
  const int from = bus == 0 ? 0 : kMusicChannels, to = bus == 0 ? kMusicChannels : kChannels;
  for (int ch = from; ch < to; ++ch) ApplyVolume(ch);
}
