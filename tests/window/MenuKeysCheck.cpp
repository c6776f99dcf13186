// The real window's keyboard and gamepad names reach the hub: Down focuses the first live
// button, Enter presses it, Escape goes back. Key events go through SDL's own queue, so the
// names the backend looks up are the ones SDL really gives. Run under Xvfb by "window.menu_keys".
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

namespace {

using window_driving::Frames;
using window_driving::Key;
using window_driving::Shown;

int Fail(const std::string& why) {
  std::fprintf(stderr, "menu keys check: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main() {
  try {
    std::unique_ptr<Backend> backend = CreateWindowBackend(WindowOptions{});
    auto store = KeyValueStore::InMemory();
    Engine engine(*backend, 1);
    engine.SetStore(store.get());
    RegisterGame(engine);
    engine.StartScene("Menu");
    Frames(*backend, engine, 5);
    Key(SDLK_DOWN);  // the first live button: PLAY
    Frames(*backend, engine, 3);
    Key(SDLK_RETURN);
    Frames(*backend, engine, 3);
    if (!Shown(engine, "play_Game_Ui")) return Fail("Down then Enter did not open the play-mode panel");
    Key(SDLK_ESCAPE);
    Frames(*backend, engine, 3);
    if (!Shown(engine, "menu_Ui") || Shown(engine, "play_Game_Ui")) return Fail("Escape did not go back home");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  std::puts("menu keys check: ok");
  return 0;
}
