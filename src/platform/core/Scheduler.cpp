/*
 * Keeps delayed calls and tasks in flat lists, which RunDue walks against the current game time.
 * Invoke and StartTask append, while cancelling and stopping only set flags, so running calls and
 * tasks may use them in the middle of a walk. Owners are held as handles and resolved at run time,
 * which is how work for a destroyed owner falls away.
 */
#include "core/Scheduler.h"

#include <algorithm>
#include <cstring>

#include "core/Scene.h"
#include "core/Time.h"

namespace {
bool SameName(const char* a, const char* b) {
  if (!b) return true;  // no name given: matches every call of the owner
  return a && std::strcmp(a, b) == 0;
}
}  // namespace

Scheduler::Scheduler() {
  entries_.reserve(512);
  dueScratch_.reserve(512);
  tasks_.reserve(64);
}

void Scheduler::Invoke(GameObject* owner, float delay, Callback fn, const char* name) {
  if (!owner) return;
  if (delay < 0) delay = 0;
  // A call scheduled from a running call is not in this tick's index list, so even with zero delay
  // it waits for the next RunDue.
  entries_.push_back(Entry{Time::time + delay, nextSeq_++, owner->handle(), name, std::move(fn), false});
}

void Scheduler::CancelInvoke(GameObject* owner, const char* name) {
  if (!owner) return;
  for (auto& e : entries_)
    if (!e.dead && e.owner == owner->handle() && SameName(e.name, name)) {
      // The entry stays in the list, since RunDue may be going through it by index.
      e.dead = true;
      e.fn.Reset();
    }
}

bool Scheduler::IsInvoking(GameObject* owner, const char* name) const {
  if (!owner) return false;
  for (auto& e : entries_)
    if (!e.dead && e.owner == owner->handle() && SameName(e.name, name)) return true;
  return false;
}

void Scheduler::StartTask(GameObject* owner, Task task) {
  if (!owner || task.Done()) return;
  tasks_.push_back(TaskEntry{owner->handle(), std::move(task)});
}

void Scheduler::StopTasks(GameObject* owner) {
  if (!owner) return;
  // Only marked here: a task may stop its own owner's tasks while it runs.
  for (auto& t : tasks_)
    if (t.owner == owner->handle()) t.stopped = true;
}

void Scheduler::RunDue(const Scene& scene) {
  clock_ = Time::time;
  dueScratch_.clear();
  // The slack admits a call whose due time the clock misses only by a rounding error.
  for (std::uint32_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].dead && entries_[i].due <= clock_ + 1e-9) dueScratch_.push_back(i);
  std::sort(dueScratch_.begin(), dueScratch_.end(), [this](std::uint32_t a, std::uint32_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    return x.due != y.due ? x.due < y.due : x.seq < y.seq;
  });
  for (std::uint32_t idx : dueScratch_) {
    Entry& e = entries_[idx];
    if (e.dead) continue;  // cancelled by an earlier call of this tick
    // Marked before the call, so inside it IsInvoking no longer counts this entry.
    e.dead = true;
    Callback fn = std::move(e.fn);  // entries_ may grow while it runs
    if (scene.Resolve(e.owner) && fn) fn();
  }
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });

  // The size is read afresh each round, so a task started by a running one gets its first step in
  // this same walk.
  for (std::size_t i = 0; i < tasks_.size();) {
    GameObject* owner = scene.Resolve(tasks_[i].owner);
    bool finished;
    if (tasks_[i].stopped || !owner || !owner->activeInHierarchy()) {
      finished = true;  // a task stops with its owner
    } else {
      Task t = std::move(tasks_[i].task);  // the task may start others while it runs
      finished = t.Step(clock_);
      tasks_[i].task = std::move(t);
      finished = finished || tasks_[i].stopped;
    }
    if (finished) {
      tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void Scheduler::Clear() {
  entries_.clear();
  tasks_.clear();
}

std::size_t Scheduler::PendingInvokes() const {
  std::size_t n = 0;
  for (auto& e : entries_)
    if (!e.dead) ++n;
  return n;
}
