#include "services/Log.h"

#include <cstdio>
#include <mutex>

namespace {
// Lines may come from several threads at once (the window opening while the game loads); each
// reaches the sink whole. Recursive: a sink may itself log.
std::recursive_mutex& Lock() {
  static std::recursive_mutex m;
  return m;
}
}  // namespace

Log::Sink& Log::CurrentSink() {
  static Sink sink;
  return sink;
}

void Log::Line(std::string_view text) {
  std::lock_guard<std::recursive_mutex> hold(Lock());
  Sink& sink = CurrentSink();
  if (sink) {
    sink(text);
    return;
  }
#ifdef __EMSCRIPTEN__
  // The page shows stderr as console errors; the platform log is information, so it goes to the
  // console's ordinary lines.
  std::FILE* out = stdout;
#else
  std::FILE* out = stderr;
#endif
  std::fprintf(out, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::SetSink(Sink sink) {
  std::lock_guard<std::recursive_mutex> hold(Lock());
  CurrentSink() = std::move(sink);
}
