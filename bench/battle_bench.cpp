// Allocations and time per logic tick of a running story battle: the real "Play" scene with six
// enemies in the field, coins dropping and flying to the counters, damage numbers and hit flashes
// popping, the spawn timer running against the full field, camera and backdrop following.
// Fixture fighters stand in for the real ones, so this measures the battle's own work.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "AllocationCounter.h"
#include "battle/BattleHarness.h"

int main() {
  BattleHarness h;
  h.Start(1, 1);
  GameController& gc = h.gc();
  h.EndEntry();
  h.Seconds(30);  // the field fills up
  if (gc.current_Enemy_Alive != 6) {
    std::printf("{\"bench\": \"battle_tick\", \"error\": \"the field did not fill\"}\n");
    return 2;
  }

  GameObject* player = gc.player_Obj;
  std::int64_t tick = 0;
  auto step = [&] {
    // A hit every 6 ticks on a fighter in play, a coin every 20: coins are always in flight.
    GameObject* foe = gc.da_Spawm_Enemy_Object[static_cast<std::size_t>(tick / 6) % gc.da_Spawm_Enemy_Object.size()];
    if (tick % 6 == 0) {
      gc.Add_Hp_Ui_Enemy(foe, static_cast<std::int32_t>(37 + tick % 5000), static_cast<int>(tick % 2), 1);
      gc.Add_Hit_Effect_Animation(foe, 1);
    }
    if (tick % 20 == 0) gc.Set_Spawn_Gold_Ball(1, foe);
    player->transform.localPosition.x += 0.01f;  // the fight drifts right: camera and panels follow
    h.engine().Tick();
    ++tick;
  };
  for (int i = 0; i < 1200; ++i) step();  // warm-up: every buffer reaches its working size

  constexpr int kTicks = 6000;
  std::vector<double> times;
  times.reserve(kTicks);
  allocation_counter::Arm();
  for (int i = 0; i < kTicks; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  const std::uint64_t allocations = allocation_counter::Disarm();
  std::sort(times.begin(), times.end());
  std::printf(
      "{\"bench\": \"battle_tick\", \"enemies\": %d, \"ticks\": %d, \"allocations\": %llu, "
      "\"allocations_per_tick\": %.4f, \"tick_us_p50\": %.1f, \"tick_us_p99\": %.1f, \"coins_earned\": %d}\n",
      gc.current_Enemy_Alive, kTicks, static_cast<unsigned long long>(allocations),
      static_cast<double>(allocations) / kTicks, times[times.size() / 2], times[times.size() * 99 / 100],
      gc.earn_Gold_Value + gc.earn_Ball_Value);
  return allocations == 0 ? 0 : 1;
}
