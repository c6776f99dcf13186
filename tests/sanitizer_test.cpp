#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

// Only the sanitizer build has findings to report.
#if defined(__SANITIZE_ADDRESS__)
namespace {

int Overflow(volatile int x) { return x + 1; }

TEST(SanitizerTest, AFindingExitsWithItsOwnCode) {
  // The environment of ./test may ask for aborts; the build's own default is what is checked here.
  EXPECT_EXIT(
      {
        unsetenv("UBSAN_OPTIONS");
        unsetenv("ASAN_OPTIONS");
        std::exit(Overflow(INT_MAX) < 0 ? 1 : 2);  // either way not 86, unless stopped
      },
      testing::ExitedWithCode(86), "");
}

}  // namespace
#endif
