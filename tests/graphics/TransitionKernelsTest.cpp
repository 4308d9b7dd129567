// Transition kernels against pixels worked out by hand at a first, a middle and a last
// step, in every kernel set; and the arguments each kernel refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/TransitionKernels.h"
#include "tests/graphics/TransitionTestSets.h"

namespace {

// Runs the kernels of every set on small pictures and compares the destination with values worked
// out beforehand. Destinations start filled with this value, so a skipped pixel can be told from a
// written one. Kernels that only copy share a table of character maps, and those that turn a
// uniform picture into one value share ExpectUniform(). Mask, mosaic and zoom kernels have their
// own tables. The last test passes bad arguments and expects both a false result and an unchanged
// destination.
constexpr uint32_t kUntouched = 0x11111111u;

// Copying kernels: source pixel i is 0xFF000000 | i, so the result says which source
// pixel landed where. A map row: '#' the source pixel at the same place, '.' untouched.
struct CopyCase {
  const char* what;
  int32_t w, h, step, period;
  // The kernel's own return value, which is not the same for all at the last step: the tiles
  // return false there, the blinds and stairs true.
  bool result;
  // One string per row, so h strings of w characters.
  std::vector<std::string> map;
  // A plain function pointer, so the wrappers below cannot carry a mode at run time; BlindMode and
  // StairMode take it as a template argument instead.
  bool (*run)(const TransitionKernelSet&, const uint32_t*, uint32_t*, int32_t, int32_t, int32_t, int32_t);
};

bool Blind(int mode, const TransitionKernelSet& k, const uint32_t* s, uint32_t* d, int32_t w, int32_t h, int32_t step,
           int32_t period) {
  return k.blindWipe(s, w, h, d, w, h, step, period, mode);
}
template <int M>
bool BlindMode(const TransitionKernelSet& k, const uint32_t* s, uint32_t* d, int32_t w, int32_t h, int32_t st,
               int32_t p) {
  return Blind(M, k, s, d, w, h, st, p);
}
template <int M>
bool StairMode(const TransitionKernelSet& k, const uint32_t* s, uint32_t* d, int32_t w, int32_t h, int32_t st,
               int32_t p) {
  return k.stairWipe(s, w, h, d, w, h, st, p, M);
}
bool StairBoth(const TransitionKernelSet& k, const uint32_t* s, uint32_t* d, int32_t w, int32_t h, int32_t st,
               int32_t p) {
  return k.stairWipeBoth(s, w, h, d, w, h, st, p);
}
bool Tiles(const TransitionKernelSet& k, const uint32_t* s, uint32_t* d, int32_t w, int32_t h, int32_t st, int32_t p) {
  return k.tileReveal(s, w, h, d, w, h, st, p);
}

// Blinds copy step lines out of every period. Mode 0 counts columns from the left: 0, 4 and 8 at
// step 1 of 4. Mode 1 counts from the right edge: 9, 5 and 1. With a width of 10 the strip cut
// short is the last one in mode 0 and the first one in mode 1. Modes 2 and 3 do the same with
// rows, from the top and from the bottom.
const std::vector<CopyCase>& CopyCases() {
  // A stair shifts the strip by one column per row. From the left, row y at step 2 of 4 copies the
  // columns where x % 4 is y or the one before it, so row 0 takes 0, 3, 4 and 7. From the right
  // the map is mirrored, and stairs both ways are the union of the two. Tiles copy the top-left
  // step x step corner of each period x period cell, cut at the picture's edges.
  static const std::vector<CopyCase> cases = {
      {"blind 0, first", 10, 1, 1, 4, true, {"#...#...#."}, BlindMode<0>},
      {"blind 0, middle", 10, 1, 2, 4, true, {"##..##..##"}, BlindMode<0>},
      {"blind 0, last copies all", 10, 1, 4, 4, true, {"##########"}, BlindMode<0>},
      {"blind 1, first", 10, 1, 1, 4, true, {".#...#...#"}, BlindMode<1>},
      {"blind 1, middle", 10, 1, 3, 4, true, {"##.###.###"}, BlindMode<1>},
      {"blind 2, first", 2, 6, 1, 2, true, {"##", "..", "##", "..", "##", ".."}, BlindMode<2>},
      {"blind 3, first", 4, 6, 1, 4, true, {"....", "####", "....", "....", "....", "####"}, BlindMode<3>},
      {"blind 3, last", 2, 6, 2, 2, true, {"##", "##", "##", "##", "##", "##"}, BlindMode<3>},
      {"stair from the left, first", 8, 3, 1, 4, true, {"#...#...", ".#...#..", "..#...#."}, StairMode<0>},
      {"stair from the left, middle", 8, 3, 2, 4, true, {"#..##..#", "##..##..", ".##..##."}, StairMode<0>},
      {"stair from the left, last", 8, 3, 4, 4, true, {"########", "########", "########"}, StairMode<0>},
      {"stair from the right, first", 8, 3, 1, 4, true, {"...#...#", "..#...#.", ".#...#.."}, StairMode<1>},
      {"stair from the right, middle", 8, 3, 2, 4, true, {"#..##..#", "..##..##", ".##..##."}, StairMode<1>},
      {"stairs both ways, first", 8, 2, 1, 4, true, {"#..##..#", ".##..##."}, StairBoth},
      {"tiles, first", 5, 5, 1, 3, true, {"#..#.", ".....", ".....", "#..#.", "....."}, Tiles},
      {"tiles, middle", 5, 5, 2, 3, true, {"##.##", "##.##", ".....", "##.##", "##.##"}, Tiles},
      {"tiles, last copies all and ends", 5, 5, 3, 3, false, {"#####", "#####", "#####", "#####", "#####"}, Tiles},
  };
  return cases;
}

std::vector<uint32_t> IndexPixels(int32_t w, int32_t h) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  // The index makes every pixel different, and the alpha of 0xFF keeps it from matching
  // kUntouched.
  for (size_t i = 0; i < p.size(); ++i) p[i] = 0xFF000000u | static_cast<uint32_t>(i);
  return p;
}

