// Every number popup of the hub has room for the widest amount it can be given: a short number
// ("+9999", "+999.99k", "+999.99m", "+2.15b") drawn in the game's bold font at the text's own
// size must fit its box, or the renderer wraps it onto a second line inside the pill. Measured with
// the font the window draws with, so a change of layout or font that breaks a popup fails here.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "ui/Text.h"

namespace {

constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                     "/usr/share/fonts/TTF"};
constexpr const char* kWidest[] = {"+9999", "+999.99k", "+999.99m", "+2.15b"};

int Fail(const std::string& why) {
  std::fprintf(stderr, "popup room check: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main() {
  if (TTF_Init() != 0) return Fail(TTF_GetError());
  std::string font;
  for (const char* d : kFontDirs) {
    const std::string p = std::string(d) + "/DejaVuSans-Bold.ttf";
    if (SDL_RWops* f = SDL_RWFromFile(p.c_str(), "rb")) {
      SDL_RWclose(f);
      font = p;
      break;
    }
  }
  if (font.empty()) return Fail("DejaVuSans-Bold.ttf not found");

  HeadlessBackend backend;
  auto store = KeyValueStore::InMemory();
  Engine engine(backend, 1);
  engine.SetStore(store.get());
  RegisterGame(engine);
  engine.StartScene("Menu");

  // Single popups hold one amount per pill, pairs two, the triple three.
  const struct {
    const char* pool;
    int count;
  } pools[] = {{"earn_Text_1_Text", 6}, {"earn_Text_2_Text", 4}, {"earn_Text_3_Text", 6}};
  int checked = 0;
  std::string faults;
  for (const auto& pool : pools) {
    for (int i = 0; i < pool.count; ++i) {
      const std::string name = std::string(pool.pool) + "[" + std::to_string(i) + "]";
      GameObject* o = engine.scene()->FindAnyByName(name);
      const Text* t = o ? o->GetComponent<Text>() : nullptr;
      if (!t) return Fail(name + " is missing from the hub");
      TTF_Font* f = TTF_OpenFont(font.c_str(), static_cast<int>(t->fontSize + 0.5f));
      if (!f) return Fail(TTF_GetError());
      for (const char* s : kWidest) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s, &w, &h);
        if (static_cast<float>(w) > t->size.x)
          faults += "\n  " + name + ": \"" + s + "\" is " + std::to_string(w) + " px wide, its box " +
                    std::to_string(static_cast<int>(t->size.x));
      }
      TTF_CloseFont(f);
      ++checked;
    }
  }
  TTF_Quit();
  if (!faults.empty()) return Fail("amounts wrap in their popups:" + faults);
  std::printf("popup room check: ok (%d popup texts)\n", checked);
  return 0;
}
