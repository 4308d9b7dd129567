/*
 * Checks the range of host::Random and its sequence for seed 1, which is that of the Microsoft C
 * runtime's rand.
 */
#include <gtest/gtest.h>

#include "host/Random.h"

TEST(Random, SeedOneGivesTheKnownSequence) {
  host::SeedRandom(1);
  const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
  for (int32_t value : expected) EXPECT_EQ(host::Random(), value);
}

TEST(Random, StaysInFifteenBits) {
  host::SeedRandom(0xDEADBEEF);
  for (int i = 0; i < 100000; ++i) {
    int32_t v = host::Random();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, host::kRandomMax);
  }
}
