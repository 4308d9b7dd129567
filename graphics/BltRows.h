#pragma once
#include <cstddef>
#include <cstdint>

// An unscaled blit clipped once and then drawn some rows at a time: Draw gives the screen
// rows [fromY, toY) of the block exactly the row blends the whole blit gives them.
struct BltRows {
  uint32_t* dst = nullptr;  // the block's first pixel on each side
  const uint32_t* src = nullptr;
  int64_t dstPitch = 0, srcPitch = 0;
  size_t width = 0;
  int32_t top = 0, bottom = 0;  // the block's screen rows
  void (*row)(uint32_t* dst, const uint32_t* src, size_t n, uint8_t opacity) = nullptr;
  uint8_t opacity = 0;
  void Draw(int32_t fromY, int32_t toY) const;
};
