#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The stored form of a date-time in the profile (the daily spin's "DATE_SPIN_PER_DAY"): one signed
// 64-bit integer as plain decimal text. Bits 0 to 61 count 100 ns ticks since 0001-01-01 00:00;
// bits 62 and 63 are the kind: 0 unzoned, 1 UTC, 2 local. The timer writes local times as their
// UTC instant with kind 2, so a profile read in another zone shows the same moment in that zone.
class StoredDateText {
 public:
  static constexpr std::int64_t kTicksPerSecond = 10000000LL;
  static constexpr std::int64_t kTicksPerDay = 864000000000LL;
  static constexpr std::int64_t kTicksMask = (std::int64_t{1} << 62) - 1;

  // The UTC offset in seconds that the device's zone has at a UTC instant (given in ticks).
  using OffsetAt = int (*)(std::int64_t utcTicks, const void* context);

  // A local wall-clock time as kind 2: the device's offset at that moment (`offsetSeconds`) is taken
  // off, and an instant before year 1 wraps into the 62 tick bits.
  static std::int64_t EncodeLocal(std::int64_t localTicks, int offsetSeconds);
  // The local wall-clock ticks that a stored value stands for. Kind 2 gets the offset the zone has
  // at that instant; kinds 0 and 1 are taken as they are.
  static std::int64_t DecodeToLocal(std::int64_t stored, OffsetAt offsetAt, const void* context);
  static int Kind(std::int64_t stored) { return static_cast<int>(static_cast<std::uint64_t>(stored) >> 62); }

  // Strict decimal: an optional '-' and digits that fit 64 bits, nothing else ("12abc", "", " 1" and
  // "9223372036854775808" are not numbers).
  static std::optional<std::int64_t> Parse(std::string_view text);
  static std::string Format(std::int64_t stored) { return std::to_string(stored); }
};
