#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// A small raster for the sample game's generated pictures: straight-alpha 0xAARRGGBB
// pixels, shapes drawn with 4 x 4 supersampled coverage so that edges are smooth.
namespace demogen {

struct Colour {
  float r = 0, g = 0, b = 0, a = 0;  // 0..1, straight alpha
  static Colour FromArgb(uint32_t argb);
  uint32_t ToArgb() const;
  Colour WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// a + (b - a) * t, per channel.
Colour Mix(const Colour& a, const Colour& b, float t);
Colour Lighter(const Colour& c, float amount);  // towards white
Colour Darker(const Colour& c, float amount);   // towards black

// A shape: true where the point (in pixel units, pixel centres at +0.5) is inside; no
// point outside its bounds is.
struct Shape {
  std::function<bool(float x, float y)> contains;
  float left = 0, top = 0, right = 0, bottom = 0;
};
// The colour at a point (for gradients).
using Paint = std::function<Colour(float x, float y)>;

Shape RoundRect(float left, float top, float right, float bottom, float radius);
Shape Circle(float cx, float cy, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
// Between rows top and bottom, from left to right edges that run straight from
// (topLeft, topRight) at the top to (bottomLeft, bottomRight) at the bottom.
Shape Trapezoid(float top, float bottom, float topLeft, float topRight, float bottomLeft, float bottomRight);
Shape Ring(float cx, float cy, float inner, float outer);
Shape Segment(float ax, float ay, float bx, float by, float width);  // round-capped
Shape Triangle(float ax, float ay, float bx, float by, float cx, float cy);
Shape Union(std::vector<Shape> parts);
Shape Difference(Shape keep, Shape cut);
// The part of a shape where a condition on the point holds.
Shape Where(Shape shape, std::function<bool(float x, float y)> condition);

Paint Solid(const Colour& c);
// Top colour at y = top, bottom colour at y = bottom, clamped outside.
Paint VerticalGradient(float top, float bottom, const Colour& topColour, const Colour& bottomColour);

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

  // Composes paint over the picture where the shape covers it ("over", straight alpha).
  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, const Colour& colour) { Fill(shape, Solid(colour)); }
  // Every pixel replaced (no composing).
  void Clear(const Colour& colour);
  // One pixel composed with the colour at a coverage of 0..1; outside the canvas nothing.
  void Cover(int x, int y, const Colour& colour, float coverage);
  // Another canvas composed over this one with its top-left at (x, y).
  void Overlay(const Canvas& layer, int x, int y);
  // A smaller copy, each of its pixels the average of the area it covers (alpha-weighted).
  Canvas ShrunkTo(int width, int height) const;

 private:
  void Blend(int x, int y, const Colour& c, float coverage);

  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace demogen
