// Reference zoom: one output pixel at a time, positions in doubles as they are defined
// (repeated addition when shrinking, multiplication when zooming in).
#include <cstdint>

#include "graphics/TransitionArgs.h"
#include "graphics/TransitionSets.h"

namespace {
namespace ref {

using namespace transition_args;

uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// The pixel at (x, y), both held inside the picture.
uint32_t ZoomClampedFetch(const uint32_t* src, int32_t w, int32_t h, int64_t x, int64_t y) {
  return src[static_cast<size_t>(Clamp(y, h)) * w + static_cast<size_t>(Clamp(x, w))];
}

// c00 + (c10 - c00) dx + (c01 - c00) dy + (c11 - c10 - c01 + c00) dx dy, truncated and
// held to a byte.
uint32_t ZoomBilinearMix(int32_t c00, int32_t c10, int32_t c01, int32_t c11, double dx, double dy) {
  const int32_t v =
      static_cast<int32_t>(c00 + (c10 - c00) * dx + (c01 - c00) * dy + (c11 - c10 - c01 + c00) * dx * dy);
  return v < 0 ? 0 : (v > 255 ? 255 : static_cast<uint32_t>(v));
}

uint32_t ZoomSample(const uint32_t* src, int32_t w, int32_t h, double px, double py) {
  const int64_t ix = static_cast<int64_t>(px);
  const int64_t iy = static_cast<int64_t>(py);
  const double dx = px - static_cast<double>(ix);
  const double dy = py - static_cast<double>(iy);
  const uint32_t p00 = ZoomClampedFetch(src, w, h, ix, iy);
  const uint32_t p10 = ZoomClampedFetch(src, w, h, ix + 1, iy);
  const uint32_t p01 = ZoomClampedFetch(src, w, h, ix, iy + 1);
  const uint32_t p11 = ZoomClampedFetch(src, w, h, ix + 1, iy + 1);
  uint32_t out = 0;  // the alpha byte stays 0
  for (int shift = 0; shift < 24; shift += 8) {
    out |= ZoomBilinearMix(static_cast<int32_t>(Channel(p00, shift)), static_cast<int32_t>(Channel(p10, shift)),
                           static_cast<int32_t>(Channel(p01, shift)), static_cast<int32_t>(Channel(p11, shift)), dx,
                           dy)
           << shift;
  }
  return out;
}

// The opaque average of the box of source pixels from (fx, fy), cut to the picture.
uint32_t BoxAverage(const uint32_t* src, int32_t w, int32_t h, double fx, double fy, int32_t box) {
  const int64_t x0 = static_cast<int64_t>(fx);
  const int64_t y0 = static_cast<int64_t>(fy);
  uint32_t r = 0, g = 0, b = 0, n = 0;
  for (int64_t by = 0; by < box && fy + by < h; ++by) {
    for (int64_t bx = 0; bx < box && fx + bx < w; ++bx) {
      const uint32_t p = src[static_cast<size_t>(y0 + by) * w + static_cast<size_t>(x0 + bx)];
      r += Channel(p, 16);
      g += Channel(p, 8);
      b += Channel(p, 0);
      ++n;
    }
  }
  if (n == 0) return 0xFF000000u;
  return 0xFF000000u | (r / n) << 16 | (g / n) << 8 | (b / n);
}

bool ZoomImage(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, double scale,
               int32_t centreX, int32_t centreY, uint8_t bilinear) {
  if (!Present(src, w, h) || !Present(dst, dw, dh) || !UsableScale(scale)) return false;
  const double inv = 1 / scale;
  if (scale < 1) {
    const int64_t left = ZoomOutPlace(centreX, scale);
    const int64_t top = ZoomOutPlace(centreY, scale);
    const int32_t box = BoxSide(inv, w, h);
    double fy = 0.0;
    for (int64_t y = 0; y < h * scale; ++y, fy += inv) {
      double fx = 0.0;
      for (int64_t x = 0; x < w * scale; ++x, fx += inv) {
        // What would land outside the destination is left out.
        if (left + x < 0 || left + x >= dw || top + y < 0 || top + y >= dh) continue;
        uint32_t& out = dst[static_cast<size_t>(top + y) * dw + static_cast<size_t>(left + x)];
        out = bilinear ? BoxAverage(src, w, h, fx, fy, box)
                       : ZoomClampedFetch(src, w, h, static_cast<int64_t>(fx), static_cast<int64_t>(fy));
      }
    }
    return true;
  }
  const int32_t ox = ZoomInOrigin(centreX, inv);
  const int32_t oy = ZoomInOrigin(centreY, inv);
  for (int64_t y = 0; y < h && y < dh; ++y) {
    for (int64_t x = 0; x < w && x < dw; ++x) {
      uint32_t& out = dst[static_cast<size_t>(y) * dw + static_cast<size_t>(x)];
      if (bilinear) {
        out = ZoomSample(src, w, h, x * inv + ox, y * inv + oy);
      } else {
        out = ZoomClampedFetch(src, w, h, static_cast<int64_t>(x * inv) + ox, static_cast<int64_t>(y * inv + oy));
      }
    }
  }
  return true;
}

}  // namespace ref
}  // namespace

void AddReferenceZoom(TransitionKernelSet& set) { set.zoomImage = ref::ZoomImage; }
