#pragma once
// The per-row arithmetic of the transition kernels on vector registers, written once over
// the lane operations V of graphics/BlendKernelsLanes.h. Included only by the
// per-instruction-set kernel files; everything has internal linkage.
//
// Exactness:
//  - floor(x / 255) for x <= 65,025 is (x * 0x8081) >> 23, i.e. the high half of the
//    16-bit product shifted by 7 more;
//  - the mask blends (s * a + s2 * (255 - a)) and (s * m + s2 * (256 - m)) stay below
//    65,536, so they fit unsigned 16-bit lanes;
//  - the last few pixels of a row go through the same register code on a padded copy.
#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

template <class V>
struct TransitionRows {
  using R = typename V::Reg;
  static constexpr size_t kN = V::kPixels;

  // The registers of one place of a row: the destination, the two pictures, a mask
  // byte (or column word) in each 32-bit lane. What the row has not got reads as zero.
  struct Lanes {
    R d, a, b, m;
  };

  // dst := op(lanes) over n pixels: whole registers, then the rest on padded copies.
  // m is a mask of bytes, w one of 32-bit words; either or both may be null, as may b.
  template <class Op>
  static void Each(uint32_t* dst, const uint32_t* a, const uint32_t* b, const uint8_t* m, const uint32_t* w, size_t n,
                   Op op) {
    size_t i = 0;
    for (; i + kN <= n; i += kN) {
      const Lanes l{V::Load(dst + i), V::Load(a + i), b ? V::Load(b + i) : V::Zero(),
                    m ? V::Bytes32(m + i) : (w ? V::Load(w + i) : V::Zero())};
      V::Store(dst + i, op(l));
    }
    if (i == n) return;
    uint32_t pd[kN] = {}, pa[kN] = {}, pb[kN] = {}, pw[kN] = {};
    uint8_t pm[kN] = {};
    const size_t rest = n - i;
    std::memcpy(pd, dst + i, rest * 4);
    std::memcpy(pa, a + i, rest * 4);
    if (b) std::memcpy(pb, b + i, rest * 4);
    if (m) std::memcpy(pm, m + i, rest);
    if (w) std::memcpy(pw, w + i, rest * 4);
    const Lanes l{V::Load(pd), V::Load(pa), V::Load(pb), m ? V::Bytes32(pm) : V::Load(pw)};
    V::Store(pd, op(l));
    std::memcpy(dst + i, pd, rest * 4);
  }

  // floor(x / 255) in every 16-bit lane, for x <= 65,025.
  static R Div255(R x) { return V::Shr16By7(V::MulHi16(x, V::Set16(0x8081))); }

  // Every byte floor(s2 * k / 255), for k in 16-bit lanes.
  static R Terms(R s2, R k) { return V::Pack16(Div255(V::Mul16(V::Lo16(s2), k)), Div255(V::Mul16(V::Hi16(s2), k))); }

  // Every byte: min(255, s + k).
  static void AddConstant(uint32_t* dst, const uint32_t* src, size_t n, uint32_t k) {
    const R kk = V::Set8(static_cast<uint8_t>(k));
    Each(dst, src, nullptr, nullptr, nullptr, n, [&](const Lanes& l) { return V::AddSatU8(l.a, kk); });
  }

  // Every byte: min(255, s + floor(s2 * k / 255)).
  static void AddScaled(uint32_t* dst, const uint32_t* src, const uint32_t* src2, size_t n, uint32_t k) {
    const R kk = V::Set16(static_cast<int>(k));
    Each(dst, src, src2, nullptr, nullptr, n, [&](const Lanes& l) { return V::AddSatU8(l.a, Terms(l.b, kk)); });
  }

  // The same only where the column's word in `where` is all ones; the rest is kept.
  static void AddScaledWhere(uint32_t* dst, const uint32_t* src, const uint32_t* src2, const uint32_t* where, size_t n,
                             uint32_t k) {
    const R kk = V::Set16(static_cast<int>(k));
    Each(dst, src, src2, nullptr, where, n,
         [&](const Lanes& l) { return V::Select(l.m, V::AddSatU8(l.a, Terms(l.b, kk)), l.d); });
  }

  static void Invert(uint32_t* dst, const uint32_t* src, size_t n) {
    const R ones = V::Set32(0xFFFFFFFFu);
    Each(dst, src, nullptr, nullptr, nullptr, n, [&](const Lanes& l) { return V::Xor(l.a, ones); });
  }

  // Each colour channel (s * k + s2 * (total - k)) >> 8 with k per pixel in a 32-bit
  // lane (below 256), the alpha byte 0.
  static R Weighed(R s, R s2, R k, int total) {
    R kLo, kHi;
    V::Spread32To16(k, kLo, kHi);
    const R t = V::Set16(total);
    const R lo = V::Shr16(V::Add16(V::Mul16(V::Lo16(s), kLo), V::Mul16(V::Lo16(s2), V::Sub16(t, kLo))));
    const R hi = V::Shr16(V::Add16(V::Mul16(V::Hi16(s), kHi), V::Mul16(V::Hi16(s2), V::Sub16(t, kHi))));
    return V::And(V::Pack16(lo, hi), V::Set32(0x00FFFFFFu));
  }

