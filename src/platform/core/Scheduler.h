#pragma once
#include <cstdint>
#include <vector>

#include "core/GameObject.h"
#include "core/InplaceFunction.h"
#include "core/Task.h"

// Delayed calls and resumable tasks on game time. Both belong to an owner object: when it is
// destroyed they are dropped, and a call whose owner is gone never runs. Game time stands still
// while the time scale is 0, so everything here waits during a pause.
class Scheduler {
 public:
  using Callback = InplaceFunction<void(), 48>;

  Scheduler();

  // Runs `fn` after `delay` seconds of game time. `name` (a string literal) lets the owner cancel
  // or query it later.
  void Invoke(GameObject* owner, float delay, Callback fn, const char* name = nullptr);
  void CancelInvoke(GameObject* owner, const char* name = nullptr);
  bool IsInvoking(GameObject* owner, const char* name = nullptr) const;

  void StartTask(GameObject* owner, Task task);
  void StopTasks(GameObject* owner);

  // The tick phase: every call that is due (in due order), then every task that may go on.
  void RunDue(const Scene& scene);
  void Clear();

  std::size_t PendingInvokes() const;
  std::size_t RunningTasks() const { return tasks_.size(); }

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    ObjectHandle owner;
    const char* name;
    Callback fn;
    bool dead;
  };
  struct TaskEntry {
    ObjectHandle owner;
    Task task;
    bool stopped = false;
  };
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> dueScratch_;
  std::vector<TaskEntry> tasks_;
  std::uint64_t nextSeq_ = 0;
  double clock_ = 0;  // game time seen by this scheduler
};
