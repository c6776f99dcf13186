// The game's start against a bare SDL window, alternating, `runs` times: the time from process
// start to the first presented frame of the hub, and the peak memory of the hub and of a battle
// (story level 15) after three seconds of running, each against the bare program held as long.
//   bench_window_startup [runs]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 11;
  const std::string dir = OwnDirectory();
  const std::string bare = dir + "/bench_bare_window", game = dir + "/bench_game_first_frame";
  std::vector<double> bareMs, gameMs, bareFirst, gameFirst;
  std::vector<long> bareKb, menuKb, battleKb;
  for (int i = 0; i < runs; ++i) {
    const ChildRun b = RunChild({bare}), g = RunChild({game, "Menu"});
    const ChildRun bh = RunChild({bare, "hold", "3"}), mh = RunChild({game, "Menu", "3"}),
                   ph = RunChild({game, "Play", "3"});
    for (const ChildRun* r : {&b, &g, &bh, &mh, &ph})
      if (!r->ok || r->readyMs < 0) {
        std::fprintf(stderr, "a run failed (is a display available?)\n");
        return 1;
      }
    bareMs.push_back(b.readyMs);
    gameMs.push_back(g.readyMs);
    bareFirst.push_back(Field(b.out, "first_ms"));
    gameFirst.push_back(Field(g.out, "first_ms"));
    bareKb.push_back(bh.peakKb);
    menuKb.push_back(mh.peakKb);
    battleKb.push_back(ph.peakKb);
  }
  const double bm = Median(bareMs), gm = Median(gameMs);
  const double bk = static_cast<double>(Median(bareKb)) / 1024, mk = static_cast<double>(Median(menuKb)) / 1024,
               pk = static_cast<double>(Median(battleKb)) / 1024;
  std::printf("start to first hub frame   bare %7.1f ms   game %7.1f ms   ratio %.2f\n", bm, gm, gm / bm);
  std::printf("first present (that frame)  bare %7.1f ms   game %7.1f ms   ratio %.2f\n", Median(bareFirst),
              Median(gameFirst), Median(gameFirst) / Median(bareFirst));
  std::printf("peak memory, hub           bare %7.1f MB   game %7.1f MB   ratio %.2f\n", bk, mk, mk / bk);
  std::printf("peak memory, battle        bare %7.1f MB   game %7.1f MB   ratio %.2f\n", bk, pk, pk / bk);
  std::printf("(median of %d alternating runs each)\n", runs);
  return 0;
}
