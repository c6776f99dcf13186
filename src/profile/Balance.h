#pragma once
#include <cstdint>

// Balances (gold, balls, gems) are 32-bit in the profile. A player who has piled up close to the
// top must not see a reward wrap the balance round to a negative number: every change to a
// balance goes through here, which holds the result between 0 and the largest 32-bit value.
namespace Balance {

inline constexpr std::int32_t kMax = INT32_MAX;

// balance + amount, held to [0, kMax]. `amount` may be negative (a price); the wide type keeps
// the sum itself from overflowing, whatever the two values are.
constexpr std::int32_t Add(std::int32_t balance, std::int64_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
  if (sum < 0) return 0;
  if (sum > kMax) return kMax;
  return static_cast<std::int32_t>(sum);
}

// One more on a lifetime counter (kills, taps, losses): it stops at the top like a balance, so
// the most devoted player never sees it turn negative.
constexpr std::int32_t CountOne(std::int32_t counter) { return Add(counter, 1); }

}  // namespace Balance
