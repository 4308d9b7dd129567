#include <cmath>

#include "tools/demogen/Painters.h"

namespace demogen {
namespace {

// An elliptic outline: points whose distance to the ellipse is within half the width.
Shape EllipseLine(float cx, float cy, float rx, float ry, float width) {
  auto contains = [=](float x, float y) {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    const float d = std::sqrt(u * u + v * v);
    // Distance along the ray, in pixels of the smaller radius: close enough for thin lines.
    return std::fabs(d - 1) * std::min(rx, ry) <= width / 2;
  };
  const float pad = width;
  return {contains, cx - rx - pad, cy - ry - pad, cx + rx + pad, cy + ry + pad};
}

}  // namespace

void PaintWebBanner(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  const Colour edge = Colour::FromArgb(0xFFE8B890), cream = Colour::FromArgb(0xFFFAF0E1);
  const Colour rim = Colour::FromArgb(0xFFB4283A), dark = Colour::FromArgb(0xFF6A1822);
  const Colour chevron = Colour::FromArgb(0xFFF0C8A0);
  c.Fill(RoundRect(0, 0, w, h, 7), edge);
  c.Fill(RoundRect(2, 2, w - 2, h - 2, 5.5f),
         VerticalGradient(0, h, Colour::FromArgb(0xFF8C2430), Colour::FromArgb(0xFFC4563A)));
  // The restaurant's plate on the left, as on the program's icon.
  const float py = h / 2;
  c.Fill(Ring(22, py, 13, 15.5f), cream);
  c.Fill(Circle(22, py, 10.5f), rim);
  c.Fill(Circle(22, py, 8.5f), cream);
  // Chevrons leading to a globe: the way to the web page.
  for (float x = 58; x <= 138; x += 20) {
    c.Fill(Union({Segment(x, py - 8, x + 7, py, 3.2f), Segment(x + 7, py, x, py + 8, 3.2f)}), chevron);
  }
  const float gx = w - 24, r = 13;
  c.Fill(Circle(gx, py, r), dark);
  c.Fill(Ring(gx, py, r - 1.2f, r + 1.2f), cream);
  c.Fill(Union({Segment(gx - r, py, gx + r, py, 1.6f), Segment(gx, py - r, gx, py + r, 1.6f),
                Segment(gx - r * 0.87f, py - r * 0.5f, gx + r * 0.87f, py - r * 0.5f, 1.4f),
                Segment(gx - r * 0.87f, py + r * 0.5f, gx + r * 0.87f, py + r * 0.5f, 1.4f),
                EllipseLine(gx, py, r * 0.5f, r, 1.6f)}),
         cream);
}

}  // namespace demogen
