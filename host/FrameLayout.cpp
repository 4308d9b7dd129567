/*
 * Places the frame in the drawing area and maps pointer positions back into frame coordinates.
 * FitFrame's layout is the input of the other two functions, which divide by its scale, so the
 * scale must stay above 0; for an empty area it remains 1.
 */
#include "host/FrameLayout.h"

#include <algorithm>
#include <cmath>

#include "host/Window.h"

namespace host {

FrameLayout FitFrame(double areaWidth, double areaHeight, bool fullScreen) {
  FrameLayout layout;
  if (fullScreen && areaWidth > 0 && areaHeight > 0) {
    // The smaller ratio keeps the whole frame visible: 1920 x 1080 gives min(2.4, 1.8) = 1.8, a
    // picture 1440 wide and an offsetX of 240.
    layout.scale = std::min(areaWidth / Window::kClientWidth, areaHeight / Window::kClientHeight);
  }
  layout.offsetX = std::max(0.0, (areaWidth - Window::kClientWidth * layout.scale) / 2);
  layout.offsetY = std::max(0.0, (areaHeight - Window::kClientHeight * layout.scale) / 2);
  return layout;
}

int32_t MenuBarRows(const FrameLayout& layout, double barHeight) {
  return std::max<int32_t>(1, static_cast<int32_t>(std::lround(barHeight / layout.scale)));
}

POINT PointerToFrame(const FrameLayout& layout, double x, double y, bool fullScreen, double barHeight, bool barShown) {
  const double s = layout.scale;
  // floor, not truncation: a point half a pixel left of the frame must become -1, not column 0.
  POINT p{static_cast<int32_t>(std::floor((x - layout.offsetX) / s)),
          static_cast<int32_t>(std::floor((y - layout.offsetY) / s))};
  if (!fullScreen) return p;
  const double secondRow = layout.offsetY + s;
  const double stripEnd = barShown ? std::max(barHeight, secondRow) : secondRow;
  if (y >= stripEnd) return p;
  p.x = std::clamp(p.x, 0, Window::kClientWidth - 1);
  if (!barShown) {
    p.y = 0;
    return p;
  }
  const int32_t rows = MenuBarRows(layout, barHeight);
  // Spreads the strip's height over the bar's rows: scale 1.8, offsetY 0 and a 27 pixel bar give
  // 15 rows, so y = 13.5 is row 7 and p.y = -8.
  const int32_t row = static_cast<int32_t>(std::max(0.0, y) * rows / stripEnd);
  p.y = -rows + std::min(row, rows - 1);
  return p;
}

}  // namespace host
