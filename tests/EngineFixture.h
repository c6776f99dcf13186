#pragma once
#include <memory>

#include "engine/Engine.h"
#include "headless/HeadlessBackend.h"
#include "services/KeyValueStore.h"

// A headless engine with an empty scene and an in-memory profile, for unit tests.
class EngineFixture {
 public:
  EngineFixture() : engine_(backend_, 1), store_(KeyValueStore::InMemory()) {
    engine_.SetStore(store_.get());
    engine_.scenes().Register("Test", [](Scene&) {});
    engine_.StartScene("Test");
  }
  Engine& engine() { return engine_; }
  Scene& scene() { return *engine_.scene(); }
  KeyValueStore& store() { return *store_; }
  HeadlessBackend& backend() { return backend_; }

 private:
  HeadlessBackend backend_;
  Engine engine_;
  std::unique_ptr<KeyValueStore> store_;
};
