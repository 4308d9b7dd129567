#pragma once
// Screen-size pictures the benchmarks draw with, the same in every program.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace bench_pictures {

constexpr int kW = 800, kH = 600;
constexpr size_t kPixels = size_t{kW} * kH;

// Opaque pixels of random colours.
inline std::vector<uint32_t> OpaquePixels(uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> p(kPixels);
  for (uint32_t& v : p) v = 0xFF000000u | (rng() & 0xFFFFFF);
  return p;
}

// A character-like source: transparent surroundings, an opaque body, soft edges.
inline std::vector<uint32_t> SpriteLikePixels(uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> p(kPixels);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int dx = x - kW / 2, dy = y - kH / 2;
      const int d = dx * dx / 4 + dy * dy;  // an ellipse
      const uint32_t alpha = d < 200 * 200 ? 255 : (d < 215 * 215 ? rng() & 0xFF : 0);
      p[static_cast<size_t>(y) * kW + x] = alpha << 24 | (rng() & 0xFFFFFF);
    }
  }
  return p;
}

}  // namespace bench_pictures
