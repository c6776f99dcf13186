#include "services/Log.h"

#include <cstdio>

Log::Sink& Log::CurrentSink() {
  static Sink sink;
  return sink;
}

void Log::Line(std::string_view text) {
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

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
