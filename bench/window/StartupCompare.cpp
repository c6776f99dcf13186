// Runs the bare SDL program and the game's first-frame program side by side, alternating, and
// reports for each the median time from process start to its first presented frame and its peak
// memory (resident set, from the kernel's accounting of the finished child).
//   bench_window_startup BARE GAME [runs]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double ms;
  long peakKb;
};

bool Once(const char* bin, Run* out) {
  int fd[2];
  if (pipe(fd) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fd[1], 1);
  posix_spawn_file_actions_addclose(&fa, fd[0]);
  char* argv[] = {const_cast<char*>(bin), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, bin, &fa, nullptr, argv, environ) != 0) return false;
  posix_spawn_file_actions_destroy(&fa);
  close(fd[1]);
  std::string got;
  char buf[64];
  double ms = -1;
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) {
    got.append(buf, static_cast<std::size_t>(n));
    if (ms < 0 && got.find("presented") != std::string::npos)
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  close(fd[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  if (ms < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  *out = {ms, ru.ru_maxrss};
  return true;
}

template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s BARE GAME [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 7;
  std::vector<double> bareMs, gameMs;
  std::vector<long> bareKb, gameKb;
  for (int i = 0; i < runs; ++i) {
    Run b, g;
    if (!Once(argv[1], &b) || !Once(argv[2], &g)) {
      std::fprintf(stderr, "a run failed (is a display available?)\n");
      return 1;
    }
    bareMs.push_back(b.ms);
    bareKb.push_back(b.peakKb);
    gameMs.push_back(g.ms);
    gameKb.push_back(g.peakKb);
  }
  const double bm = Median(bareMs), gm = Median(gameMs);
  const long bk = Median(bareKb), gk = Median(gameKb);
  std::printf("first frame   bare %7.1f ms   game %7.1f ms   ratio %.2f\n", bm, gm, gm / bm);
  std::printf("peak memory   bare %7.1f MB   game %7.1f MB   ratio %.2f\n", static_cast<double>(bk) / 1024,
              static_cast<double>(gk) / 1024, static_cast<double>(gk) / static_cast<double>(bk));
  std::printf("(median of %d alternating runs each)\n", runs);
  return 0;
}
