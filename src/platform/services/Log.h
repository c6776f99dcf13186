#pragma once
#include <functional>
#include <string>
#include <string_view>

// The platform log. The app prints lines on stderr; the scenario runner captures them and prints
// them as JSON; tests can install their own sink to check what was said.
class Log {
 public:
  using Sink = std::function<void(std::string_view)>;
  static void Line(std::string_view text);
  static void SetSink(Sink sink);  // an empty sink restores stderr
 private:
  static Sink& CurrentSink();
};
