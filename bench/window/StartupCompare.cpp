// The game's start against a bare SDL window, alternating, `runs` times: the time from process
// start to the first presented frame of the hub (and what it is made of), the CPU of that whole
// run, and the peak memory of the hub and of a battle (story level 15) after three seconds of
// running, each against the bare program held as long. A third program, the bare window drawing
// each kind of thing a game frame draws (pictures, blended shapes, tinted textures, a drawn-into
// texture), shows what the renderer itself takes for drawing anything at all.
//   bench_window_startup [runs]
// The renderer is SDL's default; SDL_RENDER_DRIVER (software, opengl) picks it for every program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

void Row(const char* what, double bare, double game, const char* unit) {
  std::printf("%-30s bare %7.1f %s   game %7.1f %s   ratio %.2f\n", what, bare, unit, game, unit, game / bare);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 11;
  const std::string dir = OwnDirectory();
  const std::string bare = dir + "/bench_bare_window", game = dir + "/bench_game_first_frame";
  std::vector<double> bareMs, gameMs, bareFirst, gameFirst, bareWindow, gameReady, load, bareCpu, gameCpu;
  std::vector<long> bareKb, drawingKb, menuKb, battleKb;
  for (int i = 0; i < runs; ++i) {
    const ChildRun b = RunChild({bare}), g = RunChild({game, "Menu"});
    const ChildRun bh = RunChild({bare, "hold", "3"}), mh = RunChild({game, "Menu", "3"}),
                   ph = RunChild({game, "Play", "3"}),
                   dh = RunChild({bare, "hold", "3", "copy,blend,shapes,textured,target"});
    for (const ChildRun* r : {&b, &g, &bh, &mh, &ph, &dh})
      if (!r->ok || r->readyMs < 0) {
        std::fprintf(stderr, "a run failed (is a display available?)\n");
        return 1;
      }
    bareMs.push_back(b.readyMs);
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
  }
  auto mb = [](const std::vector<long>& kb) { return static_cast<double>(Median(kb)) / 1024; };
  Row("start to first hub frame", Median(bareMs), Median(gameMs), "ms");
  Row("  window and renderer open", Median(bareWindow), Median(gameReady), "ms");
  std::printf("  (content and hub built beside them: game %.1f ms)\n", Median(load));
  Row("  first present", Median(bareFirst), Median(gameFirst), "ms");
  Row("CPU of the run (all threads)", Median(bareCpu), Median(gameCpu), "ms");
  Row("peak memory, hub", mb(bareKb), mb(menuKb), "MB");
  Row("peak memory, battle", mb(bareKb), mb(battleKb), "MB");
  Row("peak memory, bare drawing", mb(bareKb), mb(drawingKb), "MB");
  std::printf(
      "(median of %d alternating runs each; the last row is the bare window drawing a game frame's kinds\n"
      " of thing, not the game)\n",
      runs);
  return 0;
}
