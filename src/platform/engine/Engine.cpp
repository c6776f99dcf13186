#include "engine/Engine.h"

#include <stdexcept>

#include "animation/AnimationLibrary.h"
#include "audio/AudioDevice.h"
#include "audio/AudioModel.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "engine/AdOverlay.h"
#include "physics/PhysicsWorld.h"
#include "services/Browser.h"
#include "services/Clock.h"
#include "services/KeyValueStore.h"
#include "services/LocalAdProvider.h"
#include "services/Random.h"
#include "services/Settings.h"
#include "ui/InputMap.h"

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(Backend& backend, std::uint64_t seed)
    : backend_(backend),
      physics_(std::make_unique<PhysicsWorld>()),
      input_(std::make_unique<InputMap>()),
      audio_(std::make_unique<AudioModel>(backend.Audio())),
      resources_(std::make_unique<Resources>()),
      clock_(std::make_unique<Clock>()),
      adOverlay_(std::make_unique<AdOverlay>()) {
  if (g_engine) throw std::logic_error("only one Engine may exist at a time");
  g_engine = this;
  scenes_.SetServices(SceneServices{physics_.get(), audio_.get(), input_.get()});
  Browser::SetOpener([](std::string_view url) { Engine::Get().backend().OpenUrl(url); });
  Time::Reset();
  Random::Seed(seed);
  const Settings& settings = Settings::Current();
  LocalAdProvider::Options adOptions;
  adOptions.fill = settings.adFill;
  adOptions.latencySeconds = settings.adLatencySeconds;
  adOptions.videoSeconds = settings.adVideoSeconds;
  auto local = std::make_unique<LocalAdProvider>(
      backend.IsHeadless() ? LocalAdProvider::TimeBase::Driven : LocalAdProvider::TimeBase::Wall, adOptions);
  localAds_ = local.get();
  ads_ = std::move(local);
}

void Engine::SetAdService(std::unique_ptr<AdService> service) {
  localAds_ = dynamic_cast<LocalAdProvider*>(service.get());
  ads_ = std::move(service);
}

void Engine::SyncAdCard() {
  if (localAds_) adOverlay_->Sync(scene(), *localAds_, *input_, *audio_, *resources_);
}

Engine::~Engine() {
  // Objects first: their components still talk to the physics world, the audio model and the
  // ad service.
  scenes_.UnloadAll();
  scheduler_.Clear();
  Browser::SetOpener(nullptr);
  g_engine = nullptr;
}

Engine& Engine::Get() {
  if (!g_engine) throw std::logic_error("no Engine is running");
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

void Engine::BeforeSceneSwitch() {
  // Delayed calls and tasks belong to the scene's objects; none survive it. Nor do menu presses
  // the old scene never read.
  scheduler_.Clear();
  input_->ClearMenuCommands();
  input_->DisarmCapture();  // a "press a key" prompt belongs to its screen
}

void Engine::StartScene(std::string_view name) {
  scenes_.LoadNow(name, [this] { BeforeSceneSwitch(); });
}

void Engine::Tick() {
  Time::deltaTime = Time::kTickSeconds * Time::timeScale;
  Time::unscaledDeltaTime = Time::kTickSeconds;
  Time::time += Time::deltaTime;
  Time::unscaledTime += Time::kTickSeconds;
  ++Time::frameCount;

  // Whatever the ad service learnt since the last tick reaches the game first, on this thread.
  ads_->Pump(Time::unscaledTime);
  SyncAdCard();

  Scene* s = scene();
  if (s) {
    physics_->Step(Time::deltaTime);
    physics_->DispatchContacts();
    s->RunStartAndUpdate();
    s->RunAnimate();
    scheduler_.RunDue(*s);
    s->RunLateUpdate();
    SyncAdCard();
    s->FlushDestroyed();
  }
  audio_->Update(Time::unscaledDeltaTime);
  scenes_.ApplyPending([this] { BeforeSceneSwitch(); });
  // A scene building behind a loading screen leaves the ticks light: animation content read but
  // not parsed yet is parsed then, not in the new scene's first frame (the battle's enemies and
  // boss are made there).
  if (scenes_.HasPendingLoad()) AnimationLibrary::Shared().MakeAhead(2);
}

void Engine::RunTicks(std::int64_t ticks) {
  for (std::int64_t i = 0; i < ticks; ++i) Tick();
}

void Engine::RunSeconds(double seconds) {
  const auto ticks = static_cast<std::int64_t>(seconds / Time::kTickSeconds + 0.5);
  RunTicks(ticks);
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  if (Scene* s = scene()) s->BroadcastApplicationPause(paused);
  if (paused) FlushProfile();
}

void Backend::SetInBackground(Engine& engine, bool background) { engine.SetApplicationPaused(background); }

void Engine::FlushProfile() {
  if (store_) store_->Flush();
}

GameObject* FindWithTag(std::string_view tag) {
  Scene* s = Engine::Get().scene();
  return s ? s->FindWithTag(tag) : nullptr;
}

void Destroy(GameObject* object) {
  if (object) object->scene().Destroy(object);
}

void Invoke(GameObject* owner, float delay, Scheduler::Callback fn, const char* name) {
  Engine::Get().scheduler().Invoke(owner, delay, std::move(fn), name);
}

GameObject* Instantiate(std::string_view templateName, Vec3 position, GameObject* parent) {
  Engine& e = Engine::Get();
  return e.resources().Instantiate(*e.scene(), templateName, position, parent);
}

float Input::GetAxis(std::string_view name) { return Engine::Get().input().GetAxis(name); }

bool Engine::Vibrate(float strength, int milliseconds) {
  if (!Settings::Current().vibration) return false;
  return backend_.Vibrate(strength, milliseconds);
}
