// The game's start-up up to its first frame, the way the app does it: window backend, fonts,
// the profile file, sound synthesis, every content file, and the "Menu" scene built, started and
// presented. Prints "presented" when it has, then exits.
#include <cstdio>
#include <filesystem>
#include <string>

#include "audio/SoundBank.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/WindowOptions.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"

int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : "Menu";
  const std::string profile = (std::filesystem::temp_directory_path() / "strikeline-first-frame.db").string();
  try {
    WindowOptions o;
    o.vsync = false;
    auto backend = CreateWindowBackend(o);
    Engine engine(*backend, 1);
    auto store = KeyValueStore::Open(profile);
    engine.SetStore(store.get());
    RegisterGame(engine);
    engine.StartScene(scene);
    backend->PumpEvents(engine);
    engine.Tick();
    backend->Present(engine);
    // Said as soon as the frame is up: tearing down is not part of starting.
    std::puts("presented");
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
