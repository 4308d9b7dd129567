/*
 * Draws shapes that are a point test plus a bounding box. Fill visits the pixels of the box, runs
 * the test at 16 points in each and hands the share of hits to Blend as coverage. Cover and
 * Overlay end in Blend too, so composing has one formula; Clear and ShrunkTo store pixels
 * directly. Blend does not check its position, so its callers clip first. Shapes capture their
 * values by copy or move and can outlive the call that made them.
 */
#include "tools/demogen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace demogen {
namespace {

constexpr int kSamples = 4;  // per axis

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Rounds rather than truncates, so a channel that went through FromArgb comes back unchanged.
uint32_t Channel(float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); }

// The sign tells on which side of the line from a to b the point p lies; 0 means on the line.
float Cross(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

Colour Colour::FromArgb(uint32_t argb) {
  return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
          ((argb >> 24) & 0xFF) / 255.0f};
}

uint32_t Colour::ToArgb() const { return Channel(a) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b); }

Colour Mix(const Colour& a, const Colour& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target colour takes over c's alpha, so the mix changes the colour but not the opacity.
Colour Lighter(const Colour& c, float amount) { return Mix(c, Colour{1, 1, 1, c.a}, amount); }
Colour Darker(const Colour& c, float amount) { return Mix(c, Colour{0, 0, 0, c.a}, amount); }

Shape RoundRect(float left, float top, float right, float bottom, float radius) {
  auto contains = [=](float x, float y) {
    if (x < left || x >= right || y < top || y >= bottom) return false;
    // (cx, cy) is the nearest point of the rectangle shrunk by radius, so the distance test bites
    // only in the corners. With left = top = 0 and radius 7, the point (1, 1) is measured from (7,
    // 7): 36 + 36 = 72 is more than 49, so it is outside. Radius 0 gives a plain rectangle.
    const float cx = std::min(std::max(x, left + radius), right - radius);
    const float cy = std::min(std::max(y, top + radius), bottom - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
  return {contains, left, top, right, bottom};
}

Shape Circle(float cx, float cy, float radius) {
  auto contains = [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
  return {contains, cx - radius, cy - radius, cx + radius, cy + radius};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
  auto contains = [=](float x, float y) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
  };
  return {contains, cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape Trapezoid(float top, float bottom, float topLeft, float topRight, float bottomLeft, float bottomRight) {
  auto contains = [=](float x, float y) {
    if (y < top || y > bottom) return false;
    // t is the share of the height passed, and both side edges are interpolated with it.
    // Trapezoid(370, 500, 96, 204, 62, 238) at y = 435 has t = 0.5 and spans x from 79 to 221.
    const float t = (y - top) / (bottom - top);
    return topLeft + (bottomLeft - topLeft) * t <= x && x <= topRight + (bottomRight - topRight) * t;
  };
  return {contains, std::min(topLeft, bottomLeft), top, std::max(topRight, bottomRight), bottom};
}

Shape Ring(float cx, float cy, float inner, float outer) {
  auto contains = [=](float x, float y) {
    const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d <= outer * outer && d >= inner * inner;
  };
  return {contains, cx - outer, cy - outer, cx + outer, cy + outer};
}

Shape Segment(float ax, float ay, float bx, float by, float width) {
  auto contains = [=](float x, float y) {
    const float dx = bx - ax, dy = by - ay;
    const float length2 = dx * dx + dy * dy;
    // Projects the point onto the line. Clamping t to the ends makes points beyond them measure to
    // the end point, which gives the round caps; a segment of zero length takes t = 0 and becomes
    // a dot.
    float t = length2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0;
    t = Clamp01(t);
    const float px = ax + t * dx - x, py = ay + t * dy - y;
    return px * px + py * py <= width * width / 4;
  };
  const float half = width / 2;
  return {contains, std::min(ax, bx) - half, std::min(ay, by) - half, std::max(ax, bx) + half, std::max(ay, by) + half};
}

Shape Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  auto contains = [=](float x, float y) {
    const float d1 = Cross(ax, ay, bx, by, x, y), d2 = Cross(bx, by, cx, cy, x, y), d3 = Cross(cx, cy, ax, ay, x, y);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Outside means that the point lies on different sides of two edges. Testing for mixed signs
    // works for either winding order and counts points on an edge as inside.
    return !(negative && positive);
  };
  return {contains, std::min({ax, bx, cx}), std::min({ay, by, cy}), std::max({ax, bx, cx}), std::max({ay, by, cy})};
}

Shape Union(std::vector<Shape> parts) {
  Shape out;
  if (parts.empty()) {
    out.contains = [](float, float) { return false; };
    return out;
  }
  // Starts from the first part's bounds, not from zeros, which would stretch the box to the
  // origin.
  out.left = parts[0].left, out.top = parts[0].top, out.right = parts[0].right, out.bottom = parts[0].bottom;
  for (const Shape& s : parts) {
    out.left = std::min(out.left, s.left), out.top = std::min(out.top, s.top);
    out.right = std::max(out.right, s.right), out.bottom = std::max(out.bottom, s.bottom);
  }
  // Moves the parts away, so their bounds must have been gathered before this.
  out.contains = [parts = std::move(parts)](float x, float y) {
    for (const Shape& s : parts) {
      if (s.contains(x, y)) return true;
    }
    return false;
  };
  return out;
}

Shape Difference(Shape keep, Shape cut) {
  // Cutting can't enlarge a shape, so the bounds of keep still hold. The copy has to be made
  // before keep is moved into the closure.
  Shape out = keep;
  out.contains = [keep = std::move(keep), cut = std::move(cut)](float x, float y) {
    return keep.contains(x, y) && !cut.contains(x, y);
  };
  return out;
}

Shape Where(Shape shape, std::function<bool(float x, float y)> condition) {
  Shape out = shape;
  out.contains = [shape = std::move(shape), condition = std::move(condition)](float x, float y) {
    return shape.contains(x, y) && condition(x, y);
  };
  return out;
}

Paint Solid(const Colour& c) {
  return [c](float, float) { return c; };
}

Paint VerticalGradient(float top, float bottom, const Colour& topColour, const Colour& bottomColour) {
  // The height is taken as at least 1, which prevents a division by zero when top and bottom
  // coincide.
  return [=](float, float y) { return Mix(topColour, bottomColour, Clamp01((y - top) / std::max(1.0f, bottom - top))); };
}

// Negative sizes become 0, giving an empty canvas. The pixel count uses the members, which are
// declared before pixels_ and therefore initialised first.
Canvas::Canvas(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(static_cast<size_t>(width_) * height_, 0) {}

void Canvas::Clear(const Colour& colour) { std::fill(pixels_.begin(), pixels_.end(), colour.ToArgb()); }

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  // The box is clipped to the canvas here, which is what lets the loop call Blend unchecked. The
  // end limits are exclusive and generous; surplus pixels simply get no hits.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.top)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.right)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.bottom)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          if (shape.contains(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ++inside;
        }
      }
      // The paint is asked once, at the pixel's centre, while the shape is sampled 16 times: 6
      // hits give a coverage of 0.375.
      if (inside) Blend(x, y, paint(x + 0.5f, y + 0.5f), float(inside) / (kSamples * kSamples));
    }
  }
}

