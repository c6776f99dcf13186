// A story battle at level 15 with the real enemies and boss against the real fighter played by
// the bot (with upgrades a player would have by then): the field fills with six enemies, they
// fight, die and come back until twenty are down, then the boss enters and fights until the
// battle is decided. Reports allocations per tick once each phase is warm, ticks per second, and (run under
// callgrind with --collect-atstart=no) the instructions of the measured ticks only.
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>

#include "AllocationCounter.h"
#include "battle/GameController.h"
#include "battle/StatTotals.h"
#include "fighters/enemies/Boss_Controller.h"
#include "fighters/player/PlayerBot.h"
#include "foes/FoeFixture.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"

int main() {
  FoeFixture f;
  Random::Seed(1);
  f.fx.engine().StartScene("Menu");  // the first-run step fills the profile
  f.fx.engine().Tick();
  f.fx.store().SetInt("ATTACK_LEVEL", 70);
  f.fx.store().SetInt("HP_LEVEL", 200);
  f.fx.store().SetInt("LEVEL_STORY", 15);
  StatTotals::Compute();  // the upgrades above changed behind the hub's back
  Z_Main_Menu_Ui_Controller::choose_Mode_Level = 1;
  Level_Controller::this_Level = 15;
  f.fx.engine().StartScene("Play");
  auto* gc = f.fx.scene().FindComponent<GameController>();
  PlayerBot bot;
  auto tick = [&] {
    bot.Step(f.fx.scene());
    f.fx.engine().Tick();
  };
  auto done = [&] { return gc->win_Lost_Game_Canvas->activeInHierarchy(); };
  std::int64_t guard = 0;
  while (gc->current_Enemy_Alive < 6 && ++guard < 60 * 120) tick();
  for (int i = 0; i < 600; ++i) tick();  // warm: the crowd is fighting, balls in flight

  // Phase 1: the crowd of ordinary enemies.
  std::int64_t crowdTicks = 0;
  std::uint64_t crowdAllocs = 0;
  double crowdSeconds = 0;
  CALLGRIND_START_INSTRUMENTATION;
  allocation_counter::Arm();
  auto t0 = std::chrono::steady_clock::now();
  while (!gc->is_Have_Boss && !done() && crowdTicks < 60 * 600) {
    tick();
    ++crowdTicks;
  }
  crowdSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  crowdAllocs = allocation_counter::Disarm();
  CALLGRIND_STOP_INSTRUMENTATION;

  // The boss enters (created now, by design); then it fights.
  guard = 0;
  while (!(gc->boss_Object && gc->boss_Object->GetComponent<Boss_Controller>()) && ++guard < 60 * 10) tick();
  for (int i = 0; i < 30; ++i) tick();
  std::int64_t bossTicks = 0;
  CALLGRIND_START_INSTRUMENTATION;
  allocation_counter::Arm();
  t0 = std::chrono::steady_clock::now();
  // Up to the decision: a boss death destroys the boss and its projectiles, which frees but
  // must not allocate.
  while (gc->boss_Object && !gc->isLost_Win && bossTicks < 60 * 600) {
    tick();
    ++bossTicks;
  }
  const double bossSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const std::uint64_t bossAllocs = allocation_counter::Disarm();
  CALLGRIND_STOP_INSTRUMENTATION;
  while (!done() && ++guard < 60 * 20) tick();

  const std::int64_t ticks = crowdTicks + bossTicks;
  std::printf(
      "{\"bench\": \"foes_battle\", \"level\": 15, \"won\": %s, \"kills\": %d, \"crowd_ticks\": %lld, "
      "\"crowd_allocations_per_tick\": %.4f, \"boss_ticks\": %lld, \"boss_allocations_per_tick\": %.4f, "
      "\"ticks_per_second\": %.0f}\n",
      gc->is_Win_Game ? "true" : "false", gc->total_Enemy_Death, static_cast<long long>(crowdTicks),
      crowdTicks ? static_cast<double>(crowdAllocs) / static_cast<double>(crowdTicks) : 0.0,
      static_cast<long long>(bossTicks),
      bossTicks ? static_cast<double>(bossAllocs) / static_cast<double>(bossTicks) : 0.0,
      static_cast<double>(ticks) / (crowdSeconds + bossSeconds));
  const bool ok = crowdTicks > 0 && bossTicks > 0 && crowdAllocs == 0 && bossAllocs == 0;
  return ok ? 0 : 1;
}
