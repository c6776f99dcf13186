#pragma once
#include <coroutine>
#include <exception>
#include <utility>

#include "core/InplaceFunction.h"

// A resumable task (a coroutine that waits a frame, some seconds of game time, or until a
// condition holds). Write it as a member returning Task and `co_await` one of the waits below;
// start it with Scheduler::StartTask(owner, ...). It stops when its owner is destroyed or
// switched off.
//
//   Task Loading() {
//     while (!op->isDone()) { slider->value = op->progress(); co_await NextFrame{}; }
//   }
struct NextFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitUntil {
  InplaceFunction<bool(), 32> condition;
};

class Task {
 public:
  struct promise_type {
    enum class Wait { None, Frame, Seconds, Until };
    Wait wait = Wait::None;
    double wakeAt = 0;  // game time, for Seconds
    InplaceFunction<bool(), 32> until;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitUntil w);
  };

  Task() = default;
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }
  // Resumes if its wait is over; returns true when the task has finished.
  bool Step(double gameTime);

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};