void Canvas::Cover(int x, int y, const Colour& colour, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
  Blend(x, y, colour, coverage);
}

void Canvas::Overlay(const Canvas& layer, int x, int y) {
  for (int ly = 0; ly < layer.height_; ++ly) {
    for (int lx = 0; lx < layer.width_; ++lx) {
      const uint32_t p = layer.pixels_[static_cast<size_t>(ly) * layer.width_ + lx];
      // The layer pixel's own alpha does the mixing, hence the full coverage.
      if (p >> 24) Cover(x + lx, y + ly, Colour::FromArgb(p), 1.0f);
    }
  }
}

void Canvas::Blend(int x, int y, const Colour& c, float coverage) {
  uint32_t& pixel = pixels_[static_cast<size_t>(y) * width_ + x];
  const Colour under = Colour::FromArgb(pixel);
  const float a = Clamp01(c.a * coverage);
  const float outA = a + under.a * (1 - a);
  // Nothing visible above or below; going on would divide by zero.
  if (outA <= 0) {
    pixel = 0;
    return;
  }
  // Dividing by outA turns the weighted sum back into straight alpha. Opaque red at coverage 0.5
  // over an empty pixel gives 0.5 / 0.5 = full red at alpha 0.5, not a darkened red.
  auto over = [&](float top, float bottom) { return (top * a + bottom * under.a * (1 - a)) / outA; };
  pixel = Colour{over(c.r, under.r), over(c.g, under.g), over(c.b, under.b), outA}.ToArgb();
}

Canvas Canvas::ShrunkTo(int width, int height) const {
  Canvas out(width, height);
  if (width <= 0 || height <= 0 || width_ <= 0 || height_ <= 0) return out;
  for (int y = 0; y < height; ++y) {
    // Integer limits make neighbouring areas meet without gaps or overlaps when shrinking: 10 rows
    // to 4 gives 0-2, 2-5, 5-7 and 7-10, ends exclusive. The max keeps at least one source row
    // when the target is larger.
    const int y0 = y * height_ / height, y1 = std::max(y0 + 1, (y + 1) * height_ / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * width_ / width, x1 = std::max(x0 + 1, (x + 1) * width_ / width);
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const Colour c = Colour::FromArgb(pixels_[size_t(sy) * size_t(width_) + size_t(sx)]);
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      }
      const float n = float((y1 - y0) * (x1 - x0));
      // The colour is divided by the summed alpha, but the alpha by the pixel count, so
      // transparent pixels thin the result without tinting it: one opaque red and one empty pixel
      // average to pure red at alpha 0.5.
      const Colour mean = a > 0 ? Colour{r / a, g / a, b / a, a / n} : Colour{};
      out.pixels_[size_t(y) * size_t(width) + size_t(x)] = mean.ToArgb();
    }
  }
  return out;
}

}  // namespace demogen