TEST(TransitionKernels, CopyingKernelsCopyTheWorkedOutPixels) {
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    for (const CopyCase& c : CopyCases()) {
      const std::vector<uint32_t> src = IndexPixels(c.w, c.h);
      std::vector<uint32_t> dst(src.size(), kUntouched);
      EXPECT_EQ(c.run(*set, src.data(), dst.data(), c.w, c.h, c.step, c.period), c.result) << set->name << ": " << c.what;
      for (int32_t y = 0; y < c.h; ++y) {
        std::string row;
        for (int32_t x = 0; x < c.w; ++x) {
          const size_t i = static_cast<size_t>(y) * c.w + x;
          // A '?' stands for any other value, such as a source pixel copied to the wrong place. No
          // map contains one, so it always fails the comparison.
          row += dst[i] == src[i] ? '#' : (dst[i] == kUntouched ? '.' : '?');
        }
        EXPECT_EQ(row, c.map[y]) << set->name << ": " << c.what << ", row " << y;
      }
    }
  }
}

// The offset is the part of the width still to go: 6, 4 and 0 for steps 1, 2 and 4 of 4. Row 0 is
// shifted left by it, so at step 1 its first pixel is source column 6. Row 1 is shifted right, so
// its column 6 shows source column 0. Columns that the shifted row does not reach stay untouched.
TEST(TransitionKernels, InterlaceSlidesEvenRowsLeftAndOddRowsRight) {
  struct Case {
    int32_t step;
    std::vector<int> even, odd;  // the source column at each place, -1 untouched
  } const cases[] = {
      {1, {6, 7, -1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1, 0, 1}},  // offset trunc(3 / 4 * 8) = 6
      {2, {4, 5, 6, 7, -1, -1, -1, -1}, {-1, -1, -1, -1, 0, 1, 2, 3}},
      {4, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    for (const Case& c : cases) {
      const std::vector<uint32_t> src = IndexPixels(8, 2);
      std::vector<uint32_t> dst(src.size(), kUntouched);
      EXPECT_TRUE(set->interlaceSlide(src.data(), 8, 2, dst.data(), 8, 2, c.step, 4));
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(dst[x], c.even[x] < 0 ? kUntouched : src[c.even[x]]) << set->name << " step " << c.step;
        EXPECT_EQ(dst[8 + x], c.odd[x] < 0 ? kUntouched : src[8 + c.odd[x]]) << set->name << " step " << c.step;
      }
    }
  }
}

// Kernels of one value: every pixel of a uniform picture becomes the expected one.
struct UniformCase {
  const char* what;
  int32_t step, period;
  uint32_t expected;
  bool result;
};

// The ASSERT leaves only this helper, so one bad pixel is reported per picture and the caller goes
// on with its next case.
void ExpectUniform(const std::vector<uint32_t>& dst, uint32_t expected, const std::string& what) {
  for (size_t i = 0; i < dst.size(); ++i) ASSERT_EQ(dst[i], expected) << what << " at " << i;
}