  // v = m + shift: below 0 the second picture, from 256 up the first, else weighed.
  static void MaskBlend(uint32_t* dst, const uint32_t* src, const uint32_t* src2, const uint8_t* mask, size_t n,
                        int32_t shift) {
    const R sh = V::Set32(static_cast<uint32_t>(shift));
    const R top = V::Set32(255);
    Each(dst, src, src2, mask, nullptr, n, [&](const Lanes& l) {
      const R v = V::Add32(l.m, sh);
      const R below = V::CmpGt32(V::Zero(), v);
      const R above = V::CmpGt32(v, top);
      const R inRange = V::AndNot(V::Or(below, above), v);  // a weight the 16-bit lanes can take
      return V::Select(below, l.b, V::Select(above, l.a, Weighed(l.a, l.b, inRange, 255)));
    });
  }

  // The first picture where the mask byte is at most k; the rest left as it is.
  static void MaskThreshold(uint32_t* dst, const uint32_t* src, const uint8_t* mask, size_t n, uint32_t k) {
    const R kk = V::Set32(k);
    Each(dst, src, nullptr, mask, nullptr, n, [&](const Lanes& l) { return V::Select(V::CmpGt32(l.m, kk), l.d, l.a); });
  }

  // Weights from the mask bytes.
  static void MaskWeighed(uint32_t* dst, const uint32_t* src, const uint32_t* src2, const uint8_t* mask, size_t n) {
    Each(dst, src, src2, mask, nullptr, n, [&](const Lanes& l) { return Weighed(l.a, l.b, l.m, 256); });
  }

  // One weight for the whole run.
  static void ConstantWeighed(uint32_t* dst, const uint32_t* src, const uint32_t* src2, size_t n, uint32_t m) {
    const R mm = V::Set32(m);
    Each(dst, src, src2, nullptr, nullptr, n, [&](const Lanes& l) { return Weighed(l.a, l.b, mm, 256); });
  }

  // Per column, the channel sums (B, G, R, A, 32 bits each) of `rows` rows from `first`:
  // 16-bit lanes add up to 257 rows of bytes without overflow, so the rows go by in
  // chunks of that many, each added into the 32-bit sums.
  static void SumColumns(const uint32_t* first, size_t w, size_t rows, uint32_t* sums) {
    std::memset(sums, 0, w * 16);
    constexpr size_t kChunk = 257;
    for (size_t top = 0; top < rows; top += kChunk) {
      const size_t count = rows - top < kChunk ? rows - top : kChunk;
      size_t x = 0;
      for (; x + kN <= w; x += kN) {
        R lo = V::Zero(), hi = V::Zero();
        const uint32_t* p = first + top * w + x;
        for (size_t y = 0; y < count; ++y, p += w) {
          const R v = V::InOrderHalves(V::Load(p));
          lo = V::Add16(lo, V::Lo16(v));
          hi = V::Add16(hi, V::Hi16(v));
        }
        uint16_t part[4 * kN];
        V::Store(reinterpret_cast<uint32_t*>(part), lo);
        V::Store(reinterpret_cast<uint32_t*>(part + 2 * kN), hi);
        // Two pixels' four 16-bit sums at a time, widened and added to the 32-bit sums.
        for (size_t k = 0; k < 4 * kN; k += 8) {
          const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(part + k));
          __m128i* to = reinterpret_cast<__m128i*>(sums + x * 4 + k);
          _mm_storeu_si128(to, _mm_add_epi32(_mm_loadu_si128(to), _mm_unpacklo_epi16(sixteen, _mm_setzero_si128())));
          _mm_storeu_si128(to + 1,
                           _mm_add_epi32(_mm_loadu_si128(to + 1), _mm_unpackhi_epi16(sixteen, _mm_setzero_si128())));
        }
      }
      for (; x < w; ++x) {
        const uint32_t* p = first + top * w + x;
        for (size_t y = 0; y < count; ++y, p += w) {
          for (size_t c = 0; c < 4; ++c) sums[x * 4 + c] += (*p >> (8 * c)) & 0xFF;
        }
      }
    }
  }

  // Three channel values per pixel in 32-bit lanes (any int), held to 0..255 and packed
  // as B, G, R with the alpha byte 0.
  static R PackChannels(R b, R g, R r) {
    // Bytes of each half: B0..B3 G0..G3 R0..R3 0 0 0 0, then interleaved twice.
    const R planes = V::Pack16(V::Packs32(b, g), V::Packs32(r, V::Zero()));
    const R pairs = V::UnpackLo8(planes, V::HalfShr8Bytes(planes));
    return V::UnpackLo8(pairs, V::HalfShr8Bytes(pairs));
  }
};

}  // namespace
