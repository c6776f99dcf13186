/*
 * Logs what a real device would have done, keeps opened addresses for tests, and reads real time
 * from the steady clock, whose start is arbitrary, so only differences between two readings mean
 * anything.
 */
#include "headless/HeadlessBackend.h"

#include <chrono>

#include "services/Log.h"

void HeadlessBackend::OpenUrl(std::string_view url) {
  opened_.emplace_back(url);
  Log::Line("open URL " + std::string(url));
}

bool HeadlessBackend::Vibrate(float strength, int milliseconds) {
  // Adding 0.5 before the cast rounds to the nearest percent: 0.256 becomes 26.1 and is logged as
  // 26.
  Log::Line("vibrate " + std::to_string(milliseconds) + " ms at " +
            std::to_string(static_cast<int>(strength * 100.0f + 0.5f)) + " %");
  return false;
}

double HeadlessBackend::RealSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
