// Frame time of a busy screen against an empty one, in the real window (vsync off): 7 rigs,
// 40 sprites, 60 widgets and 20 texts, of which some change every frame as in a fight. A frame
// is pumping events, one logic tick and drawing plus presenting.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "animation/Rig.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/WindowOptions.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "services/KeyValueStore.h"
#include "ui/UiWidgets.h"

namespace {

void BuildBusy(Scene& s) {
  GameObject* cam = s.CreateObject("Main Camera");
  cam->AddComponent<Camera>();
  RigLibrary& lib = RigLibrary::Get();
  const char* skins[] = {"hero", "shadow_ninja", "brute", "hero_gold"};
  for (int i = 0; i < 7; ++i) {
    GameObject* f = s.CreateObject("fighter" + std::to_string(i));
    f->transform.localPosition = {-8.0f + 2.6f * static_cast<float>(i), -4, 0};
    // Seven rigs share four skins, so fighters 0 and 4 both wear "hero". The rig and every skin
    // listed must be in the library, because the lookups are dereferenced at once.
    Rig::Build(*f, *lib.FindRig("fighter"), *lib.FindSkin(skins[i % 4]), "Characters", i);
  }
  const char* sprites[] = {"cloud", "coin", "spark", "mountain", "hill"};
  for (int i = 0; i < 40; ++i) {
    GameObject* o = s.CreateObject("sprite" + std::to_string(i));
    o->transform.localPosition = {-9.0f + 0.45f * static_cast<float>(i), 2.0f + static_cast<float>(i % 5), 0};
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprites[i % 5];
    r->size = {1.2f, 1.2f};
    // Five pictures against two layers puts each picture on both: "cloud" is in Effects at i = 0
    // and in Scenery at i = 5.
    r->sortingLayer = i % 2 ? "Scenery" : "Effects";
  }
  // 60 widgets: 20 panels, 20 buttons, 20 texts (the texts count as widgets too).
  for (int i = 0; i < 20; ++i) {
    // Ten columns and two rows: i = 13 gives x = 60 + 95 * 3 = 345 and y = 40 + 70 = 110, and its
    // button goes to y = 510.
    const float x = 60.0f + 95.0f * static_cast<float>(i % 10), y = 40.0f + 70.0f * static_cast<float>(i / 10);
    GameObject* p = s.CreateObject("panel" + std::to_string(i));
    p->SetPosition({x, y, 0});
    p->AddComponent<Image>()->size = {90, 60};
    GameObject* b = s.CreateObject("button" + std::to_string(i));
    b->SetPosition({x, y + 400, 0});
    b->AddComponent<Image>()->shape = "button";
    b->GetComponent<Image>()->size = {90, 50};
    b->AddComponent<Button>()->size = {90, 50};
    GameObject* t = s.CreateObject("text" + std::to_string(i), p);
    t->AddComponent<Text>()->SetText("Gold " + std::to_string(i * 100));
    t->GetComponent<Text>()->size = {90, 60};
  }
  s.FinishCreation();
}

struct Stats {
  double p50, p99;
};

// Times the scene that is already running and returns milliseconds per frame. It needs at least
// one frame, since the percentiles index into the samples.
Stats Measure(Backend& b, Engine& e, int frames, bool busy) {
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(frames));
  std::vector<Text*> texts;
  // The texts are looked up once, before the clock starts, so the search is in no sample. For the
  // empty scene the list stays empty and the update loop below does nothing.
  if (busy)
    e.scene()->ForEachObject([&](GameObject& o) {
      if (auto* t = o.GetComponent<Text>()) texts.push_back(t);
    });
  std::string s;
  s.reserve(32);
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    // Four counters change every frame, like damage numbers and a timer in a fight.
    for (std::size_t k = 0; k < texts.size() && k < 4; ++k) {
      // Frame 10 writes 70 to 73 and frame 11 writes 77 to 80, so a counter never gets the string
      // it already shows.
      s = std::to_string(i * 7 + static_cast<int>(k));
      texts[k]->SetText(s);
    }
    b.PumpEvents(e);
    e.Tick();
    b.Present(e);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // Drops 30 frames or a quarter of them, whichever is fewer: 600 frames leave 570, 40 leave 30.
  // This must come before the sort, which would put the fastest frames at the front instead of the
  // earliest.
  ms.erase(ms.begin(), ms.begin() + std::min<long>(30, static_cast<long>(ms.size()) / 4));  // warm-up
  std::sort(ms.begin(), ms.end());
  // With 570 samples these are the sorted entries 285 and 564.
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
  try {
    RegisterEngineComponents();
    WindowOptions o;
    // With vsync on, presenting would wait for the display and hide the difference between the two
    // scenes.
    o.vsync = false;
    auto backend = CreateWindowBackend(o);
    auto store = KeyValueStore::InMemory();
    // Declared after the backend and the store it uses, so it is destroyed before them.
    Engine engine(*backend, 1);
    engine.SetStore(store.get());
    engine.scenes().Register("Empty", [](Scene&) {});
    engine.scenes().Register("Busy", BuildBusy);
    engine.StartScene("Empty");
    // Both scenes run in the same window and engine for the same number of frames, so the gap
    // between the figures comes from the scene's content and its text updates.
    const Stats empty = Measure(*backend, engine, frames, false);
    engine.StartScene("Busy");
    const Stats busy = Measure(*backend, engine, frames, true);
    std::printf("empty frame   p50 %6.2f ms   p99 %6.2f ms\n", empty.p50, empty.p99);
    std::printf("busy frame    p50 %6.2f ms   p99 %6.2f ms   (7 rigs, 40 sprites, 60 widgets, 20 texts)\n", busy.p50,
                busy.p99);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
