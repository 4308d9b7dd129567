#pragma once
#include <cstdint>

#include "host/Geometry.h"

namespace host {

// Where the 800 x 600 frame lies in the window's drawing area: its scale and the area
// point of its top-left corner.
struct FrameLayout {
  double scale = 1.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
};

// In window mode the frame sits 1:1 in the area's corner (centred if the area is larger);
// in full screen it is scaled to fill the area with its aspect kept, and centred.
FrameLayout FitFrame(double areaWidth, double areaHeight, bool fullScreen);

// The frame rows the full-screen menu bar covers, barHeight area pixels high (at least 1).
int32_t MenuBarRows(const FrameLayout& layout, double barHeight);

// The frame point of the pointer at area point (x, y). In window mode and below the top
// strip it is the frame pixel under the pointer, wherever that lies (outside the frame
// too). In full screen the top strip is the screen above the frame's second row and, while
// the menu bar is shown over the top of the screen, the bar too: a pointer in it lies, with
// the bar hidden, on the frame's top row (so touching the top of the screen shows the bar,
// whatever the screen's shape), and with the bar shown, in the rows just above the frame
// that the bar stands for (-MenuBarRows .. -1: outside the game). Leaving the strip lands
// the pointer at row 1 or below, where it neither keeps nor brings back the bar.
POINT PointerToFrame(const FrameLayout& layout, double x, double y, bool fullScreen, double barHeight, bool barShown);

}  // namespace host
