#include "app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/CommandLine.h"
#include "app/OpenWhileLoading.h"
#include "app/ScenarioRunner.h"
#include "app/TransferCommand.h"
#include "app/lab/Lab.h"
#include "battle/BattleRefused.h"
#include "core/Content.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "engine/WindowOptions.h"
#include "headless/HeadlessBackend.h"
#include "menus/ControlPrefs.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "scenes/GameSetup.h"
#include "services/Clock.h"
#include "services/KeyValueStore.h"
#include "services/Log.h"
#include "services/SaveFolder.h"
#include "services/Settings.h"
#include "services/SettingsFile.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kCannotStart = 4;

std::atomic<bool> g_quit{false};
void OnSignal(int) { g_quit = true; }

std::unique_ptr<Backend> MakeBackend(const CommandLine& cl) {
  if (cl.headless) return std::make_unique<HeadlessBackend>();
#ifdef STRIKELINE_HAS_WINDOW
  WindowOptions w;
  w.fullscreen = cl.fullscreen;
  w.width = cl.windowWidth;
  w.height = cl.windowHeight;
  w.fontPath = cl.fontPath;
  w.openLater = true;  // opened while the game loads
  return CreateWindowBackend(w);
#else
  throw std::runtime_error("this build has no window; run with --headless");
#endif
}

#ifdef __EMSCRIPTEN__
// In the browser the page owns the frame: it calls back once per display frame, and a loop that
// never returned would never let it draw.
struct BrowserLoop {
  Engine* engine = nullptr;
  Backend* backend = nullptr;
  double last = 0;
  double pending = 0;
  // Script lines the page runs against the live game; what they print is handed back whole.
  std::unique_ptr<std::ostringstream> consoleOut;
  std::unique_ptr<ScenarioRunner> console;
};
BrowserLoop g_browser;

void BrowserFrame(void* arg) {
  constexpr double kMaxCatchUp = 0.25;
  auto& loop = *static_cast<BrowserLoop*>(arg);
  if (!loop.backend->PumpEvents(*loop.engine)) {
    emscripten_cancel_main_loop();
    loop.engine = nullptr;
    return;
  }
  const double now = loop.backend->RealSeconds();
  loop.pending = std::min(loop.pending + (now - loop.last), kMaxCatchUp);
  loop.last = now;
  while (loop.pending >= Time::kTickSeconds) {
    loop.engine->Tick();
    loop.pending -= Time::kTickSeconds;
  }
  loop.backend->Present(*loop.engine);
}
#endif

