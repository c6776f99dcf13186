#pragma once
// Runs the programs a window benchmark compares, one at a time, and reads what the kernel
// accounted for them: peak resident memory, CPU time, the moment a line appeared on stdout.
#include <string>
#include <vector>

struct ChildRun {
  bool ok = false;
  std::string out;        // everything the child printed on stdout
  double readyMs = -1;    // from spawn to the first "presented" on stdout
  long peakKb = 0;        // peak resident set
  double cpuSeconds = 0;  // user + system time of the whole run, every thread
  double cpuPercent = 0;  // CPU of all its threads between the two sample times, % of one core
};

// Runs argv[0] with the arguments and waits for it. With `sampleFrom` < `sampleTo` (seconds after
// the spawn), the child's CPU use over that window is measured while it runs.
ChildRun RunChild(const std::vector<std::string>& argv, double sampleFrom = 0, double sampleTo = 0);

// The directory of the running program, where its sibling benchmarks are.
std::string OwnDirectory();

// The value of "key=NUMBER" in a line of key=value pairs, or -1.
double Field(const std::string& line, const std::string& key);

template <class T>
T Median(std::vector<T> v);
