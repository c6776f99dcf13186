#pragma once
// What every window check does to the real window: run frames as the game loop does, and push
// SDL events as a player's hands would.
#include <SDL.h>

#include <stdexcept>

#include "engine/Backend.h"
#include "engine/Engine.h"

namespace window_driving {

inline void Frames(Backend& b, Engine& e, int n) {
  for (int i = 0; i < n; ++i) {
    b.PumpEvents(e);
    e.Tick();
    b.Present(e);
  }
}

// The object of that name is in the scene and shown.
inline bool Shown(Engine& e, const char* name) {
  GameObject* o = e.scene()->FindAnyByName(name);
  return o && o->activeInHierarchy();
}

inline void Push(SDL_Event ev) {
  if (SDL_PushEvent(&ev) < 0) throw std::runtime_error(SDL_GetError());
}

// A key pressed and let go.
inline void Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  Push(e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  Push(e);
}

}  // namespace window_driving
