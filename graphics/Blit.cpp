// Blits of one image onto another: clipping, then a row kernel of the blend mode.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/BlendKernels.h"
#include "graphics/BlitClip.h"
#include "graphics/Image.h"

namespace {

// A clipped block: the first pixel and row pitch of each side, and the size.
struct ClippedBlit {
  // Points into the image's own buffer, so the struct is good only while both images keep their
  // pixels.
  uint32_t* dst;
  const uint32_t* src;
  // Counted in pixels, not bytes, since the pointers step by uint32_t. Being 64-bit, they make
  // every row * pitch product 64-bit too.
  int64_t dstPitch, srcPitch;
  // Both sizes agree for an unscaled blit; only BltScaled has them differ.
  int32_t dstW, dstH, srcW, srcH;
  int32_t dstTop;  // the block's first row in the destination's own rows
};

// Takes blocks as the clippers leave them: left and top relative to each image, right and bottom
// holding a width and a height. The caller must have found both DrawablePixels non-null, as the
// pointers are offset unchecked. With a pitch of 100, a block at left 5, top 2 starts at pixel 2 *
// 100 + 5 = 205.
void PrepareBlit(CImage& source, CImage* dst, const RECT& dstBlock, const RECT& srcBlock, ClippedBlit& out) {
  out.dst = dst->DrawablePixels();
  out.src = source.DrawablePixels();
  out.dstPitch = dst->GetRectWidth();
  out.srcPitch = source.GetRectWidth();
  out.dst += dstBlock.top * out.dstPitch + dstBlock.left;
  out.src += srcBlock.top * out.srcPitch + srcBlock.left;
  out.dstW = dstBlock.right;
  out.dstH = dstBlock.bottom;
  out.srcW = srcBlock.right;
  out.srcH = srcBlock.bottom;
  out.dstTop = dstBlock.top;
}

// The clipper overwrites the rectangles it is given, so it works on copies and the images keep
// their placement. Pixels are tested first: a cut to the rectangle keeps a blit inside the buffer
// only if the buffer holds the whole rectangle.
bool ClipUnscaled(CImage& source, int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy,
                  ClippedBlit& out) {
  if (!dst || !source.DrawablePixels() || !dst->DrawablePixels()) return false;
  RECT dstBlock = dst->rect, srcBlock = source.rect;
  if (!ClipBlt(x, y, w, h, sx, sy, &dstBlock, &srcBlock)) return false;
  PrepareBlit(source, dst, dstBlock, srcBlock, out);
  return true;
}

// Saturates instead of wrapping: 2147483000 + 1000 becomes 2147483647, so a far edge stays to the
// right of its near edge.
int32_t ClampToInt32(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}

}  // namespace

// On failure *out is left untouched. On success it holds raw pointers into both images, so neither
// may be released or reallocated before the last Draw.
bool CImage::PrepareBltMode(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy,
                            uint8_t mode, uint8_t opacity, BltRows* out) {
  ClippedBlit b;
  if (!ClipUnscaled(*this, x, y, w, h, dst, sx, sy, b)) return false;
  out->dst = b.dst;
  out->src = b.src;
  out->dstPitch = b.dstPitch;
  out->srcPitch = b.srcPitch;
  out->width = static_cast<size_t>(b.dstW);
  // Back from image rows to screen rows: row 3 of a destination placed at top 10 is screen row 13.
  out->top = b.dstTop + dst->rect.top;  // inside the destination's rows, so inside 32 bits
  out->bottom = out->top + b.dstH;
  // The index is bounded before the table is read. An unknown mode falls back to the alpha blend
  // here, whereas BltScaled draws nothing for it.
  out->row = FastBlendKernels().rows[mode < BLEND_MODE_COUNT ? mode : uint8_t{BLEND_ALPHA}];
  out->opacity = opacity;
  return true;
}

