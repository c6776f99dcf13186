// The battle's loading screen in the real window (vsync off): from the hub to the story select,
// then the first level's play button builds "Play" behind the loading overlay. Every frame from
// the press to the battle's tenth frame is timed (pumping events, one logic tick, drawing and
// presenting).
//   bench_loading_frames [--bound MS] [--runs N] [--verbose]
//
// A frame's own time is its wall-clock time less the time this thread sat runnable waiting for a
// processor (the kernel's run-queue delay, /proc/thread-self/schedstat): what the frame itself
// took, waits on the display server and the renderer's threads included, without the time a
// busy machine gave to others. The load runs N times (3), each in a fresh process, so caches are
// cold every time as a player meets them; each frame position keeps its least own time over the
// runs, so a stall that happened to one run only is not taken for the load's.
//
// The check fails if a frame position is over the bound in every run: 16 ms, a frame at 60 Hz,
// measured against an ordinary frame of the same runs (the battle running on). Where that
// ordinary frame is itself slow (a display server starved by other work on the machine), the
// bound grows with it: the same number of ordinary frames as fit in 16 ms on a quiet machine,
// and never more than 50 ms.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/WindowOptions.h"
#include "menus/Level_Controller.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "ui/UiWidgets.h"

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Nanoseconds this thread has waited runnable for a processor, or -1 where the kernel does not
// tell (then a frame's own time falls back to its CPU time).
double RunQueueWaitMs() {
  std::ifstream f("/proc/thread-self/schedstat");
  unsigned long long onCpu = 0, waited = 0;
  if (!(f >> onCpu >> waited)) return -1;
  return static_cast<double>(waited) / 1e6;
}

struct Sample {
  double wall = 0, cpu = 0, wait = 0;
  double at = 0;    // its start on the monotonic clock (to find it in a profile)
  double tick = 0;  // wall-clock time of the logic tick alone
  double own() const { return wait >= 0 ? wall - wait : cpu; }
};

Sample Measure(Backend& backend, Engine& engine) {
  const double w0 = NowMs(), c0 = ThreadCpuMs(), q0 = RunQueueWaitMs();
  backend.PumpEvents(engine);
  const double t0 = NowMs();
  engine.Tick();
  const double t1 = NowMs();
  backend.Present(engine);
  const double q1 = RunQueueWaitMs();
  return {NowMs() - w0, ThreadCpuMs() - c0, q0 >= 0 && q1 >= 0 ? q1 - q0 : -1, w0, t1 - t0};
}

void Print(const char* kind, int index, const std::string& scene, const Sample& s) {
  std::printf("%s index=%d at=%.3f wall=%.3f cpu=%.3f wait=%.3f tick=%.3f scene=%s\n", kind, index, s.at / 1e3, s.wall,
              s.cpu, s.wait, s.tick, scene.c_str());
}

// One cold load, the way a player meets it: the hub, its play button and the story mode, then
// the first level's play button. Prints a "frame" line per frame from the press to the battle's
// tenth frame, then a "bare" line per frame of the battle running on (an ordinary frame of the
// same run, to compare with).
int Child() {
  const std::string profile =
      (std::filesystem::temp_directory_path() / ("strikeline-loading-" + std::to_string(getpid()) + ".db")).string();
  std::filesystem::remove(profile);
  int rc = 0;
  try {
    WindowOptions o;
    o.vsync = false;
    auto backend = CreateWindowBackend(o);
    Engine engine(*backend, 1);
    auto store = KeyValueStore::Open(profile);
    engine.SetStore(store.get());
    RegisterGame(engine);
    engine.StartScene("Menu");
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) Measure(*backend, engine);
    };
    auto tap = [&](const char* name) {
      GameObject* o = engine.scene()->FindAnyByName(name);
      Button* b = o ? o->GetComponent<Button>() : nullptr;
      if (!b) throw std::runtime_error(std::string("no button ") + name + " in " + engine.scene()->name());
      b->Tap();
    };
    frames(30);
    tap("Open_Play_Game_Canvas_Button");
    frames(30);
    tap("Load_Story_Game_Button");
    frames(40);  // the story select settles: its fonts and rasters made
    engine.scene()->FindAnyByName("level_Contro_Code[0]")->GetComponent<Level_Controller>()->OnClickButton();
    frames(5);
    tap("Load_Play_Game_Button");
    int battleFrames = 0;
    for (int i = 0; battleFrames < 10 && i < 600; ++i) {
      const Sample s = Measure(*backend, engine);
      const std::string& scene = engine.scene()->name();
      if (scene == "Play") ++battleFrames;
      Print("frame", i, scene, s);
    }
    if (battleFrames == 0) {
      std::fprintf(stderr, "the battle never took over\n");
      rc = 1;
    }
    frames(20);
    for (int i = 0; i < 30; ++i) Print("bare", i, engine.scene()->name(), Measure(*backend, engine));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    rc = 1;
  }
  std::filesystem::remove(profile);
  return rc;
}

