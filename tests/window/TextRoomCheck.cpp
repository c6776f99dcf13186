// Number texts have room for the widest amount they can be given, measured with the bold font the
// window draws with: a text wider than its box is wrapped onto a second line by the renderer.
// - the hub's popups: any short number ("+9999", "+999.99k", "+999.99m", "+2.15b");
// - the arena select's win reward, at the last arena levels, where it is largest.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "menus/Z_Main_Menu_Ui_Controller.h"
#include "scenes/GameSetup.h"
#include "services/KeyValueStore.h"
#include "ui/Text.h"

namespace {

// Loads two scenes without a window, finds number texts by object name and compares the width of
// their strings, set in DejaVu Sans Bold, with the width of their boxes. The first part tries
// sample amounts in the menu's pooled texts; the second measures what the arena screen shows at
// two stored levels. Problems are gathered in one string rather than ending the run, so a single
// failure lists them together. SDL_ttf has to be running before the first font is opened and is
// shut down after the last one is closed.
constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                     "/usr/share/fonts/TTF"};

// Opening the file is the existence test; an empty result means no directory had the font, and
// main() stops there.
std::string BoldFont() {
  for (const char* d : kFontDirs) {
    const std::string p = std::string(d) + "/DejaVuSans-Bold.ttf";
    if (SDL_RWops* f = SDL_RWFromFile(p.c_str(), "rb")) {
      SDL_RWclose(f);
      return p;
    }
  }
  return {};
}

// Adds a line to `faults` for each string wider than the text's box.
void Measure(const std::string& font, const std::string& name, const Text& t, const std::vector<std::string>& shown,
             std::string& faults) {
  // Adding 0.5 before the cast rounds to the nearest whole size, so 23.6 opens at 24 rather than
  // 23.
  TTF_Font* f = TTF_OpenFont(font.c_str(), static_cast<int>(t.fontSize + 0.5f));
  if (!f) {
    faults += "\n  " + name + ": " + TTF_GetError();
    return;
  }
  for (const std::string& s : shown) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    // A string exactly as wide as its box passes.
    if (static_cast<float>(w) > t.size.x)
      faults += "\n  " + name + ": \"" + s + "\" is " + std::to_string(w) + " px wide, its box " +
                std::to_string(static_cast<int>(t.size.x));
  }
  TTF_CloseFont(f);
}

// A missing object and an object without a Text give the same fault and a null result, which
// callers must skip.
const Text* TextNamed(Engine& engine, const std::string& name, std::string& faults) {
  GameObject* o = engine.scene()->FindAnyByName(name);
  const Text* t = o ? o->GetComponent<Text>() : nullptr;
  if (!t) faults += "\n  " + name + " is missing";
  return t;
}

}  // namespace

int main() {
  if (TTF_Init() != 0) return std::fprintf(stderr, "text room check: %s\n", TTF_GetError()), 1;
  const std::string font = BoldFont();
  if (font.empty()) return std::fprintf(stderr, "text room check: DejaVuSans-Bold.ttf not found\n"), 1;
  std::string faults;
  int checked = 0;

  {
    HeadlessBackend backend;
    auto store = KeyValueStore::InMemory();
    Engine engine(backend, 1);
    engine.SetStore(store.get());
    RegisterGame(engine);
    engine.StartScene("Menu");
    const std::vector<std::string> widest = {"+9999", "+999.99k", "+999.99m", "+2.15b"};
    const struct {
      const char* pool;
      int count;
    } pools[] = {{"earn_Text_1_Text", 6}, {"earn_Text_2_Text", 4}, {"earn_Text_3_Text", 6}};
    for (const auto& pool : pools)
      for (int i = 0; i < pool.count; ++i) {
        const std::string name = std::string(pool.pool) + "[" + std::to_string(i) + "]";
        if (const Text* t = TextNamed(engine, name, faults)) Measure(font, name, *t, widest, faults), ++checked;
      }
  }

  for (int level : {48, 49}) {
    HeadlessBackend backend;
    // Each level gets its own store and engine, and the values go in before the scene starts.
    auto store = KeyValueStore::InMemory();
    store->SetInt("FIRST_SAVE_GAME", 1);
    store->SetInt("ARENA", level);
    Engine engine(backend, 1);
    engine.SetStore(store.get());
    RegisterGame(engine);
    // This is static, so it outlives the engine.
    Z_Main_Menu_Ui_Controller::choose_Mode_Level = 3;
    engine.StartScene("Infi_Arena");
    engine.RunTicks(3);
    for (const char* name : {"arena_Reward_Gold_Text", "arena_Reward_Ball_Text", "arena_Reward_Gem_Text"})
      if (const Text* t = TextNamed(engine, name, faults)) {
        // An empty text or a lone sign would fit a box of nearly any size, so it is reported
        // separately instead of passing the width test.
        if (t->text().size() < 2) faults += std::string("\n  ") + name + " shows no amount";
        Measure(font, std::string(name) + " at arena level " + std::to_string(level), *t, {t->text()}, faults);
        ++checked;
      }
  }

  TTF_Quit();
  if (!faults.empty())
    return std::fprintf(stderr, "text room check: amounts wrap in their boxes:%s\n", faults.c_str()), 1;
  std::printf("text room check: ok (%d texts)\n", checked);
  return 0;
}
