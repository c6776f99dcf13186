#include "core/SceneManager.h"

#include <stdexcept>

void SceneManager::Register(std::string name, Builder builder) {
  if (Has(name)) throw std::logic_error("scene registered twice: " + name);
  scenes_.push_back({std::move(name), std::move(builder)});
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

int SceneManager::Require(std::string_view name) const {
  int i = IndexOf(name);
  if (i < 0) throw std::invalid_argument("unknown scene \"" + std::string(name) + "\"");
  return i;
}

void SceneManager::LoadScene(std::string_view name) { LoadScene(Require(name)); }

void SceneManager::LoadScene(int index) {
  NameAt(index);  // validates
  pending_ = index;
  pendingOp_.reset();
  asyncStage_ = 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return LoadSceneAsync(Require(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
  NameAt(index);
  pending_ = index;
  pendingOp_ = std::make_shared<AsyncOperation>();
  asyncStage_ = 1;
  return pendingOp_;
}

bool SceneManager::ApplyPending(const std::function<void()>& beforeSwitch) {
  if (pending_ < 0) return false;
  if (pendingOp_ && asyncStage_ == 1) {
    // One tick of "loading" so that a loading screen gets to show its progress.
    pendingOp_->progress_ = 0.9f;
    asyncStage_ = 2;
    return false;
  }
  const int index = pending_;
  auto op = pendingOp_;
  pending_ = -1;
  pendingOp_.reset();
  asyncStage_ = 0;
  Switch(index, beforeSwitch);
  if (op) {
    op->progress_ = 1.0f;
    op->done_ = true;
  }
  return true;
}

void SceneManager::LoadNow(std::string_view name, const std::function<void()>& beforeSwitch) {
  pending_ = -1;
  pendingOp_.reset();
  asyncStage_ = 0;
  Switch(Require(name), beforeSwitch);
}

void SceneManager::Switch(int index, const std::function<void()>& beforeSwitch) {
  if (beforeSwitch) beforeSwitch();
  active_.reset();  // the old scene's objects go first: only one scene lives at a time
  const auto& entry = scenes_[static_cast<std::size_t>(index)];
  active_ = std::make_unique<Scene>(entry.name, index, services_);
  entry.builder(*active_);
  active_->FinishCreation();
}

void SceneManager::UnloadAll() {
  active_.reset();
  pending_ = -1;
  pendingOp_.reset();
}
