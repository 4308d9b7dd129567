#pragma once
#include <cstdint>

#include "host/Geometry.h"

// Root of the image family: a logical size and a placement on the 800 x 600 screen.
class CImageRoot {
 public:
  virtual ~CImageRoot() = default;

  uint32_t GetWidth() const { return width; }
  uint32_t GetHeight() const { return height; }
  int32_t GetRectWidth() const { return rect.right - rect.left; }
  int32_t GetRectHeight() const { return rect.bottom - rect.top; }
  RECT* GetRect(RECT* out) const {
    *out = rect;
    return out;
  }

  uint32_t width = 0;
  uint32_t height = 0;
  RECT rect{};
};
