#include "headless/HeadlessBackend.h"

#include <chrono>

#include "services/Log.h"

void HeadlessBackend::OpenUrl(std::string_view url) {
  opened_.emplace_back(url);
  Log::Line("open URL " + std::string(url));
}

double HeadlessBackend::RealSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
