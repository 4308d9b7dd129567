/*
 * Intersects and joins half-open rectangles, treating those without area as empty.
 */
#include "host/Geometry.h"

#include <algorithm>

bool IntersectRect(RECT& out, const RECT& a, const RECT& b) {
  out.left = std::max(a.left, b.left);
  out.top = std::max(a.top, b.top);
  out.right = std::min(a.right, b.right);
  out.bottom = std::min(a.bottom, b.bottom);
  // Rectangles that only touch, such as 0..10 and 10..20, meet at left = right = 10 and count as
  // not overlapping.
  if (RectIsEmpty(out)) {
    out = RECT{};
    return false;
  }
  return true;
}

RECT UnionRect(const RECT& a, const RECT& b) {
  if (RectIsEmpty(a)) return b;
  if (RectIsEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}
