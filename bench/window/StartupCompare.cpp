// The game's start against a bare SDL window, alternating, `runs` times: the time from process
// start to the first presented frame of the hub (and what it is made of), the CPU of that whole
// run, and the peak memory of the hub and of a battle (story level 15) after three seconds of
// running, each against the bare program held as long. Two more programs say what of the memory
// is the game's own: the bare window drawing each kind of thing a game frame draws (pictures,
// blended shapes, tinted textures, a drawn-into texture), which is what the renderer takes for
// drawing anything at all, and the floor: that bare drawing with every library the game uses in
// use and as many texels of textures as the game held at the end of its run.
//   bench_window_startup [runs]
// With SDL_RENDER_DRIVER set (software, opengl) it measures that renderer; otherwise SDL's
// default one and then the software renderer.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

void Row(const char* what, double bare, double game, const char* unit) {
  std::printf("%-30s bare %7.1f %s   game %7.1f %s   ratio %.2f\n", what, bare, unit, game, unit, game / bare);
}

// Peak memory of the game against the bare window and against its floor.
void MemoryRows(const char* what, double bareMb, double gameMb, double floorMb, double texels) {
  Row(what, bareMb, gameMb, "MB");
  std::printf("  floor: same libraries, %5.1f MB of textures  %7.1f MB = %.2fx bare; the game's own: %.1f MB\n",
              texels * 4 / (1024 * 1024), floorMb, floorMb / bareMb, gameMb - floorMb);
}

bool Measure(const std::string& dir, int runs) {
  const std::string bare = dir + "/bench_bare_window", game = dir + "/bench_game_first_frame",
                    floor = dir + "/bench_floor_window";
  const std::string kinds = "copy,blend,shapes,textured,target";
  std::vector<double> bareMs, gameMs, floorMs, floorFirst, bareFirst, gameFirst, bareWindow, gameReady, load, bareCpu,
      gameCpu;
  std::vector<double> menuTexels, battleTexels;
  std::vector<long> bareKb, drawingKb, menuKb, battleKb, menuFloorKb, battleFloorKb;
  for (int i = 0; i < runs; ++i) {
    const ChildRun b = RunChild({bare}), g = RunChild({game, "Menu"});
    const ChildRun bh = RunChild({bare, "hold", "3"}), mh = RunChild({game, "Menu", "3"}),
                   ph = RunChild({game, "Play", "3"}), dh = RunChild({bare, "hold", "3", kinds});
    for (const ChildRun* r : {&b, &g, &bh, &mh, &ph, &dh})
      if (!r->ok || r->readyMs < 0) {
        std::fprintf(stderr, "a run failed (is a display available?)\n");
        return false;
      }
    // The floor draws what the bare drawing does except the window-sized picture: the game's own
    // pictures (a backdrop's included) are in the texels it held.
    const double mt = Field(mh.out, "texels"), pt = Field(ph.out, "texels");
    const ChildRun mf = RunChild({floor, "hold", "3", "shapes,textured,target", std::to_string(mt)}),
                   pf = RunChild({floor, "hold", "3", "shapes,textured,target", std::to_string(pt)});
    if (mt < 0 || pt < 0 || !mf.ok || !pf.ok) {
      std::fprintf(stderr, "a floor run failed\n");
      return false;
    }
    bareMs.push_back(b.readyMs);
    floorMs.push_back(mf.readyMs);
    floorFirst.push_back(Field(mf.out, "first_ms"));
    gameMs.push_back(g.readyMs);
    bareFirst.push_back(Field(b.out, "first_ms"));
    gameFirst.push_back(Field(g.out, "first_ms"));
    bareWindow.push_back(Field(b.out, "window_ms"));
    gameReady.push_back(Field(g.out, "backend_ms") + Field(g.out, "ready_ms"));
    load.push_back(Field(g.out, "load_ms"));
    bareCpu.push_back(b.cpuSeconds * 1000);
    gameCpu.push_back(g.cpuSeconds * 1000);
    bareKb.push_back(bh.peakKb);
    drawingKb.push_back(dh.peakKb);
    menuKb.push_back(mh.peakKb);
    battleKb.push_back(ph.peakKb);
    menuFloorKb.push_back(mf.peakKb);
    battleFloorKb.push_back(pf.peakKb);
    menuTexels.push_back(mt);
    battleTexels.push_back(pt);
  }
  auto mb = [](const std::vector<long>& kb) { return static_cast<double>(Median(kb)) / 1024; };
  Row("start to first hub frame", Median(bareMs), Median(gameMs), "ms");
  // The floor's start: the bare window opening every library the game uses and drawing, in its
  // first frame, as many texels of textures as the hub holds and a game frame's kinds of thing.
  std::printf("  floor: same libraries and textures drawn  %7.1f ms = %.2fx bare (first present %.1f ms)\n",
              Median(floorMs), Median(floorMs) / Median(bareMs), Median(floorFirst));
  Row("  window and renderer open", Median(bareWindow), Median(gameReady), "ms");
  std::printf("  (content and hub built beside them: game %.1f ms)\n", Median(load));
  Row("  first present", Median(bareFirst), Median(gameFirst), "ms");
  Row("CPU of the run (all threads)", Median(bareCpu), Median(gameCpu), "ms");
  MemoryRows("peak memory, hub", mb(bareKb), mb(menuKb), mb(menuFloorKb), Median(menuTexels));
  MemoryRows("peak memory, battle", mb(bareKb), mb(battleKb), mb(battleFloorKb), Median(battleTexels));
  Row("peak memory, bare drawing", mb(bareKb), mb(drawingKb), "MB");
  std::printf(
      "(median of %d alternating runs each; the bare drawing is the bare window drawing a game frame's kinds\n"
      " of thing, not the game)\n",
      runs);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 11;
  const std::string dir = OwnDirectory();
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  if (asked && *asked) return Measure(dir, runs) ? 0 : 1;
  for (const char* renderer : {"", "software"}) {
    if (*renderer)
      setenv("SDL_RENDER_DRIVER", renderer, 1);
    else
      unsetenv("SDL_RENDER_DRIVER");
    std::printf("%s renderer\n", *renderer ? renderer : "SDL's default (OpenGL)");
    if (!Measure(dir, runs)) return 1;
  }
  return 0;
}
