// The baseline: a bare SDL program that opens the same 1000 x 600 window with the same renderer
// settings and does nothing but clear and present. What the game costs is read against it.
//   bench_bare_window                 one cleared frame, prints "presented first_ms=MS
//                                     window_ms=MS" (that frame's clear and present; SDL's start,
//                                     the window and the renderer before it), exits
//   bench_bare_window hold SECONDS    the same, then keeps presenting at 60 Hz for SECONDS
//   bench_bare_window hold SECONDS KINDS
//                                     the same, each frame also drawing the kinds of thing a game
//                                     frame draws, a comma-separated list of: copy (an opaque
//                                     window-sized picture), blend (the same, half transparent),
//                                     shapes (blended coloured triangles), textured (blended
//                                     textured triangles, tinted), target (a picture drawn into a
//                                     texture once, then copied): what each costs the driver
//   bench_bare_window frames N        N frames back to back; prints their times and CPU
//   bench_bare_window frames N copy   the same, each frame also copying one opaque picture over the
//                                     whole window (what any frame with a backdrop pays at least);
//                                     `blend` copies a half-transparent one with blending instead
//   bench_bare_window idle SECONDS    presents at 60 Hz (vsync, else a timer) until stopped
// SDL_RENDER_DRIVER picks the renderer (software, opengl), as for the game.
//
// Built a second time as bench_floor_window, the same program also links and uses every library
// the game does, and holds as many texels of textures as it is told:
//   bench_floor_window hold SECONDS KINDS TEXELS
// opens both font faces and draws a line of each, keeps a SQLite file open (written, checked),
// steps a Box2D world, opens the sound device through SDL_mixer after the first frame, and draws
// TEXELS texels of textures (512 x 512 pages and one for the rest) every frame. What the game
// needs on top of that is its own code and data.
#include <SDL.h>
#include <sys/resource.h>
#ifdef STRIKELINE_FLOOR
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <sqlite3.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double CpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
         static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

SDL_Texture* backdrop = nullptr;
std::vector<SDL_Texture*> held;  // textures a floor holds and draws
#ifdef STRIKELINE_FLOOR
b2World* stepped = nullptr;  // a floor's physics, stepped every frame
#endif
// The other kinds of drawing a held window may add to each frame.
bool shapes = false;
SDL_Texture* tinted = nullptr;  // drawn as textured triangles
SDL_Texture* drawnInto = nullptr;

void Triangles(SDL_Renderer* r, SDL_Texture* t) {
  SDL_Vertex v[6];
  for (int i = 0; i < 6; ++i) {
    const float x = 100.0f + 120.0f * static_cast<float>(i % 3), y = 100.0f + 90.0f * static_cast<float>(i / 3);
    v[i].position = {x + static_cast<float>(i & 1) * 40.0f, y + static_cast<float>(i % 3) * 25.0f};
    v[i].color = {static_cast<Uint8>(60 * i), 180, 90, 160};
    v[i].tex_coord = {static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1)};
  }
  SDL_RenderGeometry(r, t, v, 6, nullptr, 0);
}

void Frame(SDL_Renderer* r) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(r, 29, 22, 64, 255);
  SDL_RenderClear(r);
  if (backdrop) SDL_RenderCopy(r, backdrop, nullptr, nullptr);
  if (shapes) Triangles(r, nullptr);
  if (tinted) Triangles(r, tinted);
  if (drawnInto) {
    const SDL_Rect at{600, 300, 256, 128};
    SDL_RenderCopy(r, drawnInto, nullptr, &at);
  }
  for (std::size_t i = 0; i < held.size(); ++i) {
    const SDL_Rect at{static_cast<int>(i % 12) * 80, 500 - static_cast<int>(i / 12) * 80, 64, 64};
    SDL_RenderCopy(r, held[i], nullptr, &at);
  }
  SDL_RenderPresent(r);
}

// A small picture, white with an alpha ramp, tinted when drawn as text is.
SDL_Texture* Tinted(SDL_Renderer* r) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
  if (!t) return nullptr;
  std::vector<Uint32> px(64 * 64);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = (static_cast<Uint32>(i % 64) * 4u) << 24 | 0xffffffu;
  SDL_UpdateTexture(t, nullptr, px.data(), 64 * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_SetTextureColorMod(t, 250, 200, 40);
  return t;
}

// A texture drawn into once with triangles, as shapes are rasterised into atlas pages.
SDL_Texture* DrawnInto(SDL_Renderer* r) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 256, 128);
  if (!t || SDL_SetRenderTarget(r, t) != 0) return nullptr;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  Triangles(r, nullptr);
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// A window-sized picture of noise, opaque or half transparent, filtered as the game's are. The
// opaque one is in the window's own format, as the game keeps its backdrop: the software
// renderer then copies it without converting a pixel.
SDL_Texture* Backdrop(SDL_Renderer* r, bool blend) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (SDL_Window* window = SDL_RenderGetWindow(r); window && !blend) {
    const Uint32 f = SDL_GetWindowPixelFormat(window);
    if (f != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_FOURCC(f) && SDL_BYTESPERPIXEL(f) == 4) format = f;
  }
  SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  std::vector<Uint32> px(static_cast<std::size_t>(w) * h);
  Uint32 seed = 1;
  for (Uint32& p : px) {
    seed = seed * 1664525u + 1013904223u;
    p = (blend ? 0x80000000u : 0xff000000u) | (seed >> 8);
  }
  SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