// Adds k to all four bytes, alpha included, and stops at 255. At step 2 of 5, k is 102 = 0x66 and
// 0x80 becomes 0xE6. The case with period 7 fixes the order: 255 / 7 is truncated to 36 before it
// is multiplied by 3, giving 108, where dividing last would give 109.
TEST(TransitionKernels, FadeToWhiteRaisesEveryByte) {
  const UniformCase cases[] = {
      {"first: k 0", 0, 5, 0x80402010, true},
      {"middle: k = 51 * 2", 2, 5, 0xE6A68676, true},
      {"last: k 255", 5, 5, 0xFFFFFFFF, true},
      {"k = trunc(255 / 7) * 3 = 108", 3, 7, 0xECAC8C7C, true},
  };
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    for (const UniformCase& c : cases) {
      const std::vector<uint32_t> src(4 * 4, 0x80402010);
      std::vector<uint32_t> dst(src.size(), kUntouched);
      EXPECT_EQ(set->fadeToWhite(src.data(), 4, 4, dst.data(), 4, 4, c.step, c.period), c.result);
      ExpectUniform(dst, c.expected, std::string(set->name) + ": " + c.what);
    }
  }
}

// The product is truncated before the sum is limited. At k 127 the factor is 128 / 255, so green
// is 0x20 + trunc(128 * 128 / 255) = 0x20 + 64 = 0x60. At k 0 red would be 0x10 + 0xFF and is held
// at 0xFF.
TEST(TransitionKernels, AddFadeOutAddsTheFadingSecondPicture) {
  // src 0xFF102030, src2 0x80FF8040: every byte min(255, s + trunc(s2 * (255 - k) / 255)).
  const UniformCase cases[] = {
      {"first: k 0, all of src2", 0, 4, 0xFFFFA070, true},
      {"middle: k = trunc(0.5 * 255) = 127", 2, 4, 0xFF906050, true},
      {"last: k 255, src alone", 4, 4, 0xFF102030, true},
  };
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    for (const UniformCase& c : cases) {
      const std::vector<uint32_t> src(5 * 3, 0xFF102030), src2(5 * 3, 0x80FF8040);
      std::vector<uint32_t> dst(src.size(), kUntouched);
      EXPECT_EQ(set->addFadeOut(src.data(), 5, 3, src2.data(), 5, 3, dst.data(), 5, 3, c.step, c.period), c.result);
      ExpectUniform(dst, c.expected, std::string(set->name) + ": " + c.what);
    }
  }
}

TEST(TransitionKernels, InvertImageComplementsAndEndsAfterOneStep) {
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    const std::vector<uint32_t> src(7 * 2, 0x12345678);
    std::vector<uint32_t> dst(src.size(), kUntouched);
    // False is the result of a completed step here, so only the pixels show that the picture was
    // drawn. Alpha is complemented as well: 0x12 becomes 0xED.
    EXPECT_FALSE(set->invertImage(src.data(), 7, 2, dst.data(), 7, 2, 1, 1));
    ExpectUniform(dst, 0xEDCBA987, set->name);
  }
}

// The modes run opposite to blindWipe: here 1 grows the strips from the left and 0 from the right.
// The second picture's share shrinks with the step. At step 1 of 4, k is 191, so green is 0x20 +
// trunc(128 * 191 / 255) = 0x20 + 95 = 0x7F. The whole strip gets the step's value, including
// columns that earlier steps have already shown.
TEST(TransitionKernels, BlindWipeAddAddsTheSecondPictureOnTheStrips) {
  struct Case {
    const char* what;
    int32_t mode, step;
    uint32_t strip;
    std::string map;  // 'x' the strip pixel, '.' untouched
  } const cases[] = {
      {"from the left, first: k = trunc(3 * 63.75) = 191", 1, 1, 0xFFCF7F5F, "x...x..."},
      {"from the left, middle: k 127", 1, 2, 0xFF8F5F4F, "xx..xx.."},
      {"from the left, last: k 0 gives src", 1, 4, 0xFF102030, "xxxxxxxx"},
      {"from the right, first", 0, 1, 0xFFCF7F5F, "...x...x"},
  };
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    for (const Case& c : cases) {
      const std::vector<uint32_t> src(8, 0xFF102030), src2(8, 0x80FF8040);
      std::vector<uint32_t> dst(8, kUntouched);
      EXPECT_TRUE(set->blindWipeAdd(src.data(), 8, 1, src2.data(), 8, 1, dst.data(), 8, 1, c.step, 4, c.mode));
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(dst[x], c.map[x] == 'x' ? c.strip : kUntouched) << set->name << ": " << c.what << ", x " << x;
      }
    }
  }
}

