/*
 * Turns local date-times into the profile's kind-tagged 64-bit value and back, and reads that
 * value from text. Decoding undoes the wrap that encoding applies, so both must keep the same bit
 * layout.
 */
#include "shop/StoredDateText.h"

#include <charconv>

namespace {
constexpr std::uint64_t kKindLocal = std::uint64_t{2} << 62;
constexpr std::int64_t kWrap = std::int64_t{1} << 62;
}  // namespace

std::int64_t StoredDateText::EncodeLocal(std::int64_t localTicks, int offsetSeconds) {
  std::int64_t utc = localTicks - static_cast<std::int64_t>(offsetSeconds) * kTicksPerSecond;
  // One hour into year 1 at +2 h gives -36000000000 ticks, stored in the tick bits as 2^62 -
  // 36000000000.
  if (utc < 0) utc += kWrap;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(utc) & kTicksMask) | kKindLocal);
}

std::int64_t StoredDateText::DecodeToLocal(std::int64_t stored, OffsetAt offsetAt, const void* context) {
  std::int64_t ticks = stored & kTicksMask;
  if (Kind(stored) != 2) return ticks;
  // The top day of the 62-bit range stands for the instants just before year 1 that the writer
  // wrapped around.
  if (ticks > kTicksMask - kTicksPerDay) ticks -= kWrap;
  std::int64_t local = ticks + static_cast<std::int64_t>(offsetAt(ticks, context)) * kTicksPerSecond;
  if (local < 0) local += kTicksPerDay;
  return local;
}

std::optional<std::int64_t> StoredDateText::Parse(std::string_view text) {
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() == '+') return std::nullopt;
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // Overflow shows in ec, leftover characters in ptr: "12abc" stops at the a.
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return v;
}
