// Once a screen has loaded, the real window's frames allocate nothing: the idle hub and story
// battles (the autopilot fighting, enemies spawning, numbers popping up), each frame
// pumping events, ticking, laying out, drawing and presenting. The renderer is whichever
// SDL_RENDER_DRIVER names; "window.frame_allocations.*" runs it with the software and the OpenGL
// one under Xvfb. A failure says how many allocations it counted; STRIKELINE_ALLOC_TRACE=N prints
// the stacks of the first N (see bench/AllocationCounter.cpp).
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "../bench/AllocationCounter.h"
#include "WindowDriving.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/WindowOptions.h"
#include "fighters/player/PlayerBot.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"

namespace {

// Frames a screen gets to load before they are counted: the battle's loading screen, its first
// rasters and texts, the enemies' meshes made ahead.
constexpr int kSettle = 60;

int Fail(const std::string& why) {
  std::fprintf(stderr, "frame allocations check: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main() {
  try {
    WindowOptions o;
    o.vsync = false;  // frames back to back: the check is about what a frame does, not how long it waits
    std::unique_ptr<Backend> backend = CreateWindowBackend(o);
    auto store = KeyValueStore::InMemory();
    Engine engine(*backend, 7);
    engine.SetStore(store.get());
    RegisterGame(engine);
    engine.StartScene("Menu");
    PlayerBot bot;
    bool battle = false;
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        backend->PumpEvents(engine);
        if (battle) bot.Step(*engine.scene());
        engine.Tick();
        backend->Present(engine);
      }
    };
    auto counted = [&](int n) {
      allocation_counter::Arm();
      frames(n);
      return allocation_counter::Disarm();
    };

    frames(kSettle);
    if (const std::uint64_t n = counted(300))
      return Fail(std::to_string(n) + " allocations in 300 frames of the idle hub");

    // Level 15 as the frame benchmark plays it; a long level 5 battle (the bot holds out) for
    // what only comes with time: the coin counters gaining digits, the popups of many hits.
    struct Battle {
      int level, frames;
    };
    for (const Battle& b : {Battle{15, 600}, Battle{5, 1800}}) {
      const std::string what =
          std::to_string(b.frames) + " frames of a story level " + std::to_string(b.level) + " battle";
      store->SetInt("LEVEL_STORY", b.level);
      Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
      Level_Controller::this_Level = b.level;
      engine.scenes().LoadScene("Play");
      battle = true;
      frames(kSettle);
      if (engine.scene()->name() != "Play") return Fail("the battle did not start");
      const std::uint64_t n = counted(b.frames);
      // A battle that ended shows its result screen, which is a new screen, not a frame of it.
      if (window_driving::Shown(engine, "win_Lost_Game_Canvas"))
        return Fail(what + ": the battle ended before its frames were counted");
      if (n != 0) return Fail(std::to_string(n) + " allocations in " + what + " (none is allowed once it has loaded)");
    }
    // The pause screen shown again, long after it was last on screen (its texts long evicted):
    // the second time it is a screen already built.
    for (int round = 0; round < 2; ++round) {
      allocation_counter::Arm();
      window_driving::Key(SDLK_ESCAPE);
      frames(60);
      if (!window_driving::Shown(engine, "pause_Game_Canvas")) return Fail("Escape did not pause the battle");
      window_driving::Key(SDLK_ESCAPE);
      frames(500);  // long enough for its texts to be let go
      const std::uint64_t n = allocation_counter::Disarm();
      if (window_driving::Shown(engine, "win_Lost_Game_Canvas"))
        return Fail("the battle ended while it was paused and resumed");
      if (round == 1 && n != 0)
        return Fail(std::to_string(n) + " allocations pausing and resuming a battle a second time");
    }
    engine.scenes().UnloadAll();
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  std::puts("frame allocations check: ok");
  return 0;
}
