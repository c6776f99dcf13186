// Scenario scripts as the fuzzer makes them, run against the headless game with a profile in
// memory: whatever the text, the runner ends with one of its exit codes and never crashes, hangs
// or reads out of bounds. A tick budget keeps every accepted wait short.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "services/Log.h"

namespace {

// The game is registered once: content loading is the slow part of a start, and every input
// starts the Menu scene afresh on a profile of its own anyway.
Engine& Game() {
  static HeadlessBackend backend;
  static Engine engine(backend, 1);
  static const bool registered = [] {
    Log::SetSink([](std::string_view) {});
    RegisterGame(engine);
    return true;
  }();
  (void)registered;
  return engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return -1;  // long scripts only repeat what short ones do
  Engine& engine = Game();
  auto store = KeyValueStore::InMemory();
  engine.SetStore(store.get());
  engine.StartScene("Menu");
  std::ostringstream out, err;
  {
    ScenarioRunner runner(engine, out, err);
    runner.SetTickBudget(300);  // five seconds of game time: a scene, a few blows
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    const int code = runner.Run(script);
    if (code < 0 || code > ScenarioRunner::kTickBudgetSpent) __builtin_trap();  // not an exit code of ours
  }
  engine.scenes().UnloadAll();
  engine.SetStore(nullptr);
  return 0;
}
