#include "audio/AudioClip.h"

#include <chrono>
#include <exception>

#include "services/Log.h"

bool AudioClip::Ready(bool wait) {
  if (!pending.valid()) return true;
  if (!wait && pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  try {
    samples = pending.get();
  } catch (const std::exception& e) {
    Log::Line("audio: \"" + name + "\" stays silent: " + e.what());
  }
  pending = {};
  return true;
}
