#pragma once
// The box averages of the mosaic and of the shrinking zoom for boxes of at most 256
// pixels: the per-column sums of a band of rows in 16-bit lanes (255 * 256 fits), then
// for several boxes at once the sums of their columns, divided by the box's pixel count
// with a 16-bit product (graphics/TransitionDivide16.h). Included only by the
// per-instruction-set kernel files (V: their lane operations); internal linkage.
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/TransitionDivide16.h"

namespace {

// Boxes up to this many pixels go through the 16-bit sums.
constexpr uint32_t kMostBoxPixels16 = 256;

template <class V>
struct FastBoxes {
  using R = typename V::Reg;
  static constexpr size_t kN = V::kPixels;

  // sums[4 x + c] = channel c (B, G, R, A) of column x added over `rows` rows from `top`
  // (rows <= 257), for the columns [from, to).
  static void ColumnSums(const uint32_t* top, size_t pitch, size_t rows, size_t from, size_t to, uint16_t* sums) {
    size_t x = from;
    for (; x + kN <= to; x += kN) {
      R lo = V::Zero(), hi = V::Zero();
      const uint32_t* p = top + x;
      for (size_t y = 0; y < rows; ++y, p += pitch) {
        const R v = V::InOrderHalves(V::Load(p));
        lo = V::Add16(lo, V::Lo16(v));
        hi = V::Add16(hi, V::Hi16(v));
      }
      V::Store(reinterpret_cast<uint32_t*>(sums + 4 * x), lo);
      V::Store(reinterpret_cast<uint32_t*>(sums + 4 * (x + kN / 2)), hi);
    }
    for (; x < to; ++x) {
      uint32_t s[4] = {};
      const uint32_t* p = top + x;
      for (size_t y = 0; y < rows; ++y, p += pitch) {
        for (int c = 0; c < 4; ++c) s[c] += (*p >> (8 * c)) & 0xFF;
      }
      for (int c = 0; c < 4; ++c) sums[4 * x + c] = static_cast<uint16_t>(s[c]);
    }
  }

  // out[i] = the opaque average of the 2 x 2 box at columns 2 i and 2 i + 1 of rows r0
  // and r1, for i < n: kPixels / 2 boxes a register, divided by 4 with a shift.
  static void TwoByTwo(const uint32_t* r0, const uint32_t* r1, size_t n, uint32_t* out) {
    size_t i = 0;
    const R alpha = V::Set32(0xFF000000u);
    for (; i + kN / 2 <= n; i += kN / 2) {
      const R a = V::Load(r0 + 2 * i), b = V::Load(r1 + 2 * i);
      // Per 128-bit half: the two rows added, pixels 0 and 1 in lo, 2 and 3 in hi.
      const R lo = V::Add16(V::Lo16(a), V::Lo16(b)), hi = V::Add16(V::Hi16(a), V::Hi16(b));
      const R sums = V::Add16(V::UnpackLo64(lo, hi), V::UnpackHi64(lo, hi));
      const R q = V::Shr16By2(sums);
      V::StoreLowHalves(out + i, V::Or(V::Pack16(q, q), alpha));
    }
    for (; i < n; ++i) {
      uint32_t p = 0xFF000000u;
      for (int c = 0; c < 24; c += 8) {
        const uint32_t s = ((r0[2 * i] >> c) & 0xFF) + ((r0[2 * i + 1] >> c) & 0xFF) + ((r1[2 * i] >> c) & 0xFF) +
                           ((r1[2 * i + 1] >> c) & 0xFF);
        p |= (s >> 2) << c;
      }
      out[i] = p;
    }
  }

  // The four sums of a box: `count` columns of sums from `at`, in the low 64 bits.
  static __m128i BoxSum(const uint16_t* at, int32_t count) {
    __m128i pairs = _mm_setzero_si128();
    int32_t j = 0;
    for (; j + 2 <= count; j += 2)
      pairs = _mm_add_epi16(pairs, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 4 * j)));
    if (j < count) pairs = _mm_add_epi16(pairs, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + 4 * j)));
    return _mm_add_epi16(pairs, _mm_srli_si128(pairs, 8));
  }

  // Two boxes' sums, the first in the low half: the column pairs of each added up, then
  // the two halves of each folded together.
  static __m128i TwoBoxSums(const uint16_t* a, const uint16_t* b, int32_t count) {
    __m128i pa = _mm_setzero_si128(), pb = _mm_setzero_si128();
    int32_t j = 0;
    for (; j + 2 <= count; j += 2) {
      pa = _mm_add_epi16(pa, _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 4 * j)));
      pb = _mm_add_epi16(pb, _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 4 * j)));
    }
    if (j < count) {
      pa = _mm_add_epi16(pa, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + 4 * j)));
      pb = _mm_add_epi16(pb, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + 4 * j)));
    }
    return _mm_add_epi16(_mm_unpacklo_epi64(pa, pb), _mm_unpackhi_epi64(pa, pb));
  }

  // The 16-bit lanes divided as ApplyDivide16 does; n = 1 leaves them as they are.
  static __m128i Divided(__m128i sums, const Divide16& d) {
    if (d.multiplier == 0) return sums;
    const __m128i t = _mm_mulhi_epu16(sums, _mm_set1_epi16(static_cast<short>(d.multiplier)));
    const __m128i shift = _mm_cvtsi32_si128(d.shift);
    if (!d.longForm) return _mm_srl_epi16(t, shift);
    return _mm_srl_epi16(_mm_add_epi16(t, _mm_srli_epi16(_mm_sub_epi16(sums, t), 1)), shift);
  }

  // Averages of bytes are bytes: packed as they are, alpha made opaque.
  static __m128i Opaque(__m128i averages) {
    return _mm_or_si128(_mm_packus_epi16(averages, averages), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  }

  // out[i] = the opaque average of the box of `count` columns from column starts[i]
  // (box pixel count n = count * rows: d divides by n, which is at least 2 or is 1).
  static void Averages(const uint16_t* sums, const int32_t* starts, size_t n, int32_t count, const Divide16& d,
                       uint32_t* out) {
    size_t i = 0;
    for (; i + 2 <= n; i += 2) {
      const __m128i s = TwoBoxSums(sums + 4 * starts[i], sums + 4 * starts[i + 1], count);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), Opaque(Divided(s, d)));
    }
    if (i < n)
      out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(Opaque(Divided(BoxSum(sums + 4 * starts[i], count), d))));
  }

  // The same for boxes side by side, each `count` columns from column 0.
  static void RowOfBoxes(const uint16_t* sums, size_t n, int32_t count, const Divide16& d, uint32_t* out) {
    size_t i = 0;
    const size_t stride = 4 * static_cast<size_t>(count);
    for (; i + 2 <= n; i += 2) {
      const __m128i s = TwoBoxSums(sums + stride * i, sums + stride * (i + 1), count);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), Opaque(Divided(s, d)));
    }
    if (i < n) out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(Opaque(Divided(BoxSum(sums + stride * i, count), d))));
  }
};

}  // namespace
