/*
 * Fills one table of SDL_mixer function pointers, from linked-in functions in the browser build
 * and by name from the shared library elsewhere, and gives every caller that same table or null.
 */
#include "sdl/MixerLibrary.h"

#include <SDL.h>

#include <type_traits>

const MixerLibrary* MixerLibrary::Open(std::string& why) {
  // Kept beside the result, so calls after a failed first one still get the reason.
  static std::string error;
  // The initializer runs once, on the first call; a failure is remembered too and not retried.
  static const MixerLibrary* const library = []() -> const MixerLibrary* {
    static MixerLibrary m;
#ifdef __EMSCRIPTEN__
    // The browser build links it in: there is nothing to open.
    m = {&Mix_OpenAudioDevice, &Mix_QuerySpec,   &Mix_AllocateChannels, &Mix_GroupChannels, &Mix_ReserveChannels,
         &Mix_GroupAvailable,  &Mix_GroupOldest, &Mix_QuickLoad_RAW,    &Mix_FreeChunk,     &Mix_PlayChannelTimed,
         &Mix_HaltChannel,     &Mix_Volume,      &Mix_CloseAudio};
#else
    void* so = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!so) {
      error = SDL_GetError();
      return nullptr;
    }
    bool ok = true;
    auto find = [&](auto& fn, const char* name) {
      // `decltype(fn)` is a reference to the field, so it is stripped to get the pointer type to
      // cast to.
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)> >(SDL_LoadFunction(so, name));
      // Only the first missing name is kept: without Volume and CloseAudio, the error names
      // Mix_Volume.
      if (!fn && ok) {
        ok = false;
        error = std::string("the sound library has no ") + name;
      }
    };
    find(m.OpenAudioDevice, "Mix_OpenAudioDevice");
    find(m.QuerySpec, "Mix_QuerySpec");
    find(m.AllocateChannels, "Mix_AllocateChannels");
    find(m.GroupChannels, "Mix_GroupChannels");
    find(m.ReserveChannels, "Mix_ReserveChannels");
    find(m.GroupAvailable, "Mix_GroupAvailable");
    find(m.GroupOldest, "Mix_GroupOldest");
    find(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
    find(m.FreeChunk, "Mix_FreeChunk");
    find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    find(m.HaltChannel, "Mix_HaltChannel");
    find(m.Volume, "Mix_Volume");
    find(m.CloseAudio, "Mix_CloseAudio");
    if (!ok) return nullptr;  // stays loaded: unloading a half-used library buys nothing
#endif
    return &m;
  }();
  // On success `why` keeps whatever the caller had in it.
  if (!library) why = error;
  return library;
}
