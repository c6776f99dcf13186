#pragma once
#include <cstdint>
#include <memory>

#include "core/Math.h"
#include "core/SceneManager.h"
#include "core/Scheduler.h"
#include "engine/Backend.h"

class PhysicsWorld;
class InputMap;
class AudioModel;
class Resources;
class Clock;
class KeyValueStore;
class Bindings;
class AdService;
class LocalAdProvider;
class AdOverlay;

// The engine: one per process (tests make one per test). It owns the scene, the services the
// game reaches through the engine layer, and runs the logic tick.
class Engine {
 public:
  explicit Engine(Backend& backend, std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  Backend& backend() { return backend_; }
  // A short buzz of the device, when the player has vibration on; false when nothing buzzed
  // (switched off, or no device that can).
  bool Vibrate(float strength, int milliseconds);
  SceneManager& scenes() { return scenes_; }
  Scheduler& scheduler() { return scheduler_; }
  PhysicsWorld& physics() { return *physics_; }
  InputMap& input() { return *input_; }
  AudioModel& audio() { return *audio_; }
  Resources& resources() { return *resources_; }
  Clock& clock() { return *clock_; }

  // The advertising service. The engine starts with the local provider (on the tick clock when
  // headless, so scripts are reproducible; on the wall clock in the window); a test may install
  // a provider it drives itself, and then localAds() is null.
  AdService& ads() { return *ads_; }
  LocalAdProvider* localAds() const { return localAds_; }
  AdOverlay& adOverlay() { return *adOverlay_; }
  void SetAdService(std::unique_ptr<AdService> service);

  // The profile store the game writes to; set by the app (or a test) before the first scene.
  void SetStore(KeyValueStore* store) { store_ = store; }
  KeyValueStore* store() const { return store_; }

  Scene* scene() const { return scenes_.activeScene(); }

  // Loads a scene now (start-up). Later switches go through scenes().LoadScene.
  void StartScene(std::string_view name);

  // One logic tick: input, physics and contacts, Update, animation, delayed calls, LateUpdate,
  // destroys and scene switch.
  void Tick();
  // Runs ticks until `seconds` of real (tick) time have passed.
  void RunSeconds(double seconds);
  void RunTicks(std::int64_t ticks);

  // Focus lost (backgrounded) or regained: scenes get OnApplicationPause, the profile is flushed.
  void SetApplicationPaused(bool paused);
  // Whether the app is in the background now: a scene that starts or a fight that begins then
  // must come up paused, since no focus change will tell it.
  bool applicationPaused() const { return appPaused_; }
  // Flushes the profile (quitting, backgrounding).
  void FlushProfile();

 private:
  void BeforeSceneSwitch();
  void SyncAdCard();

  Backend& backend_;
  SceneManager scenes_;
  Scheduler scheduler_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<InputMap> input_;
  std::unique_ptr<AudioModel> audio_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<AdService> ads_;
  LocalAdProvider* localAds_ = nullptr;
  std::unique_ptr<AdOverlay> adOverlay_;
  KeyValueStore* store_ = nullptr;
  bool appPaused_ = false;
};

// Short forms the game uses everywhere.
inline Scene& CurrentScene() { return *Engine::Get().scene(); }
GameObject* FindWithTag(std::string_view tag);
void Destroy(GameObject* object);
void Invoke(GameObject* owner, float delay, Scheduler::Callback fn, const char* name = nullptr);
GameObject* Instantiate(std::string_view templateName, Vec3 position, GameObject* parent = nullptr);

// Input::GetAxis("Horizontal"): the stick, keys and pad folded by the engine's input map.
struct Input {
  static float GetAxis(std::string_view name);
};
