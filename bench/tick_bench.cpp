// Allocations and time per logic tick of a busy scene: 50 objects, each with a body, a trigger
// area, an animator whose punch switches a hit area child on and off, poses an arm and calls
// back, and a behaviour that steers, schedules delayed calls and touches text. After a warm-up,
// a steady-state tick must not allocate.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "animation/AnimationLibrary.h"
#include "animation/Animator.h"
#include "core/Bindings.h"
#include "core/Scheduler.h"
#include "core/Time.h"
#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "physics/Collider2D.h"
#include "physics/Rigidbody2D.h"
#include "services/KeyValueStore.h"
#include "ui/Text.h"

namespace {

struct Walker : Component {
  Rigidbody2D* body = nullptr;
  Animator* animator = nullptr;
  GameObject* hitArea = nullptr;
  int swings = 0;
  void Count_Swing() { ++swings; }
  Text* label = nullptr;
  float clock = 0;
  int hits = 0;
  void Start() override {
    body = gameObject->GetComponent<Rigidbody2D>();
    animator = gameObject->GetComponent<Animator>();
  }
  void Update() override {
    clock += Time::deltaTime;
    const Vec3 p = gameObject->position();
    body->SetVelocity({p.x > 8 ? -3.0f : (p.x < -8 ? 3.0f : body->velocity().x), 0});
    if (clock > 0.5f) {
      clock = 0;
      animator->SetTrigger("Punch");
      Invoke(gameObject, 0.2f, [this] { label->SetText(hits % 2 ? "ouch" : "hit!"); });
    }
  }
  void OnTriggerEnter2D(Collider2D&) override { ++hits; }
};

}  // namespace

int main(int argc, char** argv) {
  const std::string fixtures = argc > 1 ? argv[1] : BENCH_FIXTURES_DIR;
  Bindings::Bind<Walker>("Walker", "Count_Swing", &Walker::Count_Swing);
  AnimationLibrary::Shared().LoadFolder(fixtures);
  HeadlessBackend backend;
  Engine engine(backend, 1);
  auto store = KeyValueStore::InMemory();
  engine.SetStore(store.get());
  engine.scenes().Register("Bench", [](Scene& s) {
    for (int i = 0; i < 50; ++i) {
      GameObject* o = s.CreateObject("Walker");
      o->tag = i % 2 ? "Enemy" : "Player";
      o->transform.localPosition = {-8.0f + 0.33f * i, (i % 5) * 0.3f, 0};
      o->AddComponent<Rigidbody2D>();
      o->AddComponent<Collider2D>()->size = {1, 2};
      auto* w = o->AddComponent<Walker>();
      w->hitArea = s.CreateObject("Hit_Area", o);
      w->hitArea->tag = "Player_At_1";
      w->hitArea->transform.localPosition = {0.8f, 0, 0};
      w->hitArea->AddComponent<Collider2D>()->size = {0.6f, 0.6f};
      s.CreateObject("Arm", o);
      w->label = s.CreateObject("Label", o)->AddComponent<Text>();
      o->AddComponent<Animator>(*AnimationLibrary::Shared().FindController("Bench_Fighter"));
      o->GetComponent<Rigidbody2D>()->SetVelocity({i % 2 ? 3.0f : -3.0f, 0});
    }
  });
  engine.StartScene("Bench");

  engine.RunTicks(600);  // warm-up: every buffer reaches its working size

  constexpr int kTicks = 3600;
  std::vector<double> times;
  times.reserve(kTicks);
  allocation_counter::Arm();
  for (int i = 0; i < kTicks; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Tick();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  const std::uint64_t allocations = allocation_counter::Disarm();
  int swings = 0;
  engine.scene()->ForEachObject([&](GameObject& o) {
    if (auto* w = o.GetComponent<Walker>()) swings += w->swings;
  });
  std::sort(times.begin(), times.end());
  std::printf(
      "{\"bench\": \"tick\", \"objects\": 50, \"ticks\": %d, \"allocations\": %llu, "
      "\"allocations_per_tick\": %.4f, \"tick_us_p50\": %.1f, \"tick_us_p99\": %.1f, \"punches\": %d}\n",
      kTicks, static_cast<unsigned long long>(allocations), static_cast<double>(allocations) / kTicks,
      times[times.size() / 2], times[times.size() * 99 / 100], swings);
  // The animated work must really have happened while we counted.
  return allocations == 0 && swings > 0 ? 0 : 1;
}
