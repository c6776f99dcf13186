/*
 * Each co_await stores what the task waits for in its promise, and Step tests that record before
 * resuming the coroutine up to its next wait or its end.
 */
#include "core/Task.h"

#include "core/Time.h"

std::suspend_always Task::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  return {};
}

std::suspend_always Task::promise_type::await_transform(WaitSeconds w) {
  wait = Wait::Seconds;
  wakeAt = Time::time + w.seconds;
  return {};
}

std::suspend_always Task::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  until = std::move(w.condition);
  return {};
}

bool Task::Step(double gameTime) {
  if (Done()) return true;
  auto& p = handle_.promise();
  switch (p.wait) {
    case promise_type::Wait::Seconds:
      if (gameTime + 1e-9 < p.wakeAt) return false;
      break;
    case promise_type::Wait::Until:
      if (!p.until()) return false;
      break;
    default:
      break;
  }
  // Cleared before resuming, because the body records its next wait while it runs.
  p.wait = promise_type::Wait::None;
  handle_.resume();
  return handle_.done();
}
