#pragma once
// floor(s / n) for the sums of n byte values (s up to 255 n <= 65,535) with 16-bit
// arithmetic only, as the fast box averages keep their sums in 16-bit lanes. No
// intrinsics here: the vector code does the same steps lane by lane.
//
// The short form, q = ((s * m) >> 16) >> shift with m = ceil(2^k / n), k = 16 + shift:
// with e = m n - 2^k (0 <= e < n), s m / 2^k = s / n + s e / (n 2^k), whose floor is
// floor(s / n) while (255 n - 1) e < 2^k (the worst case is s = 255 n - 1, whose
// remainder is n - 1). The largest shift whose m fits 16 bits is tried.
// Where that does not hold (some n above 185), the long form of the same product with a
// 17-bit multiplier 2^16 + m, t = (s * m) >> 16, q = (t + ((s - t) >> 1)) >> (l - 1) with
// l = ceil(log2 n) and m = floor(2^16 (2^l - n) / n) + 1, is exact for every 16-bit s.
#include <cstdint>

struct Divide16 {
  uint16_t multiplier = 0;  // 0: n is 1 (or unusable) and nothing is divided
  uint8_t shift = 0;
  bool longForm = false;
};

inline Divide16 MakeDivide16(uint32_t n) {
  Divide16 d;
  if (n < 2 || n > 256) return d;
  for (int shift = 15; shift >= 0; --shift) {
    const uint64_t power = uint64_t{1} << (16 + shift);
    const uint64_t multiplier = (power + n - 1) / n;
    if (multiplier > 0xFFFF) continue;
    if ((255 * uint64_t{n} - 1) * (multiplier * n - power) < power) {
      d.multiplier = static_cast<uint16_t>(multiplier);
      d.shift = static_cast<uint8_t>(shift);
      return d;
    }
    break;
  }
  int l = 0;
  while ((uint32_t{1} << l) < n) ++l;
  d.multiplier = static_cast<uint16_t>((uint64_t{1} << 16) * ((uint64_t{1} << l) - n) / n + 1);
  d.shift = static_cast<uint8_t>(l - 1);
  d.longForm = true;
  return d;
}

inline uint32_t ApplyDivide16(const Divide16& d, uint32_t s) {
  if (d.multiplier == 0) return s;
  const uint32_t t = (s * d.multiplier) >> 16;
  return d.longForm ? (t + ((s - t) >> 1)) >> d.shift : t >> d.shift;
}
