#pragma once
#include <cstdint>

#include "host/Geometry.h"

// Clipping of a blit against the destination's and the source's placement rectangles.
// On entry dstRect and srcRect hold the two images' rectangles; on success they are
// overwritten with the clipped blocks relative to each image, in (x, y, w, h) form:
// left = x, top = y, right = w, bottom = h.
// Sums are made in 64 bits, so positions from file data cannot overflow.
bool ClipBlt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, RECT* dstRect, RECT* srcRect);

// The same for a destination block w x h fed from a source block sw x sh. A size below 1
// fails before any scale is formed.
bool ClipScaledBlt(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                   RECT* dstRect, RECT* srcRect);

// Stripe copies over a clipped block: keep the columns (rows) whose index i has
// i mod period <= threshold, combined by the alpha blend; the others stay. Skips are the
// pixels from the end of one row of the block to the start of the next. Returns
// threshold >= period (the whole block covered); a period below 1 draws nothing.
bool BlindCopyColumns(uint32_t* dst, const uint32_t* src, int32_t dstSkip, int32_t srcSkip, int32_t w, int32_t h,
                      int32_t period, int32_t threshold);
bool BlindCopyRows(uint32_t* dst, const uint32_t* src, int32_t dstSkip, int32_t srcSkip, int32_t w, int32_t h,
                   int32_t period, int32_t threshold);
