#pragma once
#include <SDL_mixer.h>

#include <string>

// The functions of SDL_mixer the sound device uses. The library, and the two dozen codec and
// synthesizer libraries it brings along, is opened when the window's sound starts, not with the
// program: a headless run never loads it, and a start does not map it before it needs it.
struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_GroupChannels) GroupChannels = nullptr;
  decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&Mix_GroupOldest) GroupOldest = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;

  // The library, opened once; null when it cannot be, with the reason in `why`.
  static const MixerLibrary* Open(std::string& why);
};
