// The 16-bit division of the fast box averages: exact for every sum of n bytes, for
// every box size it serves (the short form and, where that is not exact, the long one).
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/TransitionDivide16.h"

namespace {

TEST(TransitionDivide16, EverySumOfUpTo256BytesDividesExactly) {
  int longForms = 0;
  for (uint32_t n = 2; n <= 256; ++n) {
    const Divide16 d = MakeDivide16(n);
    ASSERT_NE(d.multiplier, 0) << n;
    longForms += d.longForm;
    for (uint32_t s = 0; s <= 255 * n; ++s) ASSERT_EQ(ApplyDivide16(d, s), s / n) << s << " / " << n;
  }
  // 14 x 14 = 196 is one of the sizes the short form cannot divide.
  EXPECT_TRUE(MakeDivide16(196).longForm);
  EXPECT_GT(longForms, 0);
}

TEST(TransitionDivide16, OneAndLargerCountsDivideNothing) {
  // 1 needs no division; above 256 the sums no longer fit the lanes and are not passed.
  for (uint32_t n : {0u, 1u, 257u, 1000u}) EXPECT_EQ(MakeDivide16(n).multiplier, 0) << n;
  EXPECT_EQ(ApplyDivide16(MakeDivide16(1), 200), 200u);
}

}  // namespace