// Cuts the asked rows to the block, then counts them from its first row: with top 13 and bottom
// 20, Draw(0, 16) blends block rows 0 to 2. A band outside the block gives first >= end and draws
// nothing. Bands of one blit must not overlap, or the shared rows are blended twice.
void BltRows::Draw(int32_t fromY, int32_t toY) const {
  const int32_t first = std::max(fromY, top) - top, end = std::min(toY, bottom) - top;
  for (int32_t r = first; r < end; ++r) row(dst + r * dstPitch, src + r * srcPitch, width, opacity);
}

void CImage::BltMode(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy, uint8_t mode,
                     uint8_t opacity) {
  BltRows rows;
  if (PrepareBltMode(x, y, w, h, dst, sx, sy, mode, opacity, &rows)) rows.Draw(rows.top, rows.bottom);
}

void CImage::BltAlpha(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy) {
  BltMode(x, y, w, h, dst, sx, sy, BLEND_ALPHA, 0);
}

void CImage::BltAdd(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy) {
  BltMode(x, y, w, h, dst, sx, sy, BLEND_ADD, 0);
}

void CImage::BltSub(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy) {
  BltMode(x, y, w, h, dst, sx, sy, BLEND_SUB, 0);
}

void CImage::BltAlphaOpacity(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy,
                             uint8_t opacity) {
  BltMode(x, y, w, h, dst, sx, sy, BLEND_ALPHA_OPACITY, opacity);
}

void CImage::BltAddOpacity(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy,
                           uint8_t opacity) {
  BltMode(x, y, w, h, dst, sx, sy, BLEND_ADD_OPACITY, opacity);
}

void CImage::BltSubOpacity(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy,
                           uint8_t opacity) {
  BltMode(x, y, w, h, dst, sx, sy, BLEND_SUB_OPACITY, opacity);
}

// Source point and destination point are the same screen position, so clipping leaves just the
// area where the two rectangles meet.
void CImage::BltWhole(CImage* dst) {
  BltAlpha(rect.left, rect.top, GetRectWidth(), GetRectHeight(), dst, rect.left, rect.top);
}

// Clips, finds the source column of each destination column, then for each row gathers those
// pixels and hands them to the row kernel. The mode is tested after clipping, so the result still
// reports whether a block was left even when the mode draws nothing.
bool CImage::BltScaled(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy, int32_t sw,
                       int32_t sh, uint8_t mode, uint8_t opacity) {
  if (!dst || !DrawablePixels() || !dst->DrawablePixels()) return false;
  RECT dstBlock = dst->rect, srcBlock = rect;
  if (!ClipScaledBlt(x, y, w, h, sx, sy, sw, sh, &dstBlock, &srcBlock)) return false;
  if (mode >= BLEND_MODE_COUNT) return true;
  ClippedBlit b;
  PrepareBlit(*this, dst, dstBlock, srcBlock, b);
  // Source positions by repeated addition, as the nearest-neighbour walk defines them;
  // every row walks the same columns, so they are found once.
  const double stepX = static_cast<double>(b.srcW) / b.dstW;
  const double stepY = static_cast<double>(b.srcH) / b.dstH;
  std::vector<int32_t> columns(static_cast<size_t>(b.dstW));
  double fx = 0.0;
  // With srcW 2 and dstW 4 the step is 0.5, fx runs 0, 0.5, 1, 1.5 and the columns are 0, 0, 1, 1.
  for (int32_t& column : columns) {
    const int32_t c = static_cast<int32_t>(fx);
    // Rounding errors pile up over repeated additions; the clamp keeps the index inside the block
    // whatever their size.
    column = c < b.srcW ? c : b.srcW - 1;
    fx += stepX;
  }
  // The kernel reads consecutive source pixels, so the scattered ones are collected here first.
  // One buffer serves all rows.
  std::vector<uint32_t> gathered(static_cast<size_t>(b.dstW));
  const BlendRowFn row = FastBlendKernels().rows[mode];
  double fy = 0.0;
  for (int32_t r = 0; r < b.dstH; ++r) {
    int32_t sourceRow = static_cast<int32_t>(fy);
    if (sourceRow >= b.srcH) sourceRow = b.srcH - 1;
    const uint32_t* from = b.src + sourceRow * b.srcPitch;
    for (int32_t i = 0; i < b.dstW; ++i) gathered[i] = from[columns[i]];
    row(b.dst + r * b.dstPitch, gathered.data(), gathered.size(), opacity);
    fy += stepY;
  }
  return true;
}