// The real-time loop: as many logic ticks as the clock asks (capped, so a stall never runs away),
// then one frame.
void RunLoop(Engine& engine, Backend& backend, std::int64_t maxTicks) {
  constexpr double kMaxCatchUp = 0.25;
  // The first frame shows the scene as started, never a half-built one.
  std::int64_t ticks = 0;
  if (maxTicks != 0 && backend.PumpEvents(engine)) {
    engine.Tick();
    ++ticks;
    backend.Present(engine);
  }
#ifdef __EMSCRIPTEN__
  // This call does not return: the page keeps the caller's stack (the engine and the backend) as
  // it is and calls BrowserFrame from then on. Only this frame's own locals go, hence the global.
  g_browser.engine = &engine;
  g_browser.backend = &backend;
  g_browser.last = backend.RealSeconds();
  g_browser.consoleOut = std::make_unique<std::ostringstream>();
  g_browser.console = std::make_unique<ScenarioRunner>(engine, *g_browser.consoleOut, *g_browser.consoleOut);
  emscripten_set_main_loop_arg(BrowserFrame, &g_browser, 0, 1);
#endif
  double last = backend.RealSeconds();
  double pending = 0;
  while (!g_quit && (maxTicks < 0 || ticks < maxTicks)) {
    if (!backend.PumpEvents(engine)) break;
    const double now = backend.RealSeconds();
    pending = std::min(pending + (now - last), kMaxCatchUp);
    last = now;
    if (backend.IsHeadless() && maxTicks >= 0) pending = Time::kTickSeconds;  // benchmarks: as fast as possible
    while (pending >= Time::kTickSeconds && (maxTicks < 0 || ticks < maxTicks)) {
      engine.Tick();
      pending -= Time::kTickSeconds;
      ++ticks;
    }
    backend.Present(engine);
    if (backend.IsHeadless() && maxTicks >= 0) continue;
    // Rest until the next tick is due. With vsync the present has waited for the display already;
    // without it, or when nothing changed and nothing was presented, this keeps an idle screen
    // from spinning a core.
    const double due = Time::kTickSeconds - (pending + (backend.RealSeconds() - last));
    if (due > 0.0005) backend.WaitFor(due);
  }
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's hooks into the game it runs (web/page.js); before the game runs and after it has
// stopped they do nothing.
extern "C" {
EMSCRIPTEN_KEEPALIVE void strikeline_page_hidden(int hidden) {
  if (g_browser.engine) g_browser.backend->SetInBackground(*g_browser.engine, hidden != 0);
}

// The JSON lines one script line printed, then {"exit": CODE} as a script ending there would.
EMSCRIPTEN_KEEPALIVE const char* strikeline_script_line(const char* line) {
  static std::string printed;
  if (!g_browser.engine) {
    printed = "the game is not running\n{\"exit\": 2}";
    return printed.c_str();
  }
  const int code = g_browser.console->RunLine(line);
  printed = g_browser.consoleOut->str() + "{\"exit\": " + std::to_string(code) + "}";
  g_browser.consoleOut->str({});
  return printed.c_str();
}
}
#endif

int RunApp(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "lab") return RunLab(argc - 1, argv + 1);
  std::string error;
  auto parsed = ParseCommandLine(argc, argv, &error);
  if (!parsed) {
    std::cerr << "strikeline: " << error << "\n(strikeline --help lists the options)\n";
    return kUsageError;
  }
  const CommandLine& cl = *parsed;
  if (!cl.command.empty()) return RunTransferCommand(cl);
  if (cl.help) {
    std::cout << UsageText();
    return 0;
  }

  std::optional<Clock::Instant> fixedClock;
  if (!cl.clock.empty()) {
    fixedClock = Clock::ParseIso(cl.clock);
    if (!fixedClock) {
      std::cerr << "strikeline: --clock needs a date like 2026-12-23T10:00:00+01:00, not \"" << cl.clock << "\"\n";
      return kUsageError;
    }
  }

  std::ifstream scriptFile;
  if (!cl.script.empty() && cl.script != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(cl.script, ec)) {
      std::cerr << "strikeline: the script " << cl.script << " is a folder; give a script file\n";
      return kUsageError;
    }
    scriptFile.open(cl.script);
    if (!scriptFile) {
      std::cerr << "strikeline: cannot read the script " << cl.script << "\n";
      return kUsageError;
    }
  }

  std::unique_ptr<Backend> backend;
  try {
    backend = MakeBackend(cl);
  } catch (const std::exception& e) {
    std::cerr << "strikeline: " << e.what() << "\n";
    return kCannotStart;
  }

  const std::uint64_t seed =
      cl.seedGiven ? cl.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // The settings beside the profile (the player's choices, the ad units, the web addresses, the
  // local ad provider) apply before the engine sets up its services. Nothing in that file stops
  // the start: what is wrong with it is logged once the log reaches its reader.
  std::vector<std::string> settingsProblems;
  try {
    const std::string profile = cl.profilePath.empty() ? DefaultProfilePath() : cl.profilePath;
    settingsProblems = SettingsFile::Open(Settings::PathBesideProfile(profile));
  } catch (const std::exception&) {
    // No save folder: the profile step below says so in plain words.
  }

  Engine engine(*backend, seed);
  if (fixedClock) {
    engine.clock().SetFixed(fixedClock->unixSeconds, fixedClock->offsetSeconds);
  } else if (backend->IsHeadless()) {
    // Headless runs keep the device clock still unless a script moves it: reproducible runs.
    const double now = engine.clock().NowUnixSeconds();
    engine.clock().SetFixed(now, engine.clock().UtcOffsetSecondsAt(now));
  }

  ScenarioRunner runner(engine, std::cout, std::cerr);
  const bool scripted = !cl.script.empty();
  if (scripted) Log::SetSink([&runner](std::string_view line) { runner.OnLog(line); });
  for (const std::string& p : settingsProblems) Log::Line(p.rfind("settings: ", 0) == 0 ? p : "settings: " + p);
  // The player's keys and pad buttons hold from the first press (a bad entry is logged).
  ControlPrefs::ApplyBindings();

  std::unique_ptr<KeyValueStore> store;
  int code = 0;
  try {
    store = KeyValueStore::Open(cl.profilePath.empty() ? DefaultProfilePath() : cl.profilePath);
    engine.SetStore(store.get());
    bool knownScene = false;
    // The content loads and the first scene is built while the window opens.
    OpenWhileLoading(*backend, [&] {
      RegisterGame(engine);
      knownScene = engine.scenes().Has(cl.scene);
      if (!knownScene) return;
      if (cl.mode) Z_Main_Menu_Ui_Controller::choose_Mode_Level = cl.mode;
      if (cl.storyLevel) Level_Controller::this_Level = cl.storyLevel;
      engine.StartScene(cl.scene);
    });
    if (!knownScene) {
      std::cerr << "strikeline: unknown scene \"" << cl.scene << "\"\n";
      Log::SetSink({});
      return kUsageError;
    }
  } catch (const BackendOpenError& e) {
    std::cerr << "strikeline: " << e.what() << "\n";
    Log::SetSink({});
    return kCannotStart;
  } catch (const BattleRefused& e) {
    // A battle asked for on the command line that has nothing to fight: a bad request, not a
    // broken game.
    std::cerr << "strikeline: " << e.what() << "\n";
    Log::SetSink({});
    return kUsageError;
  } catch (const std::exception& e) {
    std::cerr << "strikeline: cannot start: " << e.what() << "\n";
    Log::SetSink({});
    return kCannotStart;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (scripted) {
    code = runner.Run(cl.script == "-" ? std::cin : scriptFile);
  } else {
    RunLoop(engine, *backend, cl.frames);
  }
  engine.FlushProfile();
  engine.scenes().UnloadAll();
  Log::SetSink({});
  return code;
}
