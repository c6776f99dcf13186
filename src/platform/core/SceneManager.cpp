/*
 * Holds the registered scenes and moves the program from one to the next. A load request only
 * records an index in pending_; ApplyPending, called at the end of a tick, acts on it. A plain
 * load is then built and woken in one go by Switch, while an asynchronous one gathers its steps in
 * building_ over several calls and goes live through SwitchTo. A new request replaces the one
 * before it, together with whatever that had built.
 */
#include "core/SceneManager.h"

#include <stdexcept>

#include "services/FreeMemory.h"

void SceneManager::Register(std::string name, Builder builder) {
  std::vector<Builder> steps;
  steps.push_back(std::move(builder));
  Register(std::move(name), std::move(steps));
}

void SceneManager::Register(std::string name, std::vector<Builder> steps) {
  if (Has(name)) throw std::logic_error("scene registered twice: " + name);
  // At least one step is required, so an asynchronous load passes through the stepping branch and
  // reports isBuilt before it switches.
  if (steps.empty()) throw std::logic_error("scene without a build step: " + name);
  scenes_.push_back({std::move(name), std::move(steps)});
}

bool SceneManager::Has(std::string_view name) const { return IndexOf(name) >= 0; }

int SceneManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::NameAt(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("no scene at index " + std::to_string(index));
  return scenes_[static_cast<std::size_t>(index)].name;
}

std::size_t SceneManager::StepCount(std::string_view name) const {
  return scenes_[static_cast<std::size_t>(Require(name))].steps.size();
}

int SceneManager::Require(std::string_view name) const {
  int i = IndexOf(name);
  if (i < 0) throw std::invalid_argument("unknown scene \"" + std::string(name) + "\"");
  return i;
}

void SceneManager::DropBuild() {
  // A half-built scene never woke, so dropping it runs none of its components' hooks.
  building_.reset();
  nextStep_ = 0;
}

void SceneManager::LoadScene(std::string_view name) { LoadScene(Require(name)); }

void SceneManager::LoadScene(int index) {
  // Checked before anything changes, so a bad index throws and leaves an earlier request in place.
  NameAt(index);  // validates
  pending_ = index;
  pendingOp_.reset();
  DropBuild();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return LoadSceneAsync(Require(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
  NameAt(index);
  pending_ = index;
  pendingOp_ = std::make_shared<AsyncOperation>();
  DropBuild();
  return pendingOp_;
}

bool SceneManager::ApplyPending(const std::function<void()>& beforeSwitch) {
  if (pending_ < 0) return false;
  const int index = pending_;
  if (pendingOp_) {
    const Entry& entry = scenes_[static_cast<std::size_t>(index)];
    if (!building_) {
      building_ = std::make_unique<Scene>(entry.name, index, services_);
      building_->HoldAwake(true);
      nextStep_ = 0;
    }
    // One step per call: three steps bring progress to 0.25, 0.5 and 0.75, and the fourth call
    // switches if activation is allowed.
    if (nextStep_ < entry.steps.size()) {
      try {
        entry.steps[nextStep_++](*building_);
      } catch (...) {
        // The request is given up before the exception goes on, or the next tick would carry on
        // with the broken build.
        pending_ = -1;
        pendingOp_.reset();
        DropBuild();
        throw;
      }
      // The switch itself counts as the last share: a bar at 1 means the new scene is live.
      pendingOp_->progress_ = static_cast<float>(nextStep_) / static_cast<float>(entry.steps.size() + 1);
      pendingOp_->built_ = nextStep_ == entry.steps.size();
      return false;
    }
    if (!pendingOp_->allowSceneActivation) return false;
  }
  auto op = std::move(pendingOp_);
  std::unique_ptr<Scene> built = std::move(building_);
  // Cleared before the switch, not after: an Awake in the new scene may ask for another load, and
  // that request must survive until the next call.
  pending_ = -1;
  DropBuild();
  if (built)
    SwitchTo(std::move(built), beforeSwitch);
  else
    Switch(index, beforeSwitch);
  if (op) {
    op->progress_ = 1.0f;
    op->done_ = true;
  }
  return true;
}

void SceneManager::LoadNow(std::string_view name, const std::function<void()>& beforeSwitch) {
  // A request still waiting would otherwise replace this scene at the end of the tick.
  pending_ = -1;
  pendingOp_.reset();
  DropBuild();
  Switch(Require(name), beforeSwitch);
}

void SceneManager::Switch(int index, const std::function<void()>& beforeSwitch) {
  if (beforeSwitch) beforeSwitch();
  active_.reset();  // the old scene's objects go first: only one scene lives at a time
  const auto& entry = scenes_[static_cast<std::size_t>(index)];
  // Set as active before its steps run, so a builder that asks for activeScene() gets the scene it
  // is building.
  active_ = std::make_unique<Scene>(entry.name, index, services_);
  for (const Builder& step : entry.steps) step(*active_);
  active_->FinishCreation();
  FreeMemory::GiveBack();  // the old scene's memory, and what building this one freed
}

void SceneManager::SwitchTo(std::unique_ptr<Scene> next, const std::function<void()>& beforeSwitch) {
  if (beforeSwitch) beforeSwitch();
  active_.reset();  // the old scene's bodies and sounds go before the new scene's wake
  active_ = std::move(next);
  active_->HoldAwake(false);
  active_->FinishCreation();
  FreeMemory::GiveBack();  // the old scene's memory, and what building this one freed
}

// Registered scenes and services stay, so a later load still works.
void SceneManager::UnloadAll() {
  active_.reset();
  pending_ = -1;
  pendingOp_.reset();
  DropBuild();
}
