#include "app/OpenWhileLoading.h"

#include <exception>
#include <future>

#include "engine/Backend.h"
#include "services/FreeMemory.h"

void OpenWhileLoading(Backend& backend, const std::function<void()>& load) {
  auto open = [&backend] {
    try {
      backend.Open();
    } catch (const std::exception& e) {
      throw BackendOpenError(e.what());
    }
  };
#ifndef __EMSCRIPTEN__
  if (!backend.IsHeadless()) {
    std::future<void> loading = std::async(std::launch::async, load);
    try {
      open();
    } catch (...) {
      loading.wait();  // what it threw is dropped: the window's failure is the one to tell
      throw;
    }
    loading.get();
    // The loading thread is done: what it freed would stay in its allocator's pool for good.
    FreeMemory::GiveBack();
    return;
  }
#endif
  open();
  load();
}
