// The battle's loading screen in the real window (vsync off): from the story select, the play
// button of the boost panel builds "Play" behind the loading overlay. Every frame from the press
// to the battle's tenth frame is timed (pumping events, one logic tick, drawing and presenting);
// it fails if one of them froze the screen for longer than the bound (50 ms, or argv[1]). The
// bound holds the frame's own work, the CPU time of this thread, so a busy machine that takes
// the processor away does not fail it; the wall-clock times are printed beside.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/WindowOptions.h"
#include "menus/Level_Controller.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "ui/UiWidgets.h"

int main(int argc, char** argv) {
  const double boundMs = argc > 1 ? std::atof(argv[1]) : 50.0;
  const std::string profile = (std::filesystem::temp_directory_path() / "strikeline-loading-frames.db").string();
  std::filesystem::remove(profile);
  try {
    WindowOptions o;
    o.vsync = false;
    auto backend = CreateWindowBackend(o);
    Engine engine(*backend, 1);
    auto store = KeyValueStore::Open(profile);
    engine.SetStore(store.get());
    RegisterGame(engine);
    engine.StartScene("Level");
    auto cpuMs = [] {
      timespec t{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
      return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    // The logic tick carries the build steps; the frame adds drawing and presenting.
    double worstTick = 0, worstWall = 0;
    auto frame = [&] {
      using Clock = std::chrono::steady_clock;
      const auto w0 = Clock::now();
      const double c0 = cpuMs();
      backend->PumpEvents(engine);
      engine.Tick();
      worstTick = std::max(worstTick, cpuMs() - c0);
      backend->Present(engine);
      worstWall = std::max(worstWall, std::chrono::duration<double, std::milli>(Clock::now() - w0).count());
      return cpuMs() - c0;
    };
    for (int i = 0; i < 30; ++i) frame();  // the select screen settles: fonts and meshes cached
    engine.scene()->FindAnyByName("level_Contro_Code[0]")->GetComponent<Level_Controller>()->OnClickButton();
    frame();
    engine.scene()->FindAnyByName("Load_Play_Game_Button")->GetComponent<Button>()->Tap();
    std::vector<double> ms;
    worstTick = worstWall = 0;
    int loadingFrames = 0, battleFrames = 0;
    while (battleFrames < 10 && ms.size() < 600) {
      ms.push_back(frame());
      if (engine.scene()->name() == "Play")
        ++battleFrames;
      else
        ++loadingFrames;
    }
    std::filesystem::remove(profile);
    if (battleFrames == 0) {
      std::fprintf(stderr, "the battle never took over\n");
      return 1;
    }
    const double worst = *std::max_element(ms.begin(), ms.end());
    std::sort(ms.begin(), ms.end());
    std::printf(
        "loading: %d frames behind the overlay, then 10 battle frames; frame work p50 %.2f ms, worst %.2f ms (worst "
        "logic tick %.2f ms); worst wall-clock frame %.2f ms\n",
        loadingFrames, ms[ms.size() / 2], worst, worstTick, worstWall);
    if (worst > boundMs) {
      std::fprintf(stderr, "a frame took %.2f ms, over the %.0f ms bound\n", worst, boundMs);
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
