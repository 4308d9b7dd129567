#pragma once
// The fast mosaic and mask kinds. Included only by the per-instruction-set kernel files;
// internal linkage.
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/TransitionArgs.h"
#include "graphics/TransitionFastBoxes.h"
#include "graphics/TransitionKernels.h"

namespace {

// floor(sum / n) by a multiply for the divisors of small blocks: with M = floor(2^32 / n)
// + 1 the product is exact while sum * (M * n - 2^32) < 2^32, which holds for every sum
// up to 255 * n when 255 * n * n < 2^32. M fits 32 bits for n from 2 on; n = 1 divides
// nothing.
struct BlockDivider {
  explicit BlockDivider(uint64_t n)
      : n_(n), byMultiply_(n >= 2 && 255 * n * n < (uint64_t{1} << 32)), m_(byMultiply_ ? (uint64_t{1} << 32) / n + 1 : 0) {}
  uint32_t operator()(uint64_t sum) const {
    return static_cast<uint32_t>(byMultiply_ ? (sum * m_) >> 32 : sum / n_);
  }
  // The four 32-bit lanes divided at once, when the multiply serves (else null).
  bool Lanes(__m128i sum, __m128i& out) const {
    if (n_ == 1) {
      out = sum;
      return true;
    }
    if (!byMultiply_) return false;
    const __m128i m = _mm_set1_epi32(static_cast<int>(m_));
    const __m128i even = _mm_srli_epi64(_mm_mul_epu32(sum, m), 32);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(sum, 32), m);
    out = _mm_or_si128(even, _mm_and_si128(odd, _mm_set_epi32(-1, 0, -1, 0)));
    return true;
  }

 private:
  uint64_t n_;
  bool byMultiply_;
  uint64_t m_;
};

// The B, G, R sums of `count` columns of 32-bit sums from `sums`, in the first three
// 32-bit lanes.
inline __m128i AddColumns(const uint32_t* sums, int64_t count) {
  __m128i acc = _mm_setzero_si128();
  for (int64_t x = 0; x < count; ++x) {
    acc = _mm_add_epi32(acc, _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 4 * x)));
  }
  return acc;
}

// The opaque pixel of the sums' averages.
inline uint32_t Average(__m128i sum, const BlockDivider& divide) {
  __m128i q;
  if (divide.Lanes(sum, q)) {
    // Averages of bytes are bytes: the packs keep them as they are.
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q, q), q);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(bytes)) | 0xFF000000u;
  }
  uint32_t t[4];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), sum);
  return 0xFF000000u | divide(t[2]) << 16 | divide(t[1]) << 8 | divide(t[0]);
}

template <class Rows, class V>
struct FastMasks {
  // One row of blocks of `step` columns: each block's average into `fill`, step times.
  static void FillBlocks(const uint32_t* sums, int64_t blocks, int64_t step, const BlockDivider& divide,
                         uint32_t* fill) {
    for (int64_t bx = 0; bx < blocks; ++bx) {
      const uint32_t p = Average(AddColumns(sums + bx * step * 4, step), divide);
      for (int64_t k = 0; k < step; ++k) fill[bx * step + k] = p;
    }
  }

