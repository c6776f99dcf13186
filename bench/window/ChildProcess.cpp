/*
 * Runs a child program with its stdout on a pipe and gathers timings while draining it, then takes
 * the kernel's totals once it is reaped. The CPU window is read from /proc during the run, whereas
 * peak memory and total CPU come from the final wait. The remaining helpers locate sibling
 * programs, pick numbers out of the captured text and reduce repeated runs to a median.
 */
#include "ChildProcess.h"

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// Handed to the spawn so that variables a caller sets beforehand, such as SDL_RENDER_DRIVER, reach
// the child.
extern char** environ;

namespace {

// utime + stime of the whole process (every thread), in seconds.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The name may itself contain spaces or parentheses, so fields are counted from the last one.
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atof(field.c_str());
    if (i == 15) stime = std::atof(field.c_str());
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

ChildRun RunChild(const std::vector<std::string>& args, double sampleFrom, double sampleTo) {
  ChildRun run;
  int fd[2];
  if (pipe(fd) != 0) return run;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fd[1], 1);
  posix_spawn_file_actions_addclose(&fa, fd[0]);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  pid_t pid;
  const int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent must drop its write end, or read would never report end of file after the child
  // exits.
  close(fd[1]);
  if (spawned != 0) {
    close(fd[0]);
    return run;
  }
  const bool sampling = sampleTo > sampleFrom;
  double cpuFrom = -1, cpuTo = -1;
  char buf[256];
  for (;;) {
    if (sampling && cpuFrom < 0 && since() >= sampleFrom) cpuFrom = ProcessCpuSeconds(pid);
    if (sampling && cpuTo < 0 && since() >= sampleTo) cpuTo = ProcessCpuSeconds(pid);
    pollfd p{fd[0], POLLIN, 0};
    // The 5 ms timeout brings a silent child back to the sampling checks above.
    if (poll(&p, 1, 5) <= 0) continue;
    const ssize_t n = read(fd[0], buf, sizeof buf);
    if (n <= 0) break;
    run.out.append(buf, static_cast<std::size_t>(n));
    // Searching all the output so far finds the word even when two reads split it.
    if (run.readyMs < 0 && run.out.find("presented") != std::string::npos) run.readyMs = since() * 1000;
  }
  close(fd[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  run.peakKb = ru.ru_maxrss;
  run.cpuSeconds = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                   static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  if (sampling) {
    // ok stays false here, though output, peak memory and total CPU are already filled in.
    if (cpuFrom < 0 || cpuTo < 0) return run;  // it ended before the window closed
    // With a window of 2 to 6 s, 0.5 s of CPU gives 12.5%.
    run.cpuPercent = (cpuTo - cpuFrom) / (sampleTo - sampleFrom) * 100;
  }
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::string OwnDirectory() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string p(buf, static_cast<std::size_t>(n));
  return p.substr(0, p.rfind('/'));
}

double Field(const std::string& line, const std::string& key) {
  // Including "=" keeps "cpu" from matching "cpu_ms=".
  const std::size_t at = line.find(key + "=");
  if (at == std::string::npos) return -1;
  return std::atof(line.c_str() + at + key.size() + 1);
}

template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  // An even count yields the upper middle: 1, 2, 3, 4 gives 3. The vector must not be empty.
  return v[v.size() / 2];
}
// Callers see only the declaration, so each element type they use needs an instantiation here.
template double Median(std::vector<double>);
template long Median(std::vector<long>);
