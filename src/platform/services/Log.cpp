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
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
