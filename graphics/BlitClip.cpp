/*
 * Cuts a blit's two blocks to their images' rectangles and alpha-blends stripes of blocks that are
 * already cut. Both clippers carry each cut made on one side over to the other, so source and
 * destination pixels stay matched, and end in StoreBlocks, which refuses empty results and makes
 * positions relative to the images. The stripe copies do no clipping, so their pointers and skips
 * must come from a clipped block.
 */
#include "graphics/BlitClip.h"

#include <cmath>

#include "graphics/BlendKernels.h"

namespace {

// Sizes may drop to zero or below while edges are cut; StoreBlocks tests them at the end.
struct Block {
  int64_t x, y, w, h;
};

// Truncation toward zero that stays defined for any double.
int64_t Trunc(double v) {
  // Below the int64_t limit of about 9.22e18, so the casts are defined and the callers' sums have
  // room.
  constexpr double kLimit = 4.0e18;
  if (std::isnan(v)) return 0;
  if (v >= kLimit) return static_cast<int64_t>(kLimit);
  if (v <= -kLimit) return -static_cast<int64_t>(kLimit);
  return static_cast<int64_t>(v);
}

// All four sizes are tested because scaled rounding can empty one side alone. On failure the
// rectangles stay as they were.
bool StoreBlocks(const Block& d, const Block& s, RECT* dstRect, RECT* srcRect) {
  if (d.w < 1 || d.h < 1 || s.w < 1 || s.h < 1) return false;
  // After clipping both blocks lie inside their images, so every value fits 32 bits.
  *dstRect = RECT{static_cast<int32_t>(d.x - dstRect->left), static_cast<int32_t>(d.y - dstRect->top),
                  static_cast<int32_t>(d.w), static_cast<int32_t>(d.h)};
  *srcRect = RECT{static_cast<int32_t>(s.x - srcRect->left), static_cast<int32_t>(s.y - srcRect->top),
                  static_cast<int32_t>(s.w), static_cast<int32_t>(s.h)};
  return true;
}

}  // namespace

// Every k is positive and taken from both widths or heights, which therefore stay equal. With x
// -10, w 50, sx 5 and a left edge of 0, k is 10: x becomes 0, sx 15, w 40. Left and top go first,
// since the right and bottom tests need the final positions.
bool ClipBlt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, RECT* dstRect, RECT* srcRect) {
  const RECT dr = *dstRect, sr = *srcRect;
  Block d{x, y, w, h}, s{sx, sy, w, h};
  int64_t k;
  if (d.x < dr.left) { k = dr.left - d.x; d.x += k; s.x += k; d.w -= k; s.w -= k; }
  if (d.y < dr.top) { k = dr.top - d.y; d.y += k; s.y += k; d.h -= k; s.h -= k; }
  if (s.x < sr.left) { k = sr.left - s.x; s.x += k; d.x += k; s.w -= k; d.w -= k; }
  if (s.y < sr.top) { k = sr.top - s.y; s.y += k; d.y += k; s.h -= k; d.h -= k; }
  if (d.x + d.w > dr.right) { k = d.x + d.w - dr.right; d.w -= k; s.w -= k; }
  if (d.y + d.h > dr.bottom) { k = d.y + d.h - dr.bottom; d.h -= k; s.h -= k; }
  if (s.x + s.w > sr.right) { k = s.x + s.w - sr.right; s.w -= k; d.w -= k; }
  if (s.y + s.h > sr.bottom) { k = s.y + s.h - sr.bottom; s.h -= k; d.h -= k; }
  return StoreBlocks(d, s, dstRect, srcRect);
}

