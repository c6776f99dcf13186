// The game's frames against a bare SDL program's, in the same run, for the software and the
// OpenGL renderer: a real battle (story level 15, the autopilot fighting) and the real hub left
// alone. Each pair of programs runs alternately, `rounds` times; medians are printed with ratios.
//   bench_window_frames [rounds] [frames]
// Battle: frame times and CPU per frame, frames back to back (vsync off). Idle hub: the game as
// it ships (`strikeline --frames`), its CPU use over five seconds against a bare program that
// presents at 60 Hz.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

struct FrameStats {
  std::vector<double> p50, p99, cpu, screens, commands;
  bool Add(const ChildRun& r) {
    if (!r.ok || Field(r.out, "p50") < 0) return false;
    p50.push_back(Field(r.out, "p50"));
    p99.push_back(Field(r.out, "p99"));
    cpu.push_back(Field(r.out, "cpu_ms"));
    screens.push_back(Field(r.out, "screens"));
    commands.push_back(Field(r.out, "commands"));
    return true;
  }
};

void Row(const char* what, double bare, double game, const char* unit) {
  std::printf("  %-26s bare %8.3f %-4s game %8.3f %-4s ratio %5.2f\n", what, bare, unit, game, unit, game / bare);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::string frames = argc > 2 ? argv[2] : "600";
  const std::string dir = OwnDirectory();
  const std::string bare = dir + "/bench_bare_window", game = dir + "/bench_game_frames";
  const std::string strikeline = dir + "/../src/strikeline";
  const std::string profile = "/tmp/strikeline-idle-" + std::to_string(getpid()) + ".db";
  for (const char* driver : {"software", "opengl"}) {
    setenv("SDL_RENDER_DRIVER", driver, 1);
    FrameStats bareStats, battleStats, copyStats, blendStats;
    std::vector<double> bareIdle, menuIdle;
    for (int i = 0; i < rounds; ++i) {
      if (!bareStats.Add(RunChild({bare, "frames", frames})) || !battleStats.Add(RunChild({game, "battle", frames})) ||
          !copyStats.Add(RunChild({bare, "frames", frames, "copy"})) ||
          !blendStats.Add(RunChild({bare, "frames", frames, "blend"}))) {
        std::fprintf(stderr, "a frame run failed with the %s renderer (is a display available?)\n", driver);
        return 1;
      }
      const ChildRun b = RunChild({bare, "idle", "7"}, 2, 6);
      const ChildRun m = RunChild({strikeline, "--profile", profile, "--frames", "420"}, 2, 6);
      if (!b.ok || !m.ok) {
        std::fprintf(stderr, "an idle run failed with the %s renderer\n", driver);
        return 1;
      }
      bareIdle.push_back(b.cpuPercent);
      menuIdle.push_back(m.cpuPercent);
    }
    std::printf("%s renderer (median of %d alternating runs, %s frames each)\n", driver, rounds, frames.c_str());
    Row("battle frame p50", Median(bareStats.p50), Median(battleStats.p50), "ms");
    Row("battle frame p99", Median(bareStats.p99), Median(battleStats.p99), "ms");
    Row("battle CPU per frame", Median(bareStats.cpu), Median(battleStats.cpu), "ms");
    // What a frame with a backdrop texture costs at the very least (the software renderer's; with
    // OpenGL the game draws its backdrop's triangles): the bare frame plus one copy over it.
    Row("bare + one opaque copy p50", Median(bareStats.p50), Median(copyStats.p50), "ms");
    Row("bare + one blended copy p50", Median(bareStats.p50), Median(blendStats.p50), "ms");
    Row("idle hub CPU, % of a core", Median(bareIdle), Median(menuIdle), "%");
    std::printf("  %-26s %.2f screens of quads and triangles on the canvas (the bare frame: its clear)\n",
                "battle fill", Median(battleStats.screens));
    std::printf("  %-26s %.0f draw commands in a frame (the bare frame: none)\n", "battle draws",
                Median(battleStats.commands));
  }
  for (const char* suffix : {"", "-wal", "-shm"}) unlink((profile + suffix).c_str());
  return 0;
}
