#pragma once
// What every set of transition kernels shares: the argument checks and the per-step
// constants, each written once in the order its arithmetic is defined. Only the kernel
// files include it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace transition_args {

inline size_t PixelCount(int32_t w, int32_t h) { return static_cast<size_t>(w) * static_cast<size_t>(h); }

// A buffer that is there and has a size of at least 1 x 1.
inline bool Present(const void* p, int32_t w, int32_t h) { return p && w >= 1 && h >= 1; }

// Both buffers present and of the same size.
inline bool SameImages(const void* a, int32_t w, int32_t h, const void* b, int32_t bw, int32_t bh) {
  return Present(a, w, h) && Present(b, bw, bh) && w == bw && h == bh;
}

// The common step rule: 0 <= step <= period and period >= 1.
inline bool StepInRange(int32_t step, int32_t period) { return step >= 0 && period >= 1 && step <= period; }

// The checks of each family of kernels.
// Source and destination of one size, and the step within the period.
inline bool UsualArgs(const void* src, int32_t w, int32_t h, const void* dst, int32_t dw, int32_t dh, int32_t step,
                      int32_t period) {
  return SameImages(src, w, h, dst, dw, dh) && StepInRange(step, period);
}
// The same with a second source.
inline bool TwoSourceArgs(const void* src, int32_t w, int32_t h, const void* src2, int32_t w2, int32_t h2,
                          const void* dst, int32_t dw, int32_t dh, int32_t step, int32_t period) {
  return UsualArgs(src, w, h, dst, dw, dh, step, period) && SameImages(src, w, h, src2, w2, h2);
}
// Blinds and stairs: a period no wider than the picture, a mode up to lastMode.
inline bool StripArgs(const void* src, int32_t w, int32_t h, const void* dst, int32_t dw, int32_t dh, int32_t step,
                      int32_t period, int32_t mode, int32_t lastMode) {
  return UsualArgs(src, w, h, dst, dw, dh, step, period) && period <= w && mode >= 0 && mode <= lastMode;
}
inline bool MosaicArgs(const void* src, int32_t w, int32_t h, const void* dst, int32_t dw, int32_t dh, int32_t step,
                       int32_t period) {
  return SameImages(src, w, h, dst, dw, dh) && step >= 1 && step <= period;
}
// The mask blend and threshold: the mask too, and a step no larger than the width.
inline bool MaskArgs(const void* src, int32_t w, int32_t h, const void* dst, int32_t dw, int32_t dh, const void* mask,
                     int32_t mw, int32_t mh, int32_t step, int32_t period) {
  return UsualArgs(src, w, h, dst, dw, dh, step, period) && SameImages(src, w, h, mask, mw, mh) && step <= w;
}
// The mask slide allows a negative step and a period of 0.
inline bool MaskSlideArgs(const void* src, int32_t w, int32_t h, const void* src2, int32_t w2, int32_t h2,
                          const void* dst, int32_t dw, int32_t dh, const void* mask, int32_t mw, int32_t mh,
                          int32_t step, int32_t period) {
  return SameImages(src, w, h, dst, dw, dh) && SameImages(src, w, h, src2, w2, h2) &&
         SameImages(src, w, h, mask, mw, mh) && step <= period && period >= 0;
}

inline void CopyAll(const uint32_t* src, uint32_t* dst, int32_t w, int32_t h) {
  std::memcpy(dst, src, PixelCount(w, h) * 4);
}

// trunc(255 / period) * step, kept to 8 bits.
inline uint32_t FadeToWhiteAmount(int32_t step, int32_t period) {
  return static_cast<uint32_t>(255 / period * step) & 0xFF;
}

// trunc(step / period * 255.0), kept to 8 bits (the mask threshold's level too).
inline uint32_t StepLevel(int32_t step, int32_t period) {
  return static_cast<uint32_t>(static_cast<int32_t>(static_cast<double>(step) / period * 255.0)) & 0xFF;
}

// trunc((period - step) * (255.0 / period)), kept to 8 bits.
inline uint32_t BlindAddAmount(int32_t step, int32_t period) {
  return static_cast<uint32_t>(static_cast<int32_t>((period - step) * (255.0 / period))) & 0xFF;
}

// trunc((period - step) / period * w), for 0 <= step <= period: 0 to w.
inline int32_t InterlaceOffset(int32_t step, int32_t period, int32_t w) {
  return static_cast<int32_t>(static_cast<double>(period - step) / period * w);
}

// step * 510 / period - 255 in integers, for 0 <= step <= period.
inline int32_t MaskBlendShift(int32_t step, int32_t period) {
  return static_cast<int32_t>(int64_t{step} * 510 / period) - 255;
}

// The mask slide of a step: the mode after a negative step has turned it round, the
// weight of the uncovered part, and how far the mask has moved (held to the image, which
// changes nothing: a mask moved past the edge leaves the fill everywhere).
struct SlideGeometry {
  int32_t mode;
  uint32_t fill;
  int32_t offset;
};

inline SlideGeometry MaskSlideGeometry(int32_t step, int32_t period, int32_t mode, int32_t w, int32_t h) {
  SlideGeometry g{mode, 255, 0};
  const double extent = mode <= 1 ? w : h;
  double offset = std::trunc(std::fabs(static_cast<double>(step)) / period * extent);
  if (offset > extent) offset = extent;
  g.offset = static_cast<int32_t>(offset);
  if (step < 0) {
    g.fill = 0;
    g.mode = mode ^ 1;  // 0 <-> 1, 2 <-> 3
  }
  return g;
}

// Every byte of a pixel: min(255, s + trunc(s2 * k / 255)).
inline uint32_t AddScaledPixel(uint32_t s, uint32_t s2, uint32_t k) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t sum = ((s >> shift) & 0xFF) + ((s2 >> shift) & 0xFF) * k / 255;
    out |= (sum > 255 ? 255 : sum) << shift;
  }
  return out;
}

// The zoom's placement and sampling, shared so that every set walks the same positions.
// Zooming in (scale >= 1): the source origin of the destination's top-left.
inline int32_t ZoomInOrigin(int32_t centre, double inv) { return static_cast<int32_t>(centre - inv * centre); }
// Shrinking (scale < 1): where the shrunk picture lands in the destination.
inline int32_t ZoomOutPlace(int32_t centre, double scale) { return static_cast<int32_t>(centre - scale * centre); }
// A source index held to [0, size - 1].
inline int32_t Clamp(int64_t i, int32_t size) { return i < 0 ? 0 : (i >= size ? size - 1 : static_cast<int32_t>(i)); }
// A position of the bilinear zoom split as its sample splits it: the whole part and the
// one after it, both held inside the picture, and the fraction p - trunc(p).
inline void ZoomSplit(double p, int32_t size, int32_t& i0, int32_t& i1, double& frac) {
  const int64_t i = static_cast<int64_t>(p);
  frac = p - static_cast<double>(i);
  i0 = Clamp(i, size);
  i1 = Clamp(i + 1, size);
}
// A scale the kernel can use: above 0 and finite.
inline bool UsableScale(double scale) { return scale > 0.0 && std::isfinite(scale); }
// trunc(inv), the side of a box; a box wider than the picture takes in the same pixels.
inline int32_t BoxSide(double inv, int32_t w, int32_t h) {
  const int32_t most = w > h ? w : h;
  return inv >= most ? most : static_cast<int32_t>(inv);
}

}  // namespace transition_args
