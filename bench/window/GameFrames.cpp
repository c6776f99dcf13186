// Frame times of the real game in the real window, vsync off, frames back to back: a frame is
// pumping events, the autopilot's decision, one logic tick, and drawing plus presenting.
//   bench_game_frames battle N [MODE LEVEL]
//                                story level 15 (or that mode's level: 1 story, 2 infinity, 3
//                                arena) with the autopilot fighting, from a fresh profile
//   bench_game_frames menu N     the hub with nothing touched
// Prints "p50=MS p99=MS cpu_ms=MS screens=N allocs=N commands=N quads=N meshes=N/N vertices=N/N
// evictions=N": CPU of every thread of the process per frame, the game's heap allocations (C++ new,
// not the drivers' malloc) over the timed frames, the area the last frame's triangles and quads
// cover on the canvas, in screens (overdraw is what a frame costs; texts are not counted), that
// frame's draw commands (with OpenGL a draw call each, texts included) and raster quads (with the
// software renderer a copy each), and what the mesh cache holds against what it may hold, and how
// often it was full (memory that stays bounded).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../AllocationCounter.h"
#include "app/lab/LabBattle.h"
#include "engine/Engine.h"
#include "engine/WindowOptions.h"
#include "fighters/player/PlayerBot.h"
#include "menus/Level_Controller.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "scenes/GameSetup.h"
#include "sdl/SdlBackend.h"
#include "services/KeyValueStore.h"

namespace {

// The area of a triangle that lies on the canvas, in canvas pixels: what the renderer fills.
double AreaOnCanvas(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  struct P {
    double x, y;
  };
  std::vector<P> poly = {{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}, next;
  // Clipped against each edge of the canvas in turn.
  auto clip = [&](auto inside, auto cross) {
    next.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const P& p = poly[i];
      const P& q = poly[(i + 1) % poly.size()];
      if (inside(p)) next.push_back(p);
      if (inside(p) != inside(q)) next.push_back(cross(p, q));
    }
    poly.swap(next);
  };
  auto atX = [](double x) {
    return [x](const P& p, const P& q) { return P{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
  };
  auto atY = [](double y) {
    return [y](const P& p, const P& q) { return P{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
  };
  clip([](const P& p) { return p.x >= 0; }, atX(0));
  clip([](const P& p) { return p.x <= 1000; }, atX(1000));
  clip([](const P& p) { return p.y >= 0; }, atY(0));
  clip([](const P& p) { return p.y <= 600; }, atY(600));
  double area = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const P& p = poly[i];
    const P& q = poly[(i + 1) % poly.size()];
    area += p.x * q.y - q.x * p.y;
  }
  return std::fabs(area) / 2;
}

double CpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "battle";
  const int frames = std::max(10, argc > 2 ? std::atoi(argv[2]) : 900);
  const int mode = argc > 4 ? std::atoi(argv[3]) : 1, level = argc > 4 ? std::atoi(argv[4]) : 15;
  if ((what != "battle" && what != "menu") || mode < 1 || mode > 3 || level < 1) {
    std::fprintf(stderr, "usage: %s battle|menu [frames [mode level]]\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path profile = fs::temp_directory_path() / ("strikeline-frames-" + std::to_string(getpid()) + ".db");
  int rc = 0;
  try {
    WindowOptions o;
    o.vsync = false;
    auto backend = CreateWindowBackend(o);
    Engine engine(*backend, 7);
    auto store = KeyValueStore::Open(profile.string());
    engine.SetStore(store.get());
    RegisterGame(engine);
    engine.StartScene("Menu");
    PlayerBot bot;
    const bool battle = what == "battle";
    auto frame = [&] {
      backend->PumpEvents(engine);
      if (battle) bot.Step(*engine.scene());
      engine.Tick();
      backend->Present(engine);
    };
    frame();
    if (battle) {
      for (const auto& [key, value] : LabBattle::ProgressKeys(mode, level)) store->SetInt(key, value);
      store->Flush();
      Z_Main_Menu_Ui_Controller::choose_Mode_Level = mode;
      Level_Controller::this_Level = level;
      engine.scenes().LoadScene("Play");
    }
    for (int i = 0; i < 60; ++i) frame();  // the scene switch and the first textures are not a frame's cost
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(frames));
    const double cpu0 = CpuSeconds();
    allocation_counter::Arm();
    for (int i = 0; i < frames; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      frame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const std::uint64_t allocs = allocation_counter::Disarm();
    const double cpuMs = (CpuSeconds() - cpu0) * 1000 / frames;
    std::sort(ms.begin(), ms.end());
    double area = 0;
    const DrawList& last = static_cast<SdlBackend&>(*backend).lastFrame();
    for (std::size_t i = 0; i + 2 < last.indices.size(); i += 3) {
      const DrawVertex &a = last.vertices[static_cast<std::size_t>(last.indices[i])],
                       &b = last.vertices[static_cast<std::size_t>(last.indices[i + 1])],
                       &c = last.vertices[static_cast<std::size_t>(last.indices[i + 2])];
      area += AreaOnCanvas(a, b, c);
    }
    std::size_t quads = 0;
    for (const DrawCommand& c : last.commands)
      if (c.kind == DrawCommand::Kind::Atlas) quads += static_cast<std::size_t>(c.count / 6);
    const MeshCache& meshes = static_cast<SdlBackend&>(*backend).drawer().meshes();
    std::printf(
        "p50=%.3f p99=%.3f cpu_ms=%.3f screens=%.2f allocs=%llu commands=%zu quads=%zu meshes=%zu/%zu vertices=%zu/%zu "
        "evictions=%lld\n",
        ms[ms.size() / 2], ms[ms.size() * 99 / 100], cpuMs, area / (1000.0 * 600.0),
        static_cast<unsigned long long>(allocs), last.commands.size(), quads, meshes.size(), meshes.capacity(),
        meshes.verticesHeld(), meshes.maxVertices(), static_cast<long long>(meshes.evictions()));
    engine.scenes().UnloadAll();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    rc = 1;
  }
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(profile.string() + suffix, ec);
  return rc;
}