// Here k is negative at the left and top edges. Scaling 50 to 100 pixels gives fx 2; a block
// starting 10 pixels too far left has k -10 and t -5, so the source starts 5 later and the widths
// become 90 and 45. Truncation keeps a partly cut source pixel: 5 destination pixels remove 2, not
// 2.5.
bool ClipScaledBlt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                   RECT* dstRect, RECT* srcRect) {
  // A zero or negative size would make the scale zero or infinite.
  if (w < 1 || h < 1 || sw < 1 || sh < 1) return false;
  const RECT dr = *dstRect, sr = *srcRect;
  const double fx = static_cast<double>(w) / sw;  // destination pixels per source pixel
  const double fy = static_cast<double>(h) / sh;
  Block d{x, y, w, h}, s{sx, sy, sw, sh};
  int64_t k, t;
  if (d.x < dr.left) { k = d.x - dr.left; t = Trunc(k / fx); s.x -= t; s.w += t; d.w += k; d.x = dr.left; }
  if (d.y < dr.top) { k = d.y - dr.top; t = Trunc(k / fy); s.y -= t; s.h += t; d.h += k; d.y = dr.top; }
  if (s.x < sr.left) { k = s.x - sr.left; t = Trunc(k * fx); d.w += t; d.x -= t; s.w += k; s.x = sr.left; }
  if (s.y < sr.top) { k = s.y - sr.top; t = Trunc(k * fy); d.h += t; d.y -= t; s.h += k; s.y = sr.top; }
  if (d.x + d.w > dr.right) { k = d.x + d.w - dr.right; d.w -= k; s.w -= Trunc(k / fx); }
  if (d.y + d.h > dr.bottom) { k = d.y + d.h - dr.bottom; d.h -= k; s.h -= Trunc(k / fy); }
  if (s.x + s.w > sr.right) { k = s.x + s.w - sr.right; s.w -= k; d.w -= Trunc(k * fx); }
  if (s.y + s.h > sr.bottom) { k = s.y + s.h - sr.bottom; s.h -= k; d.h -= Trunc(k * fy); }
  return StoreBlocks(d, s, dstRect, srcRect);
}

// Period 8 and threshold 2 keep columns 0 to 2, 8 to 10 and so on, counted from the clipped
// block's left edge.
bool BlindCopyColumns(uint32_t* dst, const uint32_t* src, int32_t dstSkip, int32_t srcSkip, int32_t w, int32_t h,
                      int32_t period, int32_t threshold) {
  if (period >= 1 && threshold >= 0 && w > 0) {
    const BlendRowFn alpha = FastBlendKernels().rows[BLEND_ALPHA];
    // Kept columns come in runs: the first threshold + 1 of every period.
    const int64_t run = threshold + int64_t{1} < period ? threshold + int64_t{1} : period;
    for (int32_t row = 0; row < h; ++row) {
      // In 64 bits, adding a large period cannot overflow.
      for (int64_t col = 0; col < w; col += period) {
        // The last run stops at the block's edge: with w 18 and run 3, the one at column 16 has 2
        // pixels.
        const int64_t n = col + run <= w ? run : w - col;
        alpha(dst + col, src + col, static_cast<size_t>(n), 0);
      }
      dst += static_cast<int64_t>(w) + dstSkip;
      src += static_cast<int64_t>(w) + srcSkip;
    }
  }
  return threshold >= period;
}

bool BlindCopyRows(uint32_t* dst, const uint32_t* src, int32_t dstSkip, int32_t srcSkip, int32_t w, int32_t h,
                   int32_t period, int32_t threshold) {
  if (period >= 1 && w > 0) {
    const BlendRowFn alpha = FastBlendKernels().rows[BLEND_ALPHA];
    for (int32_t row = 0; row < h; ++row) {
      // The remainder is never negative, so a negative threshold keeps no row.
      if (row % period <= threshold) alpha(dst, src, static_cast<size_t>(w), 0);
      // Skipped rows advance the pointers too, keeping both sides in step.
      dst += static_cast<int64_t>(w) + dstSkip;
      src += static_cast<int64_t>(w) + srcSkip;
    }
  }
  return threshold >= period;
}
