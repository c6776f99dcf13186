#include "shop/StoredDateText.h"

#include <gtest/gtest.h>

namespace {
constexpr std::int64_t kSecond = StoredDateText::kTicksPerSecond;
constexpr std::int64_t kHour = 3600 * kSecond;
// 2026-12-24 20:15:00, as ticks since year 1.
constexpr std::int64_t kEvening = 621355968000000000LL + 1798143300LL * kSecond;

int Fixed(std::int64_t, const void* context) { return *static_cast<const int*>(context); }
// A zone that is +1 h before 2026-12-25 00:00 UTC and +2 h from then on.
int Shifting(std::int64_t utc, const void*) { return utc < kEvening + 3 * kHour + 45 * 60 * kSecond ? 3600 : 7200; }
}  // namespace

TEST(StoredDateText, LocalTimesReadBackInTheZoneOfTheReader) {
  struct Case {
    int writerOffset, readerOffset;
    std::int64_t expectLocal;
  };
  const Case cases[] = {
      {3600, 3600, kEvening},                   // same zone: the same wall-clock time
      {0, 0, kEvening},                         // UTC
      {-5 * 3600, -5 * 3600, kEvening},         // west of Greenwich
      {3600, -5 * 3600, kEvening - 6 * kHour},  // moved six hours west: the same instant, earlier on the clock
      {5 * 3600 + 1800, 3600, kEvening - 4 * kHour - 1800 * kSecond},
  };
  for (const Case& c : cases) {
    const std::int64_t stored = StoredDateText::EncodeLocal(kEvening, c.writerOffset);
    EXPECT_EQ(StoredDateText::Kind(stored), 2);
    EXPECT_LT(stored, 0) << "kind 2 sets the top bit, so the text is negative";
    EXPECT_EQ(StoredDateText::DecodeToLocal(stored, Fixed, &c.readerOffset), c.expectLocal)
        << c.writerOffset << " -> " << c.readerOffset;
  }
}

TEST(StoredDateText, TheOffsetIsTheOneAtTheStoredInstant) {
  // Written at +1 h just before the change; read later, when the zone has moved to +2 h, the instant
  // still gets the offset it had then.
  const std::int64_t stored = StoredDateText::EncodeLocal(kEvening, 3600);
  EXPECT_EQ(StoredDateText::DecodeToLocal(stored, Shifting, nullptr), kEvening);
  const std::int64_t later = StoredDateText::EncodeLocal(kEvening + 6 * kHour, 7200);
  EXPECT_EQ(StoredDateText::DecodeToLocal(later, Shifting, nullptr), kEvening + 6 * kHour);
}

TEST(StoredDateText, OtherKindsAndTheEdgesOfTime) {
  const int plusTwo = 7200;
  // Kinds 0 and 1 are taken as they are; the first-run "0" is midnight of year 1.
  EXPECT_EQ(StoredDateText::DecodeToLocal(0, Fixed, &plusTwo), 0);
  const std::int64_t utcKind = (std::int64_t{1} << 62) | 12345;
  EXPECT_EQ(StoredDateText::Kind(utcKind), 1);
  EXPECT_EQ(StoredDateText::DecodeToLocal(utcKind, Fixed, &plusTwo), 12345);
  // An hour after midnight of year 1 at +2 h lies before year 1 in UTC: it wraps on write and
  // unwraps on read.
  const std::int64_t early = StoredDateText::EncodeLocal(kHour, plusTwo);
  EXPECT_EQ(StoredDateText::DecodeToLocal(early, Fixed, &plusTwo), kHour);
  // Read further west it would fall before year 1: one day is added.
  const int minusFive = -5 * 3600;
  EXPECT_EQ(StoredDateText::DecodeToLocal(early, Fixed, &minusFive), kHour - 7 * kHour + StoredDateText::kTicksPerDay);
}

TEST(StoredDateText, OnlyPlainSigned64BitDecimalParses) {
  EXPECT_EQ(StoredDateText::Parse("0"), 0);
  EXPECT_EQ(StoredDateText::Parse("-8587490740054775808"), -8587490740054775808LL);
  EXPECT_EQ(StoredDateText::Parse("9223372036854775807"), INT64_MAX);
  for (const char* bad : {"", "12abc", " 1", "1 ", "+5", "9223372036854775808", "-", "0x10", "1.5"})
    EXPECT_EQ(StoredDateText::Parse(bad), std::nullopt) << '"' << bad << '"';
  const std::int64_t stored = StoredDateText::EncodeLocal(kEvening, 3600);
  EXPECT_EQ(StoredDateText::Parse(StoredDateText::Format(stored)), stored);
}
