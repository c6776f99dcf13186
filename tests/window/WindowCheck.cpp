// Opens the real window on the showcase scene, taps a button with the mouse and another with a
// finger, and saves screenshots before and after. Run under Xvfb by the "window" test, which then
// checks the pictures with ImageMagick. Exits non-zero, saying why, when anything is off.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "WindowDriving.h"
#include "audio/SoundBank.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/WindowOptions.h"
#include "scenes/DemoScene.h"
#include "scenes/Demo_Controller.h"
#include "services/KeyValueStore.h"

namespace {

using window_driving::Frames;
using window_driving::Push;

int Fail(const std::string& why) {
  std::fprintf(stderr, "window check: %s\n", why.c_str());
  return 1;
}

void Click(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = x;
  e.button.y = y;
  Push(e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  Push(e);
}

void Touch(float nx, float ny) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 0;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  Push(e);
  e.type = SDL_FINGERUP;
  Push(e);
}

// The PNG must read back as exactly the frame the BMP holds, and be stored compressed: a screenshot
// of a game screen is mostly flat colour, far below the raw size.
std::string CheckPngAgainstBmp(const std::string& png, const std::string& bmp) {
  SDL_Surface* a = IMG_Load(png.c_str());
  SDL_Surface* b = SDL_LoadBMP(bmp.c_str());
  std::string why;
  if (!a || !b) {
    why = std::string("cannot read the screenshots back: ") + SDL_GetError();
  } else {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGB24, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGB24, 0);
    if (!ca || !cb || ca->w != cb->w || ca->h != cb->h) {
      why = "the PNG and the BMP of one frame differ in size";
    } else {
      for (int y = 0; y < ca->h && why.empty(); ++y)
        if (SDL_memcmp(static_cast<Uint8*>(ca->pixels) + y * ca->pitch, static_cast<Uint8*>(cb->pixels) + y * cb->pitch,
                       static_cast<std::size_t>(ca->w) * 3) != 0)
          why = "the PNG and the BMP of one frame differ on row " + std::to_string(y);
    }
    const auto raw = static_cast<std::uintmax_t>(a->w) * a->h * 3;
    if (why.empty() && std::filesystem::file_size(png) * 4 > raw)
      why = "the PNG is not compressed (" + std::to_string(std::filesystem::file_size(png)) + " bytes)";
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
  }
  if (a) SDL_FreeSurface(a);
  if (b) SDL_FreeSurface(b);
  return why;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: window_check OUTPUT_DIR");
  const std::string out = argv[1];
  try {
    RegisterEngineComponents();
    std::unique_ptr<Backend> backend = CreateWindowBackend(WindowOptions{});
    auto store = KeyValueStore::InMemory();
    Engine engine(*backend, 1);
    engine.SetStore(store.get());
    LoadSoundBank(engine.audio(), AssetsDir() + "/audio/sounds.json", true);
    RegisterDemoScene(engine.scenes());
    engine.StartScene("Demo");
    auto* demo = engine.scene()->FindComponent<Demo_Controller>();
    if (!demo) return Fail("the showcase scene has no controller");

    std::string err;
    Frames(*backend, engine, 10);
    if (!backend->SaveScreenshot(out + "/before.png", &err)) return Fail(err);
    Frames(*backend, engine, 10);
    if (!backend->SaveScreenshot(out + "/still.png", &err)) return Fail(err);

    Click(820, 282);  // "NEXT SKIN": the window is 1000 x 600, one window pixel per canvas pixel
    Frames(*backend, engine, 10);
    if (demo->taps() != 1) return Fail("the mouse click reached " + std::to_string(demo->taps()) + " taps, not 1");
    if (!backend->SaveScreenshot(out + "/after.png", &err)) return Fail(err);
    if (!backend->SaveScreenshot(out + "/after.bmp", &err)) return Fail(err);
    if (std::string why = CheckPngAgainstBmp(out + "/after.png", out + "/after.bmp"); !why.empty()) return Fail(why);

    Touch(820.0f / 1000, 372.0f / 600);  // "PLAY" with a finger: counted once, not also as a click
    Frames(*backend, engine, 10);
    if (demo->taps() != 2) return Fail("the finger tap reached " + std::to_string(demo->taps() - 1) + " taps, not 1");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    if (backend->PumpEvents(engine)) return Fail("quitting did not end the event loop");
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  std::puts("window check: ok");
  return 0;
}
