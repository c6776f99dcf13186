#pragma once
// Runs the whole program in-process, as the command line would, and keeps what it printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"

struct AppRun {
  int code;
  std::string out, err;
};

inline AppRun RunStrikeline(std::vector<std::string> args) {
  args.insert(args.begin(), "strikeline");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = RunApp(static_cast<int>(argv.size()), argv.data());
  AppRun r{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  return r;
}
