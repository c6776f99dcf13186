#include "audio/AudioClip.h"

#include <chrono>
#include <exception>

#include "services/Log.h"

bool AudioClip::Ready(bool wait) {
  if (!pending.valid()) return true;
  // A deferred result (the browser build has no threads) is never "ready": it is made on asking.
  if (!wait && pending.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
  try {
    samples = pending.get();
  } catch (const std::exception& e) {
    Log::Line("audio: \"" + name + "\" stays silent: " + e.what());
  }
  pending = {};
  return true;
}
