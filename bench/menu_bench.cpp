// The hub: time and allocations of one idle menu tick against one opening of the upgrade panel
// (its full rebuild: every level read, the four screens and the totals rebuilt). The real "Menu"
// scene with the game's content, headless. An idle menu tick must not allocate.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "AllocationCounter.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "services/Log.h"

namespace {

struct Sample {
  double p50, p99;
  double allocationsPer;
};

// `between` runs untimed and uncounted before each measured call.
template <class Fn, class Between>
Sample Measure(int n, Fn&& fn, Between&& between) {
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(n));
  std::uint64_t allocations = 0;
  for (int i = 0; i < n; ++i) {
    between();
    allocation_counter::Arm();
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    const auto t1 = std::chrono::steady_clock::now();
    allocations += allocation_counter::Disarm();
    times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[times.size() * 99 / 100], static_cast<double>(allocations) / n};
}

}  // namespace

int main() {
  Log::SetSink([](std::string_view) {});  // the figure's log lines would drown the figures
  HeadlessBackend backend;
  Engine engine(backend, 1);
  auto store = KeyValueStore::InMemory();
  engine.SetStore(store.get());
  RegisterGame(engine);
  engine.StartScene("Menu");
  engine.RunTicks(120);  // the hub has started and the music plays
  auto* hub = engine.scene()->FindComponent<Z_Main_Menu_Ui_Controller>();
  if (!hub) {
    std::printf("{\"bench\": \"menu\", \"error\": \"no hub\"}\n");
    return 2;
  }

  const Sample idle = Measure(
      3000, [&] { engine.Tick(); }, [] {});

  // Open and leave the panel in turn; ticks in between let the figure and the blocker run.
  for (int i = 0; i < 20; ++i) {
    hub->Open_Upgrade_Canvas();
    engine.RunTicks(30);
    hub->End_All_Canvas();
    engine.RunTicks(30);
  }
  const Sample open = Measure(
      400, [&] { hub->Open_Upgrade_Canvas(); },
      [&] {
        hub->End_All_Canvas();
        engine.RunTicks(2);
      });

  std::printf(
      "{\"bench\": \"menu\", \"idle_tick_us_p50\": %.1f, \"idle_tick_us_p99\": %.1f, \"idle_allocations_per_tick\": "
      "%.4f, \"open_upgrade_us_p50\": %.1f, \"open_upgrade_us_p99\": %.1f, \"open_upgrade_allocations\": %.1f}\n",
      idle.p50, idle.p99, idle.allocationsPer, open.p50, open.p99, open.allocationsPer);
  return idle.allocationsPer == 0 ? 0 : 1;
}
