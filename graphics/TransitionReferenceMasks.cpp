// Reference kernels of the mosaic and the mask kinds, one pixel at a time in the order
// each is defined.
#include <cstdint>

#include "graphics/TransitionArgs.h"
#include "graphics/TransitionSets.h"

namespace {
namespace ref {

using namespace transition_args;

uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// Each colour channel (src * a + src2 * (total - a)) >> 8, the alpha byte 0.
uint32_t Weighed(uint32_t s, uint32_t s2, uint32_t a, uint32_t total) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    out |= ((Channel(s, shift) * a + Channel(s2, shift) * (total - a)) >> 8) << shift;
  }
  return out;
}

bool Mosaic(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
            int32_t period) {
  if (!MosaicArgs(src, w, h, dst, dw, dh, step, period)) return false;
  const uint64_t n = static_cast<uint64_t>(step) * static_cast<uint64_t>(step);
  // Only whole blocks are visited, so the w % step columns at the right and the h % step rows at
  // the bottom keep what dst held.
  for (int64_t by = 0; by < h / step; ++by) {
    for (int64_t bx = 0; bx < w / step; ++bx) {
      uint64_t r = 0, g = 0, b = 0;
      for (int64_t y = by * step; y < (by + 1) * step; ++y) {
        for (int64_t x = bx * step; x < (bx + 1) * step; ++x) {
          const uint32_t p = src[static_cast<size_t>(y) * w + static_cast<size_t>(x)];
          r += Channel(p, 16);
          g += Channel(p, 8);
          b += Channel(p, 0);
        }
      }
      const uint32_t fill = 0xFF000000u | static_cast<uint32_t>(r / n) << 16 | static_cast<uint32_t>(g / n) << 8 |
                            static_cast<uint32_t>(b / n);
      // Written only once the block's sums are complete, with averages rounded down.
      for (int64_t y = by * step; y < (by + 1) * step; ++y) {
        for (int64_t x = bx * step; x < (bx + 1) * step; ++x) dst[static_cast<size_t>(y) * w + static_cast<size_t>(x)] = fill;
      }
    }
  }
  return true;
}

bool MaskBlend(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2, uint32_t* dst,
               int32_t dw, int32_t dh, const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period) {
  if (!MaskArgs(src, w, h, dst, dw, dh, mask, mw, mh, step, period) || !SameImages(src, w, h, src2, w2, h2)) {
    return false;
  }
  // The end of the effect: dst is fully written, yet the result is false, so false does not mean
  // that nothing was drawn.
  if (period <= step) {
    CopyAll(src, dst, w, h);
    return false;
  }
  const int32_t t = MaskBlendShift(step, period);
  for (size_t i = 0; i < PixelCount(w, h); ++i) {
    // Signed, because t can push the sum below 0. With t = -100, a mask byte of 60 gives -40 and
    // takes src2, while 200 gives a weight of 100 out of 255.
    const int32_t v = mask[i] + t;
    if (v < 0) {
      dst[i] = src2[i];
    } else if (v >= 256) {
      // Whole pixels are copied here, alpha included; v = 255 still goes through Weighed, which
      // clears alpha and rounds down.
      dst[i] = src[i];
    } else {
      dst[i] = Weighed(src[i], src2[i], static_cast<uint32_t>(v), 255);
    }
  }
  return true;
}

bool MaskThreshold(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                   const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period) {
  if (!MaskArgs(src, w, h, dst, dw, dh, mask, mw, mh, step, period)) return false;
  if (period <= step) {
    CopyAll(src, dst, w, h);
    return false;
  }
  const uint32_t k = StepLevel(step, period);
  for (size_t i = 0; i < PixelCount(w, h); ++i) {
    // Pixels with a mask above k are not written, so dst must already hold what should show there.
    if (mask[i] <= k) dst[i] = src[i];
  }
  return true;
}

bool MaskSlide(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2, uint32_t* dst,
               int32_t dw, int32_t dh, const uint8_t* mask, int32_t mw, int32_t mh, int32_t step, int32_t period,
               int32_t mode) {
  if (!MaskSlideArgs(src, w, h, src2, w2, h2, dst, dw, dh, mask, mw, mh, step, period)) return false;
  // Tested before the period and mode checks, so a finished step copies src even when mode is out
  // of range.
  if (step == period) {
    CopyAll(src, dst, w, h);
    return false;
  }
  if (period == 0 || mode < 0 || mode > 3) return false;  // draws nothing
  const SlideGeometry g = MaskSlideGeometry(step, period, mode, w, h);
  for (int64_t y = 0; y < h; ++y) {
    for (int64_t x = 0; x < w; ++x) {
      // Stays in force wherever the shifted mask does not reach.
      uint32_t m = g.fill;
      switch (g.mode) {
        case 0:
          // With an offset of 3, column 5 reads mask column 2, and columns 0 to 2 take the fill.
          if (x >= g.offset) m = mask[y * w + x - g.offset];
          break;
        case 1:
          if (x + g.offset < w) m = mask[y * w + x + g.offset];
          break;
        case 2:
          if (y >= g.offset) m = mask[(y - g.offset) * w + x];
          break;
        default:
          if (y + g.offset < h) m = mask[(y + g.offset) * w + x];
          break;
      }
      const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
      // Out of 256, m = 0 gives the colour of src2 exactly, but a mask byte of 255 falls just
      // short of src: 200 over 0 becomes 199.
      dst[i] = Weighed(src[i], src2[i], m, 256);
    }
  }
  return true;
}

}  // namespace ref
}  // namespace

// Sets these four entries and leaves the others in the set as they were.
void AddReferenceMasks(TransitionKernelSet& set) {
  set.mosaic = ref::Mosaic;
  set.maskBlend = ref::MaskBlend;
  set.maskThreshold = ref::MaskThreshold;
  set.maskSlide = ref::MaskSlide;
}
