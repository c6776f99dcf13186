#include "profile/Balance.h"

#include <gtest/gtest.h>

namespace {

TEST(BalanceTest, SumsHoldBetweenZeroAndTheLargestBalance) {
  struct Case {
    std::int32_t balance;
    std::int64_t amount;
    std::int32_t want;
  };
  const Case cases[] = {
      {3000, 1270, 4270},
      {INT32_MAX, 1270, INT32_MAX},      // a reward on top of a full balance stays full
      {INT32_MAX - 5, 5, INT32_MAX},     // lands exactly on the top
      {INT32_MAX - 5, 6, INT32_MAX},     // one past it
      {2147483000, 1000000, INT32_MAX},  // the soak's starting balance plus a big payout
      {100, -58, 42},                    // a price
      {100, -101, 0},                    // never below zero
      {INT32_MIN, 10, 0},                // a stored negative balance is lifted, not kept
      {0, INT64_MAX, INT32_MAX},         // the sum itself cannot overflow
      {INT32_MAX, INT64_MIN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Balance::Add(c.balance, c.amount), c.want) << c.balance << " + " << c.amount;
  EXPECT_EQ(Balance::CountOne(41), 42);
  EXPECT_EQ(Balance::CountOne(INT32_MAX), INT32_MAX);
}

}  // namespace
