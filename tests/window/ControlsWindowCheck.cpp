// The real window's mouse and keys reach the controls editor and the key bindings screen: a
// mouse drag carries a control to a new place, a refused one goes back, and on the bindings
// screen the next key pressed after a click on a row is bound to it. Events go through SDL's own
// queue, so the coordinates and names are the ones SDL really gives. Run under Xvfb by
// "window.controls".
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "WindowDriving.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/WindowOptions.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "ui/KeyBindings.h"
#include "ui/UiWidgets.h"

namespace {

using window_driving::Frames;
using window_driving::Key;
using window_driving::Push;

int Fail(const std::string& why) {
  std::fprintf(stderr, "controls window check: %s\n", why.c_str());
  return 1;
}

// Canvas points to window points: the canvas is letterboxed into whatever the window is.
SDL_Point ToWindow(float x, float y) {
  SDL_Window* w = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetWindowFromID(1);
  SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
  int wx = static_cast<int>(x), wy = static_cast<int>(y);
  if (r) SDL_RenderLogicalToWindow(r, x, y, &wx, &wy);
  return {wx, wy};
}

void Mouse(Uint32 type, float x, float y) {
  const SDL_Point p = ToWindow(x, y);
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = p.x;
    e.motion.y = p.y;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = p.x;
    e.button.y = p.y;
  }
  Push(e);
}

void Drag(Backend& b, Engine& engine, float x0, float y0, float x1, float y1) {
  Mouse(SDL_MOUSEBUTTONDOWN, x0, y0);
  Frames(b, engine, 2);
  for (int i = 1; i <= 4; ++i) {
    Mouse(SDL_MOUSEMOTION, x0 + (x1 - x0) * static_cast<float>(i) / 4, y0 + (y1 - y0) * static_cast<float>(i) / 4);
    Frames(b, engine, 1);
  }
  Mouse(SDL_MOUSEBUTTONUP, x1, y1);
  Frames(b, engine, 2);
}

Vec3 At(Engine& e, const char* name) {
  GameObject* o = e.scene()->FindAnyByName(name);
  if (!o) throw std::runtime_error(std::string("no ") + name);
  return o->position();
}

}  // namespace

int main() {
  try {
    std::unique_ptr<Backend> backend = CreateWindowBackend(WindowOptions{});
    auto store = KeyValueStore::InMemory();
    Engine engine(*backend, 1);
    engine.SetStore(store.get());
    RegisterGame(engine);
    engine.StartScene("Controls");
    Frames(*backend, engine, 5);
    Drag(*backend, engine, 890, 500, 440, 420);
    if (const Vec3 a = At(engine, "attack_Button"); a.x != 440 || a.y != 420)
      return Fail("a mouse drag did not move the attack button (it is at " + std::to_string(a.x) + ", " +
                  std::to_string(a.y) + ")");
    Drag(*backend, engine, 440, 420, 130, 470);  // onto the stick
    if (const Vec3 a = At(engine, "attack_Button"); a.x != 440 || a.y != 420)
      return Fail("a drop onto the stick was not refused");

    engine.StartScene("Keys");
    Frames(*backend, engine, 3);
    const Vec3 row = At(engine, "Rebind_Skill1_Button");
    Mouse(SDL_MOUSEBUTTONDOWN, row.x, row.y);
    Mouse(SDL_MOUSEBUTTONUP, row.x, row.y);
    Frames(*backend, engine, 2);
    Key(SDLK_g);
    Frames(*backend, engine, 2);
    if (!KeyBindings::Current().Has(KeyBindings::Device::Keys, BoundAction::Skill1, "G"))
      return Fail("the key pressed after a click on the skill 1 row was not bound to it");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  std::puts("controls window check: ok");
  return 0;
}
