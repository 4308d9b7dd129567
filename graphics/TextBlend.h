#pragma once
// Blending a glyph's coverage bitmap into 32-bit pixels in a text colour.
#include <cstdint>

#include "host/Glyphs.h"

// The blend level of coverage byte v in a glyph format: 0 leaves the pixel, 255 sets it to
// the colour, anything else blends. Format 1 is read as 4 (levels 0-4), 5 has levels 0-16,
// 6 (and anything else) 0-64.
uint8_t GlyphBlendLevel(int32_t format, uint8_t v);

// Byte (r, c) of the bitmap lands on pixel (x + originX + c, y + ascent - originY + r) of the
// pitch x height area; pixels outside it are skipped. colour is 0x00BBGGRR. A bitmap whose
// bits do not cover its rows reads nothing.
void BlendGlyph(int64_t x, int64_t y, int32_t ascent, const host::GlyphBitmap& glyph, int32_t format,
                uint32_t colour, uint32_t* pixels, int32_t pitch, int32_t height);
