/*
 * Holds the compat conversions against the standard library's own to_chars and from_chars, which
 * serve as the reference. Printing is compared through the Native and Compat helpers, first on
 * chosen values and then on random bit patterns. Parsing is compared by error code, by characters
 * consumed and by value. The tests therefore need a library that has the floating-point overloads
 * itself.
 */
#include "platform/web/compat/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The browser build prints and reads every number of the scenario output through these, so they
// must agree with the native library character for character.
namespace {

template <class F>
std::string Native(F v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <class F>
std::string Compat(F v) {
  char buf[64];
  auto r = strikeline_compat::ShortestToChars(buf, buf + sizeof buf, v);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot be
  // used in a function that returns a string.
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(buf, r.ptr);
}

TEST(FloatChars, ShortestFormMatchesTheNativeLibrary) {
  const std::vector<double> table = {0.0,
                                     -0.0,
                                     1,
                                     -1,
                                     0.5,
                                     1.5,
                                     100,
                                     1000,
                                     123456,
                                     1e7,
                                     1e15,
                                     1e16,
                                     1e17,
                                     1e21,
                                     1e22,
                                     1e100,
                                     0.1,
                                     0.001,
                                     0.0001,
                                     1e-5,
                                     1.25e-7,
                                     3.14159,
                                     0.92156863,
                                     2.0 / 3,
                                     1e-300,
                                     5e-324,
                                     std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity()};
  for (double d : table) {
    EXPECT_EQ(Compat(d), Native(d)) << d;
    // Each value also runs as a float, which has its own digit limit and parser: 0.1 as a float is
    // a different number from 0.1 as a double.
    const float f = static_cast<float>(d);
    EXPECT_EQ(Compat(f), Native(f)) << f;
  }
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bits rather than random numbers spread the cases over all exponents and both signs,
    // subnormals included. NaN patterns are passed over below.
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    const auto d = std::bit_cast<double>(rng());
    if (!std::isnan(f)) ASSERT_EQ(Compat(f), Native(f)) << std::bit_cast<std::uint32_t>(f);
    if (!std::isnan(d)) ASSERT_EQ(Compat(d), Native(d)) << std::bit_cast<std::uint64_t>(d);
  }
}

TEST(FloatChars, ShortestFormReportsATooSmallBuffer) {
  char buf[3];
  // "1234.5" needs six characters and the buffer has three. The call must report the end of the
  // buffer, as to_chars does.
  auto r = strikeline_compat::ShortestToChars(buf, buf + sizeof buf, 1234.5);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + sizeof buf);
}

TEST(FloatChars, ParsingMatchesTheNativeLibrary) {
  const std::vector<std::string> table = {"0",  "1.5", "-2.25", "0.92156863", "1e3",   "1E-3", "12.5e+2",
                                          ".5", "5.",  "1e",    "1e+",        "3.0x",  "",     "-",
                                          ".",  "+1",  " 1",    "abc",        "1e400", "0x10", "inf"};
  for (const std::string& s : table) {
    // Neither parser should touch its output on failure, so a starting value that no table entry
    // parses to shows up if it was kept.
    double native = -7, compat = -7;
    const char* end = s.data() + s.size();
    auto n = std::from_chars(s.data(), end, native);
    auto c = strikeline_compat::DecimalFromChars(s.data(), end, compat);
    EXPECT_EQ(c.ec, n.ec) << '"' << s << '"';
    // The offsets show how much was consumed: 3 for "3.0x", 1 for "1e", 0 for "+1".
    EXPECT_EQ(c.ptr - s.data(), n.ptr - s.data()) << '"' << s << '"';
    if (n.ec == std::errc{}) EXPECT_EQ(compat, native) << '"' << s << '"';
    float nf = -7, cf = -7;
    std::from_chars(s.data(), end, nf);
    strikeline_compat::DecimalFromChars(s.data(), end, cf);
    // Compared even after a failure, where both must still hold -7.
    EXPECT_EQ(cf, nf) << '"' << s << '"';
  }
}

}  // namespace