TEST(TransitionKernels, MosaicFillsWholeBlocksWithOpaqueAverages) {
  // R = x * 10, G = y * 10, B = x * y * 3, alpha 0x40; 5 x 4, so column 4 is left over.
  std::vector<uint32_t> src(5 * 4);
  for (uint32_t y = 0; y < 4; ++y) {
    for (uint32_t x = 0; x < 5; ++x) src[y * 5 + x] = 0x40000000u | (x * 10) << 16 | (y * 10) << 8 | (x * y * 3);
  }
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    std::vector<uint32_t> dst(src.size(), kUntouched);
    EXPECT_TRUE(set->mosaic(src.data(), 5, 4, dst.data(), 5, 4, 1, 4));
    for (size_t i = 0; i < src.size(); ++i) EXPECT_EQ(dst[i], src[i] | 0xFF000000u) << set->name << ": step 1";

    dst.assign(src.size(), kUntouched);
    EXPECT_TRUE(set->mosaic(src.data(), 5, 4, dst.data(), 5, 4, 2, 4));
    // Sums are truncated after division. The lower right block has blue values 12, 18, 18 and 27,
    // so 75 / 4 gives 18 = 0x12. Red and green average 20 and 30 to 25 = 0x19.
    const uint32_t blocks[2][2] = {{0xFF050500, 0xFF190503}, {0xFF051903, 0xFF191912}};
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) EXPECT_EQ(dst[y * 5 + x], blocks[y / 2][x / 2]) << set->name << ": step 2";
      // A block of two columns does not fit in the last one, so the kernel leaves it alone rather
      // than averaging a partial block.
      EXPECT_EQ(dst[y * 5 + 4], kUntouched) << set->name << ": the column left over";
    }

    dst.assign(src.size(), kUntouched);
    EXPECT_TRUE(set->mosaic(src.data(), 5, 4, dst.data(), 5, 4, 4, 4));
    for (int y = 0; y < 4; ++y) {
      // Blue sums to 3 * 6 * 6 = 108 over the block, and 108 / 16 truncates to 6. Red and green
      // are (0 + 10 + 20 + 30) / 4 = 15.
      for (int x = 0; x < 4; ++x) EXPECT_EQ(dst[y * 5 + x], 0xFF0F0F06u) << set->name << ": one block of 16";
    }
  }
}

// Mask kernels over 12 x 2 pictures whose mask bytes run 0, 100, 200, 255 again and again.
struct MaskCase {
  const char* what;
  int32_t step;
  bool result;
  uint32_t expected[4];  // for the mask bytes 0, 100, 200, 255
};

// The alphas differ from each other and from 0, so the result tells a copied source pixel from a
// blended one, whose alpha is 0.
constexpr uint32_t kSrc = 0xFF804020, kSrc2 = 0x40102030;
constexpr uint8_t kLevels[4] = {0, 100, 200, 255};

std::vector<uint8_t> LevelMask(size_t n) {
  std::vector<uint8_t> m(n);
  // The levels repeat every four pixels and the rows are 12 wide, so each level keeps its columns
  // in both rows and i % 4 finds the expected value.
  for (size_t i = 0; i < n; ++i) m[i] = kLevels[i % 4];
  return m;
}

// The weight of src is the mask plus t. From 0 to 255 the pixel is blended as (src * w + src2 *
// (255 - w)) >> 8 with alpha 0; below 0 src2 is copied, and above 255 src is. At t 0 and mask 100,
// red is (128 * 100 + 16 * 155) >> 8 = 59 = 0x3B. Even the end weights lose a little: weight 255
// turns 0x80 into 0x7F, and weight 0 turns 0x10 into 0x0F.
TEST(TransitionKernels, MaskBlendWeighsBySteppedMaskLevels) {
  const MaskCase cases[] = {
      {"first: t -255, only 255 reaches weight 0", 0, true, {kSrc2, kSrc2, kSrc2, 0x000F1F2F}},
      {"middle: t 0, the mask is the weight", 5, true, {0x000F1F2F, 0x003B2C29, 0x00673823, 0x007F3F1F}},
      {"near the end: t 204", 9, true, {0x00693923, kSrc, kSrc, kSrc}},
      {"last: src, and the end", 10, false, {kSrc, kSrc, kSrc, kSrc}},
  };
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    for (const MaskCase& c : cases) {
      const std::vector<uint32_t> src(24, kSrc), src2(24, kSrc2);
      const std::vector<uint8_t> mask = LevelMask(24);
      std::vector<uint32_t> dst(24, kUntouched);
      EXPECT_EQ(set->maskBlend(src.data(), 12, 2, src2.data(), 12, 2, dst.data(), 12, 2, mask.data(), 12, 2, c.step, 10),
                c.result);
      for (size_t i = 0; i < dst.size(); ++i) EXPECT_EQ(dst[i], c.expected[i % 4]) << set->name << ": " << c.what;
    }
  }
}

