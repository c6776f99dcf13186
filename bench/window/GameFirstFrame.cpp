// The game's start-up up to its first frame: window backend, fonts, sound synthesis, content,
// and the scene built and presented. Prints "presented" when it has, then exits.
#include <cstdio>
#include <string>

#include "Engine.h"
#include "EngineComponents.h"
#include "KeyValueStore.h"
#include "SoundBank.h"
#include "WindowOptions.h"
#include "scenes/DemoScene.h"

int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : "Demo";
  try {
    RegisterEngineComponents();
    WindowOptions o;
    o.vsync = false;
    auto backend = CreateWindowBackend(o);
    auto store = KeyValueStore::InMemory();
    Engine engine(*backend, 1);
    engine.SetStore(store.get());
    LoadSoundBank(engine.audio(), AssetsDir() + "/audio/sounds.json", true);
    RegisterDemoScene(engine.scenes());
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
