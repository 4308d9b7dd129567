// Per-pixel blend arithmetic: hand-computed pixels for every mode, and the vector
// kernels against the plain reference byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "graphics/BlendKernels.h"

namespace {

// The field mode is the index into a set's rows, and dst is the pixel before the blend, which
// happens in place.
struct PixelCase {
  const char* what;
  int mode;
  uint32_t src, dst;
  uint8_t opacity;
  uint32_t expected;
};

// Products are divided by 256 and rounded down. White at 128 over black gives 255 * 128 / 256 =
// 127 (0x7F), and -255 * 254 / 256 floors to -254, leaving 1 where truncation would leave 2. In
// the mode 1 carry case blue is 254 + 255 = 509: it saturates at 255 and its carry makes green 1.
// In mode 4, 128 * 254 / 256 = 127 loses its low bit and becomes 0x7E. In mode 5, 200 - 99 = 101
// (0x65).
const PixelCase kPixelCases[] = {
    {"white at 128 over black", 0, 0x80FFFFFF, 0xFF000000, 0, 0xFE7F7F7F},
    {"negative product floors", 0, 0xFE000000, 0xFFFFFFFF, 0, 0xFE010101},
    {"opaque source copies", 0, 0xFF123456, 0x80654321, 0, 0xFF123456},
    {"transparent source keeps", 0, 0x00FFFFFF, 0x12345678, 0, 0x12345678},
    {"mode 3 opaque at 255 blends", 3, 0xFFFFFFFF, 0xFF000000, 255, 0xFFFEFEFE},
    {"mode 3 weight 0 lowers alpha", 3, 0xFFFFFFFF, 0xFF102030, 0, 0xFE102030},
    {"mode 3 transparent source keeps", 3, 0x00FFFFFF, 0x12345678, 255, 0x12345678},
    {"mode 3 partial weight", 3, 0x80FFFFFF, 0xFF000000, 128, 0xFE3F3F3F},
    {"mode 1 carry blue into green", 1, 0xFF0101FF, 0xFF0000FF, 0, 0xFF0001FF},
    {"mode 1 red carry sets alpha bit", 1, 0x80FF0000, 0x00C80000, 0, 0x81FF0000},
    {"mode 1 transparent keeps", 1, 0x00FFFFFF, 0x12345679, 0, 0x12345679},
    {"mode 4 opaque at 255 weighs 254", 4, 0xFF000080, 0xFF000000, 255, 0xFE00007E},
    {"mode 4 weight 0 drops low bits", 4, 0xFF000000, 0xFF112233, 0, 0xFE102232},
    {"mode 2 exact", 2, 0xFF0B0A00, 0x400A0B05, 0, 0xFF000105},
    {"mode 2 partial", 2, 0x80FF0000, 0xFF640000, 0, 0xFE000000},
    {"mode 5 opaque at 255 weighs 254", 5, 0xFF000064, 0xFF0000C8, 255, 0xFE000065},
    {"mode 5 weight 0 lowers alpha only", 5, 0xFFFFFFFF, 0xFF112233, 0, 0xFE112233},
};

// A null pointer means that the set is not available here and is left out. FastBlendKernels
// returns a reference and is added in every case, so the list is never empty. The scalar reference
// is not included; tests that want it add it themselves.
std::vector<const BlendKernelSet*> FastSets() {
  std::vector<const BlendKernelSet*> sets;
  if (const BlendKernelSet* k = Sse2BlendKernels()) sets.push_back(k);
  if (const BlendKernelSet* k = Avx2BlendKernels()) sets.push_back(k);
  sets.push_back(&FastBlendKernels());
  return sets;
}

TEST(BlendKernels, HandComputedPixelsInEverySet) {
  std::vector<const BlendKernelSet*> sets = FastSets();
  // The expected values come from hand arithmetic and not from the reference, so the reference has
  // to pass them too. The comparisons further down rest on that.
  sets.push_back(&ScalarBlendKernels());
  for (const BlendKernelSet* set : sets) {
    for (const PixelCase& c : kPixelCases) {
      // The pixel sits inside a row so the vector body, not only the tail, is exercised.
      std::vector<uint32_t> dst(19, c.dst), src(19, c.src);
      // 19 pixels are two groups of eight or four groups of four, with three left over in both
      // cases.
      set->rows[c.mode](dst.data(), src.data(), dst.size(), c.opacity);
      for (uint32_t p : dst) EXPECT_EQ(p, c.expected) << set->name << ": " << c.what;
    }
  }
}

// The colour's alpha weighs the colour, and 255 minus it weighs the pixel, with the sum divided by
// 256. Red 255 at 128 over 0 gives 127 (0x7F). A colour of alpha 0 leaves 128 * 255 / 256 = 127,
// one less than before. The pixel's own alpha is kept.
TEST(BlendKernels, TintHandComputed) {
  struct TintCase {
    uint32_t pixel, colour, expected;
  } const cases[] = {
      {0xFF000000, 0x80FF0000, 0xFF7F0000},
      {0x40808080, 0x00FFFFFF, 0x407F7F7F},  // alpha 0 colour still darkens
      {0x00808080, 0xFFFFFFFF, 0x00808080},  // transparent pixels are left alone
  };
  std::vector<const BlendKernelSet*> sets = FastSets();
  sets.push_back(&ScalarBlendKernels());
  for (const BlendKernelSet* set : sets) {
    for (const TintCase& c : cases) {
      // 13 = 8 + 4 + 1, so a row has a full group of eight, a group of four and a single pixel.
      std::vector<uint32_t> row(13, c.pixel);
      set->tint(row.data(), row.size(), c.colour);
      for (uint32_t p : row) EXPECT_EQ(p, c.expected) << set->name;
    }
  }
}

// Alpha values mostly at the fast-path edges, the rest anywhere.
uint32_t RandomPixel(std::mt19937& rng) {
  const uint32_t colour = rng() & 0x00FFFFFF;
  static const uint32_t kAlphas[] = {0, 255, 1, 254, 128};
  // Five of the eight picks take a fixed alpha from the table, and the other three draw a random
  // one.
  const uint32_t pick = rng() % 8;
  const uint32_t alpha = pick < 5 ? kAlphas[pick] : rng() & 0xFF;
  return alpha << 24 | colour;
}

TEST(BlendKernels, FastMatchesReferenceOnRandomRows) {
  // The fixed seed makes every run draw the same rows, so a reported mismatch can be reproduced.
  std::mt19937 rng(12345);
  const BlendKernelSet& ref = ScalarBlendKernels();
  const uint8_t opacities[] = {0, 1, 127, 128, 254, 255};
  for (const BlendKernelSet* set : FastSets()) {
    for (int mode = 0; mode < BLEND_MODE_COUNT; ++mode) {
      for (int trial = 0; trial < 300; ++trial) {
        const size_t n = rng() % 70;  // every remainder of 4 and 8, and empty rows
        // Runs of equal alpha so that whole registers take the skip and copy paths.
        std::vector<uint32_t> src(n), dst(n);
        for (size_t i = 0; i < n; ++i) {
          // In every third trial a pixel after the first takes its neighbour's alpha three times
          // out of four, with a new colour. The check i > 0 must come before src[i - 1] is read.
          src[i] = (trial % 3 == 0 && i > 0 && rng() % 4) ? (src[i - 1] & 0xFF000000) | (rng() & 0xFFFFFF)
                                                         : RandomPixel(rng);
          dst[i] = RandomPixel(rng);
        }
        // Six of every seven trials use the listed opacities in turn, and the seventh draws one at
        // random.
        const uint8_t o = trial % 7 < 6 ? opacities[trial % 7] : static_cast<uint8_t>(rng());
        // Blending overwrites its destination, so both kernels need their own copy of the same
        // starting row.
        std::vector<uint32_t> expected = dst, got = dst;
        ref.rows[mode](expected.data(), src.data(), n, o);
        set->rows[mode](got.data(), src.data(), n, o);
        ASSERT_EQ(got, expected) << set->name << " mode " << mode << " n " << n << " o " << int(o);
      }
    }
  }
}

TEST(BlendKernels, CrossFadeRowIsTheTwoBlendsOneAfterTheOther) {
  std::mt19937 rng(2108);
  const BlendKernelSet& ref = ScalarBlendKernels();
  std::vector<const BlendKernelSet*> sets = FastSets();
  // The reference's own crossFade is checked here against its two separate blends. The next test
  // takes that crossFade as its expected result.
  sets.push_back(&ref);
  for (const BlendKernelSet* set : sets) {
    for (int trial = 0; trial < 300; ++trial) {
      const size_t n = rng() % 70;
      std::vector<uint32_t> old(n), next(n), dst(n);
      for (size_t i = 0; i < n; ++i) {
        // Screens are mostly opaque; some runs of every kind of alpha.
        old[i] = trial % 2 ? 0xFF000000u | (rng() & 0xFFFFFF) : RandomPixel(rng);
        next[i] = trial % 3 ? 0xFF000000u | (rng() & 0xFFFFFF) : RandomPixel(rng);
        dst[i] = RandomPixel(rng);
      }
      const uint8_t o = static_cast<uint8_t>(rng());
      std::vector<uint32_t> expected = dst, got = dst;
      // The order matters: the new screen is blended over the result of the old one, not over the
      // original destination.
      ref.rows[BLEND_ALPHA](expected.data(), old.data(), n, 0);
      ref.rows[BLEND_ALPHA_OPACITY](expected.data(), next.data(), n, o);
      set->crossFade(got.data(), old.data(), next.data(), n, o);
      ASSERT_EQ(got, expected) << set->name << " n " << n << " o " << int(o);
    }
  }
}

// Opaque screens take a path of their own: every opacity on opaque rows of every length
// up to 70, and rows where one pixel anywhere (of old or new) is not opaque, so that the
// row leaves that path at each place.
TEST(BlendKernels, CrossFadeOfOpaqueRowsAndOfRowsWithOneHole) {
  std::mt19937 rng(4107);
  const BlendKernelSet& ref = ScalarBlendKernels();
  for (const BlendKernelSet* set : FastSets()) {
    for (size_t n = 0; n <= 70; ++n) {
      // A hole of -1 stands for a row with no hole, and it is the only pass when n is 0.
      for (int hole = -1; hole < static_cast<int>(n); ++hole) {
        std::vector<uint32_t> old(n), next(n), dst(n);
        for (size_t i = 0; i < n; ++i) {
          old[i] = 0xFF000000u | (rng() & 0xFFFFFF);
          next[i] = 0xFF000000u | (rng() & 0xFFFFFF);
          dst[i] = rng();
        }
        // Odd positions put the hole in the old row and even ones in the new row. The mask clears
        // between one and eight of the top bits, so the alpha falls from 255 to 127, 63 and so on
        // down to 0, while the 24 colour bits stay as they are.
        if (hole >= 0) (hole % 2 ? old : next)[static_cast<size_t>(hole)] &= 0x7FFFFFFFu >> (rng() % 8);
        const std::vector<int> every = {0, 1, 2, 127, 128, 129, 200, 253, 254, 255};
        // Rows without a hole go through the whole list of opacities. A row with a hole takes one
        // random opacity, which keeps the number of combinations of length and place manageable.
        const std::vector<int> opacities = hole < 0 ? every : std::vector<int>{int(rng() & 0xFF)};
        for (int o : opacities) {
          std::vector<uint32_t> expected = dst, got = dst;
          ref.crossFade(expected.data(), old.data(), next.data(), n, static_cast<uint8_t>(o));
          set->crossFade(got.data(), old.data(), next.data(), n, static_cast<uint8_t>(o));
          ASSERT_EQ(got, expected) << set->name << " n " << n << " hole " << hole << " o " << o;
        }
      }
    }
  }
}

// Every source alpha against a spread of channel values, destination alphas and
// opacities: the whole weight range passes through the vector code.
TEST(BlendKernels, FastMatchesReferenceOverEveryAlpha) {
  const BlendKernelSet& ref = ScalarBlendKernels();
  const uint32_t channels[] = {0, 1, 2, 127, 128, 129, 253, 254, 255};
  std::vector<uint32_t> src, dst;
  for (uint32_t sA = 0; sA < 256; ++sA) {
    for (uint32_t sc : channels) {
      for (uint32_t dc : channels) {
        // Source and destination use the two channel values in different places, so a kernel that
        // mixes up channels gives a different result. The destination alpha comes from dc * 7
        // modulo 256: 127 gives 889, which becomes 121.
        src.push_back(sA << 24 | sc << 16 | dc << 8 | sc);
        dst.push_back(((dc * 7) & 0xFF) << 24 | dc << 16 | sc << 8 | (255 - dc));
      }
    }
  }
  for (const BlendKernelSet* set : FastSets()) {
    for (int mode = 0; mode < BLEND_MODE_COUNT; ++mode) {
      for (int o : {0, 1, 77, 128, 200, 254, 255}) {
        std::vector<uint32_t> expected = dst, got = dst;
        // The row has 256 * 9 * 9 = 20736 pixels, a multiple of eight, so groups of eight leave no
        // remainder. Leftover pixels are covered by the random rows of varying length.
        ref.rows[mode](expected.data(), src.data(), src.size(), static_cast<uint8_t>(o));
        set->rows[mode](got.data(), src.data(), src.size(), static_cast<uint8_t>(o));
        ASSERT_EQ(got, expected) << set->name << " mode " << mode << " o " << o;
      }
    }
  }
}

TEST(BlendKernels, FastTintMatchesReference) {
  std::mt19937 rng(777);
  for (const BlendKernelSet* set : FastSets()) {
    for (int trial = 0; trial < 400; ++trial) {
      // Lengths run from 0 to 40, so empty rows and rows shorter than one vector register occur as
      // well.
      const size_t n = rng() % 41;
      std::vector<uint32_t> row(n);
      for (uint32_t& p : row) p = RandomPixel(rng);
      const uint32_t colour = RandomPixel(rng);
      // The copy must be taken before either call, because tint changes the row in place.
      std::vector<uint32_t> expected = row;
      ScalarBlendKernels().tint(expected.data(), n, colour);
      set->tint(row.data(), n, colour);
      ASSERT_EQ(row, expected) << set->name << " n " << n;
    }
  }
}

}  // namespace
