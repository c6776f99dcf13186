#include "services/FreeMemory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator, not the system's
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What a loading thread frees stays in its allocator's pool, which the threads that go on never
// use; given back, it stops counting against the process, and what the load kept is untouched.
TEST(FreeMemoryTest, WhatALoadingThreadFreedIsGivenBack) {
#ifndef __GLIBC__
  GTEST_SKIP() << "only the system allocator of glibc is asked";
#endif
  if (kOwnAllocator) GTEST_SKIP() << "a sanitizer's allocator keeps its own pools";
  constexpr std::size_t kBlocks = 48 * 1024, kBlock = 1024;  // 48 MB in blocks below the mapping size
  std::unique_ptr<char[]> kept;
  std::thread([&] {
    std::vector<std::unique_ptr<char[]>> parsed(kBlocks);
    for (auto& b : parsed) {
      b = std::make_unique<char[]>(kBlock);
      b[0] = b[kBlock - 1] = 1;  // touched, as a parse touches what it builds
    }
    kept = std::make_unique<char[]>(kBlock);  // what the load keeps lies after what it dropped
    kept[0] = 0;
  }).join();
  const long before = ResidentKb();
  FreeMemory::GiveBack();
  const long after = ResidentKb();
  EXPECT_GT(before - after, 32 * 1024) << "resident " << before << " KB before, " << after << " KB after";
  EXPECT_EQ(kept[0], 0);
}

}  // namespace