struct Run {
  std::vector<Sample> bare, frames;
  std::vector<std::string> scenes;
};

bool Parse(const std::string& out, Run* run) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const bool bare = line.rfind("bare ", 0) == 0;
    if (!bare && line.rfind("frame ", 0) != 0) continue;
    const Sample s{Field(line, "wall"), Field(line, "cpu"), Field(line, "wait")};
    if (bare) {
      run->bare.push_back(s);
    } else {
      run->frames.push_back(s);
      run->scenes.push_back(line.substr(line.find("scene=") + 6));
    }
  }
  return !run->bare.empty() && !run->frames.empty();
}

// What an ordinary battle frame's own time is on a quiet machine (Xvfb, the software renderer).
constexpr double kQuietOrdinaryMs = 2.5;

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  double boundMs = 16, hardCapMs = 50;
  int runs = 3;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--child") return Child();
    if (a == "--bound" && i + 1 < argc) {
      boundMs = std::atof(argv[++i]);
    } else if (a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--verbose") {
      verbose = true;
    } else {
      std::fprintf(stderr, "usage: bench_loading_frames [--bound MS] [--runs N] [--verbose]\n");
      return 2;
    }
  }
  const std::string self = OwnDirectory() + "/bench_loading_frames";
  std::vector<Run> all;
  for (int r = 0; r < runs; ++r) {
    const ChildRun c = RunChild({self, "--child"});
    Run run;
    if (!c.ok || !Parse(c.out, &run)) {
      std::fprintf(stderr, "loading run %d failed (is a display available?)\n", r + 1);
      return 1;
    }
    if (!all.empty() && run.scenes != all.front().scenes) {
      // The frames of the load are counted in ticks, so every run shows the same sequence.
      std::fprintf(stderr, "loading run %d took a different number of frames\n", r + 1);
      return 1;
    }
    all.push_back(std::move(run));
  }
  const std::vector<std::string>& scenes = all.front().scenes;
  const std::size_t n = scenes.size();
  std::vector<double> own(n), cpu(n), wall(n), worstWall(n, 0), ordinary;
  for (std::size_t i = 0; i < n; ++i) {
    own[i] = cpu[i] = wall[i] = 1e9;
    for (const Run& r : all) {
      own[i] = std::min(own[i], r.frames[i].own());
      cpu[i] = std::min(cpu[i], r.frames[i].cpu);
      wall[i] = std::min(wall[i], r.frames[i].wall);
      worstWall[i] = std::max(worstWall[i], r.frames[i].wall);
    }
  }
  for (const Run& r : all)
    for (const Sample& s : r.bare) ordinary.push_back(s.own());
  const int loading =
      static_cast<int>(std::count_if(scenes.begin(), scenes.end(), [](auto& s) { return s != "Play"; }));
  const std::size_t worstAt = static_cast<std::size_t>(std::max_element(own.begin(), own.end()) - own.begin());
  const double worst = own[worstAt], ordinaryMs = Percentile(ordinary, 0.5);
  // A machine whose ordinary frame is itself slow (a display server starved by other work) gets
  // the bound in ordinary frames instead: as many as fit in the bound where an ordinary frame
  // takes what it takes on a quiet machine. Never more than the hard cap.
  const double bound = std::min(hardCapMs, std::max(boundMs, boundMs / kQuietOrdinaryMs * ordinaryMs));
  if (verbose)
    for (std::size_t i = 0; i < n; ++i)
      std::printf("  frame %2zu %-5s own %6.2f ms  cpu %6.2f ms  wall least %6.2f most %6.2f ms\n", i,
                  scenes[i].c_str(), own[i], cpu[i], wall[i], worstWall[i]);
  std::printf(
      "loading: %d frames behind the overlay, then 10 battle frames, %d cold runs. Own time (wall less run-queue "
      "wait, least of the runs): p50 %.2f ms, worst %.2f ms (frame %zu, %s); an ordinary battle frame %.2f ms "
      "(worst / ordinary %.1f); bound %.1f ms. Wall clock: p50 %.2f ms, worst %.2f ms (least of the runs), worst "
      "%.2f ms (any run)\n",
      loading, runs, Percentile(own, 0.5), worst, worstAt, scenes[worstAt].c_str(), ordinaryMs, worst / ordinaryMs,
      bound, Percentile(wall, 0.5), *std::max_element(wall.begin(), wall.end()),
      *std::max_element(worstWall.begin(), worstWall.end()));
  if (worst > bound) {
    std::fprintf(stderr, "frame %zu (%s) took %.2f ms of its own in every run, over the %.1f ms bound\n", worstAt,
                 scenes[worstAt].c_str(), worst, bound);
    return 1;
  }
  return 0;
}