TEST(TransitionKernels, MaskThresholdShowsTheSourceUpToTheStepsLevel) {
  const MaskCase cases[] = {
      {"first: level 0", 0, true, {kSrc, kUntouched, kUntouched, kUntouched}},
      {"middle: level trunc(0.5 * 255) = 127", 5, true, {kSrc, kSrc, kUntouched, kUntouched}},
      {"near the end: level 229", 9, true, {kSrc, kSrc, kSrc, kUntouched}},
      {"last: all, and the end", 10, false, {kSrc, kSrc, kSrc, kSrc}},
  };
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    for (const MaskCase& c : cases) {
      const std::vector<uint32_t> src(24, kSrc);
      const std::vector<uint8_t> mask = LevelMask(24);
      std::vector<uint32_t> dst(24, kUntouched);
      EXPECT_EQ(set->maskThreshold(src.data(), 12, 2, dst.data(), 12, 2, mask.data(), 12, 2, c.step, 10), c.result);
      for (size_t i = 0; i < dst.size(); ++i) EXPECT_EQ(dst[i], c.expected[i % 4]) << set->name << ": " << c.what;
    }
  }
}

// White over black, so a pixel's channels are (255 * m) >> 8 for its weight m.
uint32_t WhiteOverBlack(uint32_t m) {
  // Weight 255 gives 65025 >> 8 = 254, and alpha stays 0. A full-weight blend is thus 0x00FEFEFE,
  // which the test can tell from a copied source pixel, 0xFFFFFFFF.
  const uint32_t c = (255 * m) >> 8;
  return c << 16 | c << 8 | c;
}

// The mask moves by trunc(step / period * size) and the picture stays in place. Moving right by 2,
// column 2 takes the weight of mask column 0, and the two columns behind it take 255, which
// favours src. With a negative step the direction turns round and the freed columns take 0, which
// leaves src2. Only the full step copies src and returns false.
TEST(TransitionKernels, MaskSlideMovesTheMaskAcrossThePicture) {
  struct Case {
    const char* what;
    int32_t mode, step;
    bool result;
    std::vector<int> weights;  // per column (modes 0, 1) or row (2, 3); -1 src copied
  } const cases[] = {
      {"right, first: the mask itself", 0, 0, true, {0, 32, 64, 96, 128, 160, 192, 224}},
      {"right by trunc(2 / 8 * 8) = 2, 255 behind it", 0, 2, true, {255, 255, 0, 32, 64, 96, 128, 160}},
      {"right, last: src", 0, 8, false, {-1, -1, -1, -1, -1, -1, -1, -1}},
      {"left by 2", 1, 2, true, {64, 96, 128, 160, 192, 224, 255, 255}},
      {"a negative step turns right into left with fill 0", 0, -2, true, {64, 96, 128, 160, 192, 224, 0, 0}},
      {"down by 2", 2, 2, true, {255, 255, 0, 32, 64, 96, 128, 160}},
      {"up by 2", 3, 2, true, {64, 96, 128, 160, 192, 224, 255, 255}},
  };
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    for (const Case& c : cases) {
      const std::vector<uint32_t> src(64, 0xFFFFFFFF), src2(64, 0xFF000000);
      std::vector<uint8_t> mask(64);
      // The ramp of 0, 32 up to 224 runs along the direction of the slide: across for modes 0 and
      // 1, down for 2 and 3.
      for (int i = 0; i < 64; ++i) mask[i] = static_cast<uint8_t>((c.mode <= 1 ? i % 8 : i / 8) * 32);
      std::vector<uint32_t> dst(64, kUntouched);
      EXPECT_EQ(set->maskSlide(src.data(), 8, 8, src2.data(), 8, 8, dst.data(), 8, 8, mask.data(), 8, 8, c.step, 8,
                               c.mode),
                c.result)
          << set->name << ": " << c.what;
      for (int i = 0; i < 64; ++i) {
        const int m = c.weights[c.mode <= 1 ? i % 8 : i / 8];
        EXPECT_EQ(dst[i], m < 0 ? 0xFFFFFFFFu : WhiteOverBlack(static_cast<uint32_t>(m))) << set->name << ": " << c.what;
      }
    }
  }
}

