#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Scene.h"

// The progress of an asynchronous scene load. The new scene is built beside the running one, one
// build step at the end of each tick, and switched in at the end of the tick after its last step,
// so a loading screen keeps drawing and no frame carries the whole build.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  // Every build step has run; the scene waits for allowSceneActivation before it goes live.
  bool isBuilt() const { return built_; }
  // A loading screen that wants to finish its own animation first holds the switch with false.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  bool done_ = false;
  bool built_ = false;
  float progress_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  // Scenes are listed in build order; their index is their position in that list. A scene given
  // as several steps is built one step per tick when loaded asynchronously (all at once
  // otherwise); the objects its steps create wake (Awake, OnEnable) only when it is switched in.
  void Register(std::string name, Builder builder);
  void Register(std::string name, std::vector<Builder> steps);
  std::size_t StepCount(std::string_view name) const;
  bool Has(std::string_view name) const;
  int IndexOf(std::string_view name) const;  // -1 if unknown
  const std::string& NameAt(int index) const;
  int Count() const { return static_cast<int>(scenes_.size()); }

  // Switches at the end of the current tick. Unknown names and indices throw.
  void LoadScene(std::string_view name);
  void LoadScene(int index);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);

  Scene* activeScene() const { return active_.get(); }
  // The systems every scene built from now on hands to its components.
  void SetServices(SceneServices services) { services_ = services; }
  const SceneServices& services() const { return services_; }
  bool HasPendingLoad() const { return pending_ >= 0; }

  // Called by the engine at the end of each tick. `beforeSwitch` runs just before the old scene
  // goes away (the engine clears delayed calls and physics there). Returns true if it switched.
  bool ApplyPending(const std::function<void()>& beforeSwitch);
  // Loads a scene immediately (start-up, tests).
  void LoadNow(std::string_view name, const std::function<void()>& beforeSwitch = {});
  void UnloadAll();

 private:
  struct Entry {
    std::string name;
    std::vector<Builder> steps;
  };
  int Require(std::string_view name) const;
  void Switch(int index, const std::function<void()>& beforeSwitch);
  void SwitchTo(std::unique_ptr<Scene> next, const std::function<void()>& beforeSwitch);
  void DropBuild();

  std::vector<Entry> scenes_;
  std::unique_ptr<Scene> active_;
  SceneServices services_;
  int pending_ = -1;
  std::shared_ptr<AsyncOperation> pendingOp_;
  std::unique_ptr<Scene> building_;  // the scene an asynchronous load is building, not yet live
  std::size_t nextStep_ = 0;
};