// When something is drawn, the result is that of the stripe copy: threshold >= period. A null
// destination counts as nothing left to draw and gives true, so a caller waiting for the end of
// the effect is not held up.
bool CImage::BltBlind(int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy,
                      int32_t period, int32_t threshold, uint8_t byRows) {
  if (!DrawablePixels()) return false;
  ClippedBlit b;
  if (!ClipUnscaled(*this, x, y, w, h, dst, sx, sy, b)) return true;
  // The stripe copies step by width plus skip, so the skip is what remains of the pitch: 640 - 100
  // = 540. The source uses dstW too, as both widths are equal here.
  const int32_t dstSkip = static_cast<int32_t>(b.dstPitch - b.dstW);
  const int32_t srcSkip = static_cast<int32_t>(b.srcPitch - b.dstW);
  if (byRows == 1) return BlindCopyRows(b.dst, b.src, dstSkip, srcSkip, b.dstW, b.dstH, period, threshold);
  return BlindCopyColumns(b.dst, b.src, dstSkip, srcSkip, b.dstW, b.dstH, period, threshold);
}

// Overwrites pixels, alpha included, without blending. The edges are half-open and are cut to the
// image before any pointer is formed.
bool CImage::FillRectColor(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
  uint32_t* pixels = DrawablePixels();
  RECT area;
  if (!pixels || !IntersectRect(area, RECT{left, top, right, bottom}, RECT{0, 0, GetRectWidth(), GetRectHeight()})) {
    return false;
  }
  const int64_t pitch = GetRectWidth();
  const size_t n = static_cast<size_t>(area.right - area.left);
  uint32_t* first = pixels + area.top * pitch + area.left;
  // Clearing to transparent black (text layers) is bytes of zero; another colour is laid
  // out once and its row copied, which runs at the speed of a copy.
  if (colour != 0) std::fill_n(first, n, colour);
  for (int32_t r = area.top; r < area.bottom; ++r) {
    uint32_t* row = pixels + r * pitch + area.left;
    if (colour == 0) {
      std::memset(row, 0, n * 4);
    } else if (row != first) {
      // The first row is already filled and is the model for the rest; it is skipped because
      // memcpy must not copy a range onto itself.
      std::memcpy(row, first, n * 4);
    }
  }
  return false;
}

// The far edges are summed in 64 bits and clamped, so a huge size still tints up to the image's
// edge.
void CImage::TintRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
  uint32_t* pixels = DrawablePixels();
  RECT area;
  if (!pixels || w <= 0 || h <= 0) return;
  const RECT block{x, y, ClampToInt32(int64_t{x} + w), ClampToInt32(int64_t{y} + h)};
  if (!IntersectRect(area, block, RECT{0, 0, GetRectWidth(), GetRectHeight()})) return;
  const TintRowFn tint = FastBlendKernels().tint;
  const int64_t pitch = GetRectWidth();
  for (int32_t r = area.top; r < area.bottom; ++r) tint(pixels + r * pitch + area.left, RectWidth(area), colour);
}

// For a rectangle from 10 to 20, x hits from 11 to 19. The shift leaves the alpha byte, so even
// alpha 1 counts as a hit.
bool CImage::HitTest(int32_t x, int32_t y) {
  const uint32_t* pixels = DrawablePixels();
  if (!pixels || !(rect.left < x && x < rect.right && rect.top < y && y < rect.bottom)) return false;
  const int64_t pitch = GetRectWidth();
  return (pixels[(int64_t{y} - rect.top) * pitch + (int64_t{x} - rect.left)] >> 24) != 0;
}