#ifdef STRIKELINE_FLOOR
// A texture of `w` x `h` texels, uploaded, blended when drawn, as atlas pages and texts are.
SDL_Texture* Held(SDL_Renderer* r, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  std::vector<Uint32> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<Uint32>(i * 2654435761u) | 0x80000000u;
  SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// The libraries the game uses besides SDL, each used the way the game uses it.
struct Libraries {
  std::string profile;
  sqlite3* db = nullptr;
  b2World* world = nullptr;
  bool Open(SDL_Renderer* r) {
    if (TTF_Init() != 0) return false;
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      TTF_Font* f = TTF_OpenFont((std::string("/usr/share/fonts/truetype/dejavu/") + face).c_str(), 24);
      if (!f) return false;
      TTF_SetFontOutline(f, 0);
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Strikeline 0123456789 GOLD +3%", SDL_Color{255, 255, 255, 255});
      TTF_CloseFont(f);
      if (!s) return false;
      held.push_back(SDL_CreateTextureFromSurface(r, s));
      SDL_FreeSurface(s);
    }
    char path[] = "/tmp/strikeline-floor-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    close(fd);
    profile = path;
    if (sqlite3_open(path, &db) != SQLITE_OK) return false;
    const char* sql =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS profile(key TEXT PRIMARY KEY, "
        "kind INTEGER, int_value INTEGER, text_value TEXT); INSERT OR REPLACE INTO profile VALUES('GOLD', 0, 3000, "
        "NULL); PRAGMA quick_check; SELECT * FROM profile;";
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    world = new b2World(b2Vec2(0, -9.8f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    world->CreateBody(&def)->CreateFixture(&box, 1);
    return true;
  }
  // The sound device and the gamepads start once the first frame is up, as the game's do. With
  // no sound device the game plays silently, and so does the floor.
  static bool OpenLater() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0);
    return true;
  }
  void Close() {
    delete world;
    if (db) sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm"}) unlink((profile + suffix).c_str());
    TTF_Quit();
  }
};
#endif

// Presents at 60 Hz for `seconds`: the display's pace where vsync holds it, a timer where not.
void Paced(SDL_Renderer* r, double seconds) {
  const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
  const double period = 1.0 / 60;
  double next = period;
  for (;;) {
    Frame(r);
#ifdef STRIKELINE_FLOOR
    if (stepped) stepped->Step(1.0f / 60, 8, 3);
#endif
    const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq);
    if (now >= seconds) return;
    if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000));
    next = std::max(next + period, now);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  const double arg = argc > 2 ? std::atof(argv[2]) : 0;
  const auto start = std::chrono::steady_clock::now();
  // As the game does: a software frame goes to the window itself, not through an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1000, 600,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) return 1;
  const bool paced = std::strcmp(mode, "hold") == 0 || std::strcmp(mode, "idle") == 0;
  const Uint32 vsync = paced ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_RenderSetLogicalSize(r, 1000, 600);
  if (std::strcmp(mode, "hold") == 0 && argc > 3) {
    const std::string kinds = std::string(",") + argv[3] + ",";
    auto has = [&](const char* k) { return kinds.find(std::string(",") + k + ",") != std::string::npos; };
    if (has("copy") || has("blend")) backdrop = Backdrop(r, has("blend"));
    shapes = has("shapes");
    if (has("textured")) tinted = Tinted(r);
    if (has("target")) drawnInto = DrawnInto(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  }
#ifdef STRIKELINE_FLOOR
  Libraries libraries;
  if (std::strcmp(mode, "hold") != 0 || argc < 5 || !libraries.Open(r)) return 1;
  stepped = libraries.world;
  for (long texels = std::atol(argv[4]); texels > 0;) {
    const int h = static_cast<int>(std::min<long>(512, (texels + 511) / 512));
    SDL_Texture* t = Held(r, 512, h);
    if (!t) return 1;
    held.push_back(t);
    texels -= 512L * h;
  }
#endif
  const auto first = std::chrono::steady_clock::now();
  const double windowMs = std::chrono::duration<double, std::milli>(first - start).count();
  Frame(r);
  const double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
  if (std::strcmp(mode, "frames") == 0) {
    const char* extra = argc > 3 ? argv[3] : "";
    if (std::strcmp(extra, "copy") == 0 || std::strcmp(extra, "blend") == 0) {
      backdrop = Backdrop(r, std::strcmp(extra, "blend") == 0);
      if (!backdrop) return 1;
    }
    const int n = std::max(10, static_cast<int>(arg));
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < 30; ++i) Frame(r);  // warm-up
    const double cpu0 = CpuSeconds();
    for (int i = 0; i < n; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      Frame(r);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const double cpuMs = (CpuSeconds() - cpu0) * 1000 / n;
    std::sort(ms.begin(), ms.end());
    std::printf("p50=%.3f p99=%.3f cpu_ms=%.3f\n", ms[ms.size() / 2], ms[ms.size() * 99 / 100], cpuMs);
  } else {
    std::printf("presented first_ms=%.3f window_ms=%.3f\n", firstMs, windowMs);
    std::fflush(stdout);
#ifdef STRIKELINE_FLOOR
    if (!Libraries::OpenLater()) return 1;
#endif
    if (paced) Paced(r, arg);
  }
  for (SDL_Texture* t : {backdrop, tinted, drawnInto})
    if (t) SDL_DestroyTexture(t);
  for (SDL_Texture* t : held)
    if (t) SDL_DestroyTexture(t);
#ifdef STRIKELINE_FLOOR
  Mix_CloseAudio();
  libraries.Close();
#endif
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