// Two ways to shrink by half. The filtered one averages 2 x 2 boxes and sets alpha to 0xFF, so
// columns 0 and 1 with red 0 and 10 give 5. The nearest one copies whole source pixels, keeping
// their alpha of 0x80. In both, only the 2 x 2 result is written and the rest of the destination
// stays as it was.
TEST(TransitionKernels, ZoomShrinksByBoxAveragesOrNearestPixels) {
  // R = x * 10, G = y * 10 on 4 x 4.
  std::vector<uint32_t> src(16);
  for (uint32_t y = 0; y < 4; ++y) {
    for (uint32_t x = 0; x < 4; ++x) src[y * 4 + x] = 0x80000000u | (x * 10) << 16 | (y * 10) << 8;
  }
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    std::vector<uint32_t> dst(16, kUntouched);
    EXPECT_TRUE(set->zoomImage(src.data(), 4, 4, dst.data(), 4, 4, 0.5, 0, 0, 1));
    const std::vector<uint32_t> boxes = {0xFF050500, 0xFF190500, kUntouched, kUntouched, 0xFF051900, 0xFF191900,
                                         kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched,
                                         kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(dst, boxes) << set->name << ": box averages at the top-left";

    dst.assign(16, kUntouched);
    EXPECT_TRUE(set->zoomImage(src.data(), 4, 4, dst.data(), 4, 4, 0.5, 2, 2, 0));
    // Nearest pixels of the even columns and rows, placed at trunc(2 - 0.5 * 2) = 1.
    EXPECT_EQ(dst[1 * 4 + 1], src[0]) << set->name;
    // Each destination column steps 1 / 0.5 = 2 source columns, so column 2 shows source column 2;
    // src[8] and src[10] below are the same columns of row 2.
    EXPECT_EQ(dst[1 * 4 + 2], src[2]) << set->name;
    EXPECT_EQ(dst[2 * 4 + 1], src[8]) << set->name;
    EXPECT_EQ(dst[2 * 4 + 2], src[10]) << set->name;
    EXPECT_EQ(dst[0], kUntouched) << set->name;
    EXPECT_EQ(dst[15], kUntouched) << set->name;
  }
}

TEST(TransitionKernels, ZoomInRepeatsOrInterpolatesAboutTheCentre) {
  // R = x * 11, G = y * 100 on 4 x 2.
  std::vector<uint32_t> src(8);
  for (uint32_t y = 0; y < 2; ++y) {
    for (uint32_t x = 0; x < 4; ++x) src[y * 4 + x] = 0xFF000000u | (x * 11) << 16 | (y * 100) << 8;
  }
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    std::vector<uint32_t> dst(8, kUntouched);
    EXPECT_TRUE(set->zoomImage(src.data(), 4, 2, dst.data(), 4, 2, 2.0, 0, 0, 0));
    // Source row 1 does not appear: destination rows 0 and 1 both map to row 0, as trunc(1 * 0.5)
    // = 0. A zoom in fills the whole destination, so the later calls need no fresh fill.
    const std::vector<uint32_t> doubled = {src[0], src[0], src[1], src[1], src[0], src[0], src[1], src[1]};
    EXPECT_EQ(dst, doubled) << set->name << ": nearest pixels, each twice";

    EXPECT_TRUE(set->zoomImage(src.data(), 4, 2, dst.data(), 4, 2, 2.0, 0, 0, 1));
    // Row 0 at x * 0.5: R 0, 5.5, 11, 16.5 truncated; row 1 halfway down: G 50. Alpha 0.
    const std::vector<uint32_t> mixed = {0x00000000, 0x00050000, 0x000B0000, 0x00100000,
                                         0x00003200, 0x00053200, 0x000B3200, 0x00103200};
    EXPECT_EQ(dst, mixed) << set->name << ": bilinear";

    EXPECT_TRUE(set->zoomImage(src.data(), 4, 2, dst.data(), 4, 2, 2.0, 3, 1, 0));
    // Origin trunc(3 - 0.5 * 3) = 1 and trunc(1 - 0.5) = 0.
    EXPECT_EQ(dst[0], src[1]) << set->name;
    // Column 3 reads 1 + 3 * 0.5 = 2.5, truncated to source column 2.
    EXPECT_EQ(dst[3], src[2]) << set->name;
  }
}

