/*
 * Replaces the program's operator new and delete with versions built on malloc and free, and
 * counts the requests made between Arm and Disarm. The new operators here all go through Allocate,
 * which touches the shared counter and the optional stack trace only while the armed flag is set.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_armed{false};
std::atomic<std::uint64_t> g_count{0};
// STRIKELINE_ALLOC_TRACE=N prints the call stack of the first N counted allocations on stderr
// (addresses: feed them to addr2line -fCe PROGRAM), to find what allocates.
long g_traceLeft = 0;
// Set while this thread prints a stack, so a new reached from inside the tracing is counted but
// does not trace again.
thread_local bool t_tracing = false;

void Trace() {
  if (g_traceLeft <= 0 || t_tracing) return;
  --g_traceLeft;
  t_tracing = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  static const char kMark[] = "-- allocation\n";
  (void)!write(2, kMark, sizeof kMark - 1);
  backtrace_symbols_fd(frames, n, 2);
  t_tracing = false;
}

void* Allocate(std::size_t n) {
  if (g_armed.load(std::memory_order_relaxed)) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    Trace();
  }
  // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
  // for one byte.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace allocation_counter {
void Arm() {
  if (const char* n = std::getenv("STRIKELINE_ALLOC_TRACE")) g_traceLeft = std::atol(n);
  g_count = 0;
  g_armed = true;
}
std::uint64_t Disarm() {
  g_armed = false;
  return g_count.load();
}
}  // namespace allocation_counter