  // Each block's pixel over the step x step pixels of its block in `step` rows from `to`.
  static void SpreadBlocks(const uint32_t* blocks, size_t count, int32_t step, uint32_t* to, size_t pitch,
                           std::vector<uint32_t>& row) {
    const size_t s = static_cast<size_t>(step);
    if (step == 2) {
      // Each pixel twice, four blocks at a time, straight into both rows.
      size_t i = 0;
      for (; i + 4 <= count; i += 4) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + i));
        const __m128i lo = _mm_unpacklo_epi32(b, b), hi = _mm_unpackhi_epi32(b, b);
        for (size_t r = 0; r < 2; ++r) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(to + r * pitch + 2 * i), lo);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(to + r * pitch + 2 * i + 4), hi);
        }
      }
      for (; i < count; ++i) {
        for (size_t r = 0; r < 2; ++r) to[r * pitch + 2 * i] = to[r * pitch + 2 * i + 1] = blocks[i];
      }
      return;
    }
    row.resize(count * s);
    for (size_t i = 0; i < count; ++i) std::fill_n(row.begin() + static_cast<ptrdiff_t>(i * s), s, blocks[i]);
    for (size_t r = 0; r < s; ++r) std::copy(row.begin(), row.end(), to + r * pitch);
  }

  static bool Mosaic(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                     int32_t period) {
    if (!transition_args::MosaicArgs(src, w, h, dst, dw, dh, step, period)) return false;
    const int64_t blocksX = w / step;
    const uint64_t pixels = static_cast<uint64_t>(step) * static_cast<uint64_t>(step);
    if (pixels <= kMostBoxPixels16) {
      // Blocks of up to 16 x 16: sums in 16-bit lanes, several blocks at a time.
      const Divide16 divide = MakeDivide16(static_cast<uint32_t>(pixels));
      const size_t used = static_cast<size_t>(blocksX * step);
      std::vector<uint16_t> sums(used * 4);
      std::vector<uint32_t> blocks(static_cast<size_t>(blocksX)), row;
      for (int64_t by = 0; by < h / step; ++by) {
        const size_t at = static_cast<size_t>(by * step) * static_cast<size_t>(w);
        if (step == 2) {
          FastBoxes<V>::TwoByTwo(src + at, src + at + static_cast<size_t>(w), blocks.size(), blocks.data());
        } else {
          FastBoxes<V>::ColumnSums(src + at, static_cast<size_t>(w), static_cast<size_t>(step), 0, used, sums.data());
          FastBoxes<V>::RowOfBoxes(sums.data(), blocks.size(), step, divide, blocks.data());
        }
        SpreadBlocks(blocks.data(), blocks.size(), step, dst + at, static_cast<size_t>(w), row);
      }
      return true;
    }
    const BlockDivider divide(pixels);
    std::vector<uint32_t> sums(static_cast<size_t>(w) * 4);
    std::vector<uint32_t> fill(static_cast<size_t>(blocksX * step));
    for (int64_t by = 0; by < h / step; ++by) {
      Rows::SumColumns(src + static_cast<size_t>(by * step) * w, static_cast<size_t>(w), static_cast<size_t>(step),
                       sums.data());
      FillBlocks(sums.data(), blocksX, step, divide, fill.data());
      for (int64_t y = by * step; y < (by + 1) * step; ++y) {
        std::copy(fill.begin(), fill.end(), dst + static_cast<size_t>(y) * w);
      }
    }
    return true;
  }

  static bool MaskBlend(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                        uint32_t* dst, int32_t dw, int32_t dh, const uint8_t* mask, int32_t mw, int32_t mh,
                        int32_t step, int32_t period) {
    if (!transition_args::MaskArgs(src, w, h, dst, dw, dh, mask, mw, mh, step, period) ||
        !transition_args::SameImages(src, w, h, src2, w2, h2)) {
      return false;
    }
    if (period <= step) {
      transition_args::CopyAll(src, dst, w, h);
      return false;
    }
    Rows::MaskBlend(dst, src, src2, mask, transition_args::PixelCount(w, h),
                    transition_args::MaskBlendShift(step, period));
    return true;
  }

  static bool MaskThreshold(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                            const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period) {
    if (!transition_args::MaskArgs(src, w, h, dst, dw, dh, mask, mw, mh, step, period)) return false;
    if (period <= step) {
      transition_args::CopyAll(src, dst, w, h);
      return false;
    }
    Rows::MaskThreshold(dst, src, mask, transition_args::PixelCount(w, h), transition_args::StepLevel(step, period));
    return true;
  }

  static bool MaskSlide(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                        uint32_t* dst, int32_t dw, int32_t dh, const uint8_t* mask, int32_t mw, int32_t mh,
                        int32_t step, int32_t period, int32_t mode) {
    if (!transition_args::MaskSlideArgs(src, w, h, src2, w2, h2, dst, dw, dh, mask, mw, mh, step, period)) {
      return false;
    }
    if (step == period) {
      transition_args::CopyAll(src, dst, w, h);
      return false;
    }
    if (period == 0 || mode < 0 || mode > 3) return false;
    const transition_args::SlideGeometry g = transition_args::MaskSlideGeometry(step, period, mode, w, h);
    const size_t uw = static_cast<size_t>(w);
    for (int64_t y = 0; y < h; ++y) {
      const size_t at = static_cast<size_t>(y) * uw;
      const uint32_t* s = src + at;
      const uint32_t* s2 = src2 + at;
      uint32_t* d = dst + at;
      const size_t offset = static_cast<size_t>(g.offset);
      if (g.mode == 0) {
        // The fill left of the moved mask, then the mask from its first column.
        Rows::ConstantWeighed(d, s, s2, offset, g.fill);
        Rows::MaskWeighed(d + offset, s + offset, s2 + offset, mask + at, uw - offset);
      } else if (g.mode == 1) {
        Rows::MaskWeighed(d, s, s2, mask + at + offset, uw - offset);
        Rows::ConstantWeighed(d + uw - offset, s + uw - offset, s2 + uw - offset, offset, g.fill);
      } else {
        const int64_t from = g.mode == 2 ? y - g.offset : y + g.offset;
        if (from >= 0 && from < h) {
          Rows::MaskWeighed(d, s, s2, mask + static_cast<size_t>(from) * uw, uw);
        } else {
          Rows::ConstantWeighed(d, s, s2, uw, g.fill);
        }
      }
    }
    return true;
  }

  static void Fill(TransitionKernelSet& set) {
    set.mosaic = Mosaic;
    set.maskBlend = MaskBlend;
    set.maskThreshold = MaskThreshold;
    set.maskSlide = MaskSlide;
  }
};

}  // namespace