TEST(TransitionKernels, ZoomMixKeepsItsOrderOfEvaluation) {
  // At (1, 4) of a zoom by 3 the sample is a third of the way across blue 0, 2 over 7, 0:
  // in the defined order the sum is 1.9999999999999998 and truncates to 1, where other
  // groupings of the same terms give 2.
  const std::vector<uint32_t> src = {0, 0, 0, 2, 7, 0, 0, 0, 0, 0};
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    std::vector<uint32_t> dst(10, kUntouched);
    EXPECT_TRUE(set->zoomImage(src.data(), 2, 5, dst.data(), 2, 5, 3.0, 0, 0, 1));
    // The point lies at column 1/3 and row 4/3, so between rows 1 and 2. The exact mix is 2 * 2/9
    // + 7 * 2/9 = 2, right on a whole number, which is why the last bit of the doubles decides the
    // byte.
    EXPECT_EQ(dst[4 * 2 + 1], 1u) << set->name;
  }
}

// A box shifted by a single pixel would mix two blocks and change the average. The result is 800 *
// 0.2 = 160 wide and 600 * 0.2 = 120 high. Its last pixel averages block (159, 119), so the bytes
// are 0x9F, 0x77 and (159 + 119) % 256 = 22 = 0x16. The scale 0.2 has no exact double, so the
// pixels just past that size are checked to be untouched.
TEST(TransitionKernels, ZoomOfAScreenToAFifthAveragesFiveByFiveBlocks) {
  // Every 5 x 5 block holds one value: its block column, row and their sum.
  const int32_t w = 800, h = 600;
  std::vector<uint32_t> src(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t bx = static_cast<uint32_t>(x / 5), by = static_cast<uint32_t>(y / 5);
      src[static_cast<size_t>(y) * w + x] = (bx % 256) << 16 | (by % 256) << 8 | ((bx + by) % 256);
    }
  }
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    std::vector<uint32_t> dst(src.size(), kUntouched);
    EXPECT_TRUE(set->zoomImage(src.data(), w, h, dst.data(), w, h, 0.2, 0, 0, 1));
    EXPECT_EQ(dst[0], 0xFF000000u) << set->name;
    EXPECT_EQ(dst[static_cast<size_t>(119) * w + 159], 0xFF9F7716u) << set->name;
    EXPECT_EQ(dst[static_cast<size_t>(119) * w + 160], kUntouched) << set->name << ": 160 x 120 written";
    EXPECT_EQ(dst[static_cast<size_t>(120) * w], kUntouched) << set->name;
  }
}

// The buffers of a refused call: 16 x 9 pictures, a mask of that size and one a row short.
struct Refusal {
  std::vector<uint32_t> src = std::vector<uint32_t>(16 * 9, 0xFF123456);
  std::vector<uint32_t> src2 = std::vector<uint32_t>(16 * 9, 0xFF654321);
  std::vector<uint32_t> dst = std::vector<uint32_t>(16 * 9, kUntouched);
  std::vector<uint8_t> mask = std::vector<uint8_t>(16 * 9, 7);
  // Really holds only eight rows, so a kernel that went on to read nine would run past the buffer.
  std::vector<uint8_t> shortMask = std::vector<uint8_t>(16 * 8, 7);
  const uint32_t* s() const { return src.data(); }
  const uint32_t* s2() const { return src2.data(); }
  uint32_t* d() { return dst.data(); }
  const uint8_t* m() const { return mask.data(); }
  const uint8_t* sm() const { return shortMask.data(); }
};

