// The game's start-up up to its first frame, the way the app does it: window backend, fonts,
// the profile file, sound, every content file, and the scene built, started and presented.
// Prints "presented first_ms=MS backend_ms=MS ready_ms=MS load_ms=MS" when it has: that first
// frame's own time (events, tick, drawing and presenting, the scene already built), and before it
// the backend's (fonts checked, the display reached), then the time until the window and renderer
// were open and, beside them as the app does it, the content loaded and the scene built (the
// load's own time is load_ms). With SECONDS it then runs on at 60 ticks a second for that
// long (for the peak memory of a running scene), then prints "held texels=N": what its
// textures hold at the end; otherwise it exits.
//   bench_game_first_frame [Menu|Play] [SECONDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/OpenWhileLoading.h"
#include "engine/Engine.h"
#include "engine/WindowOptions.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "scenes/GameSetup.h"
#include "sdl/SdlBackend.h"
#include "services/KeyValueStore.h"

int main(int argc, char** argv) {
  const std::string scene = argc > 1 ? argv[1] : "Menu";
  const double hold = argc > 2 ? std::atof(argv[2]) : 0;
  const std::string profile = (std::filesystem::temp_directory_path() / "strikeline-first-frame.db").string();
  try {
    auto lap = [at = std::chrono::steady_clock::now()]() mutable {
      const auto now = std::chrono::steady_clock::now();
      const double ms = std::chrono::duration<double, std::milli>(now - at).count();
      at = now;
      return ms;
    };
    WindowOptions o;
    o.vsync = hold > 0;
    o.openLater = true;
    auto backend = CreateWindowBackend(o);
    const double backendMs = lap();
    double loadMs = 0;
    Engine engine(*backend, 1);
    auto store = KeyValueStore::Open(profile);
    engine.SetStore(store.get());
    lap();
    OpenWhileLoading(*backend, [&] {
      const auto t0 = std::chrono::steady_clock::now();
      RegisterGame(engine);
      Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
      Level_Controller::this_Level = 1;
      engine.StartScene(scene);
      loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    });
    const double readyMs = lap();
    backend->PumpEvents(engine);
    engine.Tick();
    backend->Present(engine);
    const double firstMs = lap();
    // Said as soon as the frame is up: tearing down is not part of starting.
    std::printf("presented first_ms=%.3f backend_ms=%.3f ready_ms=%.3f load_ms=%.3f\n", firstMs, backendMs, readyMs,
                loadMs);
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(hold);
    while (std::chrono::steady_clock::now() < end) {
      backend->PumpEvents(engine);
      engine.Tick();
      backend->Present(engine);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    if (hold > 0)
      if (const auto* sdl = dynamic_cast<const SdlBackend*>(backend.get()))
        std::printf("held texels=%lld\n", static_cast<long long>(sdl->TextureTexels()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
