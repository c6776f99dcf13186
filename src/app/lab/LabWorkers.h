#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/lab/LabBattle.h"

// Runs battles in worker processes, up to `workers` at once. Each battle gets a process of its
// own, forked from this one while it holds the loaded content and has never started a scene: every
// battle begins from the same untouched state whatever ran before it or beside it, which is what
// makes a lab run depend on its seed only, never on the number of workers or their timing. The
// game keeps process-wide values (mode, level, totals, the random engine), so threads could not
// share one engine; and a battle's memory goes back with its process.
class LabWorkers {
 public:
  using Job = std::function<LabBattle::Outcome()>;
  struct Done {
    std::uint32_t id = 0;
    LabBattle::Outcome outcome;
  };
  // A job whose process failed: the game threw (the message is its reason) or the process died.
  struct Failure : std::runtime_error {
    Failure(std::uint32_t job, const std::string& why) : std::runtime_error(why), id(job) {}
    std::uint32_t id;
  };

  explicit LabWorkers(int workers);
  ~LabWorkers();
  LabWorkers(const LabWorkers&) = delete;
  LabWorkers& operator=(const LabWorkers&) = delete;

  int workers() const { return workers_; }
  bool HasRoom() const { return static_cast<int>(running_.size()) < workers_; }
  bool Idle() const { return running_.empty(); }

  // Starts `job` in a new worker process; `id` comes back with its outcome. Call only with room.
  void Start(std::uint32_t id, const Job& job);
  // Waits until a running job finishes. Throws Failure when its process did not report an outcome.
  Done WaitOne();

  // The largest resident size any finished worker reached, in kilobytes.
  static long PeakWorkerKilobytes();
  // The largest resident size this process reached, in kilobytes.
  static long OwnKilobytes();

 private:
  struct Running {
    pid_t pid;
    int fd;
    std::uint32_t id;
  };
  Done Collect(std::size_t index);

  int workers_;
  std::vector<Running> running_;
};
