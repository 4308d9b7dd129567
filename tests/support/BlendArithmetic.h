#pragma once
// The blend of a sprite's pixel over the screen's as its arithmetic is defined, worked out
// here apart from the blend kernels, for the pixels tests expect beside their goldens.
#include <cstdint>

namespace testing_support {

// s over d with the weight w: each channel d + floor((s - d) * w / 256), the alpha raised
// towards opaque.
inline uint32_t BlendOver(uint32_t d, uint32_t s, uint32_t w) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int dc = static_cast<int>((d >> shift) & 0xFF), sc = static_cast<int>((s >> shift) & 0xFF);
    const int diff = (sc - dc) * static_cast<int>(w);
    out |= static_cast<uint32_t>(dc + (diff >= 0 ? diff / 256 : -((-diff + 255) / 256))) << shift;
  }
  const uint32_t alpha = ((((d >> 24) * (255 - w)) >> 8) + w) & 0xFF;
  return alpha << 24 | out;
}

// A sprite drawn plainly: an opaque pixel replaces, another blends by its own alpha.
inline uint32_t DrawnOver(uint32_t d, uint32_t s) { return s >> 24 == 255 ? s : BlendOver(d, s, s >> 24); }

// A sprite drawn at an opacity: the weight is the opacity, scaled by the pixel's alpha.
inline uint32_t DrawnOverAt(uint32_t d, uint32_t s, uint32_t opacity) {
  return BlendOver(d, s, s >> 24 == 255 ? opacity : ((s >> 24) * opacity) >> 8);
}

}  // namespace testing_support
