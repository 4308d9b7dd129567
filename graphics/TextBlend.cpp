/*
 * Turns glyph coverage bytes into blend levels through lookup tables and mixes a solid text colour
 * into 32-bit pixels with them. BlendGlyph picks the format's table once, clips the bitmap to the
 * pixel area, then walks the remaining bytes and leaves, overwrites or mixes each pixel.
 * GlyphBlendLevel reads the same tables, so both agree on a level.
 */
#include "graphics/TextBlend.h"

#include <algorithm>
#include <array>

namespace {

using LevelTable = std::array<uint8_t, 256>;

LevelTable MakeLevels(int32_t format) {
  LevelTable t{};
  for (int v = 1; v < 256; ++v) {
    int a;
    if (format == 1 || format == 4) {
      // Coverage 1 to 3 becomes 127, 191 and 255. Full coverage needs its own case: 4 * 64 = 256
      // masks to 0 and would come out as 63.
      a = v == 4 ? 255 : ((v * 64) & 255) + 63;
    } else if (format == 5) {
      a = v == 16 ? 255 : ((v * 16) & 255) + 15;
    } else {
      a = v == 64 ? 255 : ((v * 4) & 255) + 3;
    }
    t[v] = static_cast<uint8_t>(a);
  }
  return t;
}

const LevelTable& Levels(int32_t format) {
  static const LevelTable gray2 = MakeLevels(4), gray4 = MakeLevels(5), gray8 = MakeLevels(6);
  if (format == 1 || format == 4) return gray2;
  if (format == 5) return gray4;
  return gray8;
}

}  // namespace

uint8_t GlyphBlendLevel(int32_t format, uint8_t v) { return Levels(format)[v]; }

void BlendGlyph(int64_t x, int64_t y, int32_t ascent, const host::GlyphBitmap& glyph, int32_t format,
                uint32_t colour, uint32_t* pixels, int32_t pitch, int32_t height) {
  if (!pixels || pitch <= 0 || height <= 0 || glyph.blackBoxX <= 0 || glyph.blackBoxY <= 0) return;
  if (glyph.pitch < glyph.blackBoxX) return;
  if (glyph.bits.size() < static_cast<size_t>(glyph.pitch) * static_cast<size_t>(glyph.blackBoxY)) return;
  const LevelTable& levels = Levels(format);

  const int64_t left = x + glyph.originX;
  const int64_t top = y + ascent - glyph.originY;
  // Only rows and columns inside the area are left: with left = -3, a glyph 10 wide and pitch 640,
  // c runs from 3 to 9.
  const int64_t r0 = std::max<int64_t>(0, -top), r1 = std::min<int64_t>(glyph.blackBoxY, height - top);
  const int64_t c0 = std::max<int64_t>(0, -left), c1 = std::min<int64_t>(glyph.blackBoxX, pitch - left);
  if (r0 >= r1 || c0 >= c1) return;

  const uint32_t cr = colour & 0xFF, cg = (colour >> 8) & 0xFF, cb = (colour >> 16) & 0xFF;
  const uint32_t full = 0xFF000000u | cr << 16 | cg << 8 | cb;
  for (int64_t r = r0; r < r1; ++r) {
    const uint8_t* src = glyph.bits.data() + r * glyph.pitch;
    // Indexed from the row's start: left may be negative, only left + c lies inside.
    uint32_t* row = pixels + (top + r) * pitch;
    for (int64_t c = c0; c < c1; ++c) {
      const uint32_t a = levels[src[c]];
      if (a == 0) continue;
      uint32_t& pixel = row[left + c];
      if (a == 255) {
        pixel = full;
        continue;
      }
      const uint32_t old = pixel;
      const uint32_t oldA = old >> 24;
      uint32_t b = cb, g = cg, red = cr;
      // A fully transparent pixel has no colour worth mixing in, so it takes the text colour
      // unchanged and a as its alpha.
      if (oldA != 0) {
        b = (cb * a + (old & 0xFF) * (255 - a)) >> 8;
        g = (cg * a + ((old >> 8) & 0xFF) * (255 - a)) >> 8;
        red = (cr * a + ((old >> 16) & 0xFF) * (255 - a)) >> 8;
      }
      const uint32_t newA = (((255 - a) * oldA) >> 8) + a;
      pixel = newA << 24 | red << 16 | g << 8 | b;
    }
  }
}