// Some kernels also return false when they finish, so the result alone would not prove a refusal;
// the destination has to be unchanged as well. The period of 17 is refused for blind mode 2
// although its strips run down the picture: the limit is the width of 16. Not a number fails every
// ordered comparison, so a plain check for scale <= 0 would let it through.
TEST(TransitionKernels, RefusedArgumentsDrawNothing) {
  using K = const TransitionKernelSet&;
  struct Case {
    const char* what;
    // The lambdas capture nothing, which lets them convert to this pointer; the buffers come in
    // through b.
    bool (*run)(K k, Refusal& b);
  } const cases[] = {
      {"period 0", [](K k, Refusal& b) { return k.fadeToWhite(b.s(), 16, 9, b.d(), 16, 9, 0, 0); }},
      {"step past the period",
       [](K k, Refusal& b) { return k.addFadeOut(b.s(), 16, 9, b.s2(), 16, 9, b.d(), 16, 9, 5, 4); }},
      {"negative step", [](K k, Refusal& b) { return k.invertImage(b.s(), 16, 9, b.d(), 16, 9, -1, 4); }},
      {"destination of another size", [](K k, Refusal& b) { return k.blindWipe(b.s(), 16, 9, b.d(), 16, 8, 1, 4, 0); }},
      {"blind period wider than the picture",
       [](K k, Refusal& b) { return k.blindWipe(b.s(), 16, 9, b.d(), 16, 9, 1, 17, 2); }},
      {"blind mode 4", [](K k, Refusal& b) { return k.blindWipe(b.s(), 16, 9, b.d(), 16, 9, 1, 4, 4); }},
      {"stair period wider than the picture",
       [](K k, Refusal& b) { return k.stairWipeBoth(b.s(), 16, 9, b.d(), 16, 9, 1, 17); }},
      {"blind add without a second picture",
       [](K k, Refusal& b) { return k.blindWipeAdd(b.s(), 16, 9, nullptr, 16, 9, b.d(), 16, 9, 1, 4, 1); }},
      {"interlace step wider than the picture",
       [](K k, Refusal& b) { return k.interlaceSlide(b.s(), 16, 9, b.d(), 16, 9, 17, 20); }},
      {"tiles step wider than the picture",
       [](K k, Refusal& b) { return k.tileReveal(b.s(), 16, 9, b.d(), 16, 9, 17, 20); }},
      {"mosaic step 0", [](K k, Refusal& b) { return k.mosaic(b.s(), 16, 9, b.d(), 16, 9, 0, 4); }},
      {"mask blend without a mask",
       [](K k, Refusal& b) { return k.maskBlend(b.s(), 16, 9, b.s2(), 16, 9, b.d(), 16, 9, nullptr, 16, 9, 1, 4); }},
      {"mask blend with a mask a row short",
       [](K k, Refusal& b) { return k.maskBlend(b.s(), 16, 9, b.s2(), 16, 9, b.d(), 16, 9, b.sm(), 16, 8, 1, 4); }},
      {"mask blend at step 1 of period 0",
       [](K k, Refusal& b) { return k.maskBlend(b.s(), 16, 9, b.s2(), 16, 9, b.d(), 16, 9, b.m(), 16, 9, 1, 0); }},
      {"mask blend step wider than the picture",
       [](K k, Refusal& b) { return k.maskBlend(b.s(), 16, 9, b.s2(), 16, 9, b.d(), 16, 9, b.m(), 16, 9, 17, 20); }},
      {"mask threshold with a mask a row short",
       [](K k, Refusal& b) { return k.maskThreshold(b.s(), 16, 9, b.d(), 16, 9, b.sm(), 16, 8, 1, 4); }},
      {"mask slide at a negative step of period 0",
       [](K k, Refusal& b) { return k.maskSlide(b.s(), 16, 9, b.s2(), 16, 9, b.d(), 16, 9, b.m(), 16, 9, -1, 0, 0); }},
      {"mask slide mode 4",
       [](K k, Refusal& b) { return k.maskSlide(b.s(), 16, 9, b.s2(), 16, 9, b.d(), 16, 9, b.m(), 16, 9, 1, 4, 4); }},
      {"mask slide with a mask a row short",
       [](K k, Refusal& b) { return k.maskSlide(b.s(), 16, 9, b.s2(), 16, 9, b.d(), 16, 9, b.sm(), 16, 8, 1, 4, 0); }},
      {"zoom by 0", [](K k, Refusal& b) { return k.zoomImage(b.s(), 16, 9, b.d(), 16, 9, 0.0, 0, 0, 1); }},
      {"zoom by not a number",
       [](K k, Refusal& b) { return k.zoomImage(b.s(), 16, 9, b.d(), 16, 9, std::nan(""), 0, 0, 0); }},
      {"zoom without a source", [](K k, Refusal& b) { return k.zoomImage(nullptr, 16, 9, b.d(), 16, 9, 2, 0, 0, 0); }},
  };
  for (const TransitionKernelSet* set : AllTransitionSets()) {
    for (const Case& c : cases) {
      // New buffers for each call, so a kernel that does draw cannot disturb the cases after it.
      Refusal b;
      EXPECT_FALSE(c.run(*set, b)) << set->name << ": " << c.what;
      ExpectUniform(b.dst, kUntouched, std::string(set->name) + ": " + c.what);
    }
  }
}

}  // namespace
