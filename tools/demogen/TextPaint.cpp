/*
 * Draws and measures single lines of UTF-8 text. The text is decoded to code points, and each
 * glyph's coverage bitmap is blended onto the canvas along a common baseline. Measuring and
 * drawing ask for the font with the same style, so centred text uses the widths it is drawn with.
 * Without a font the width is 0 and nothing is drawn.
 */
#include "tools/demogen/TextPaint.h"

#include <memory>
#include <vector>

#include "host/Glyphs.h"

namespace demogen {
namespace {

constexpr int kLevels = 64;

std::shared_ptr<host::GlyphFont> FontOf(const TextStyle& style) {
  host::FontRequest request;
  request.faceSjis = "IPAGothic";
  request.height = style.height;
  request.weight = style.bold ? 700 : 400;
  return host::CreateGlyphFont(request);
}

// The first byte tells how many bytes follow and gives the top bits; each further byte adds six.
// E3 81 82 becomes 3, then 0xC1, then U+3042. A sequence cut off by the end of the text stops
// there.
std::u32string Decode(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void DrawGlyphs(Canvas& canvas, host::GlyphFont& font, int x, int y, const std::u32string& text, const Colour& colour) {
  // Callers give the top of the cell, but glyph origins are measured up from the baseline.
  const int baseline = y + font.Ascent();
  for (char32_t cp : text) {
    const host::GlyphBitmap* g = font.Coverage(cp, kLevels);
    if (g && !g->bits.empty()) {
      for (int row = 0; row < g->blackBoxY; ++row) {
        for (int col = 0; col < g->blackBoxX; ++col) {
          const uint8_t level = g->bits[static_cast<size_t>(row) * g->pitch + col];
          if (level) canvas.Cover(x + g->originX + col, baseline - g->originY + row, colour, float(level) / kLevels);
        }
      }
    }
    x += font.Advance(cp);
  }
}

}  // namespace

int TextWidth(const std::string& utf8, const TextStyle& style) {
  const std::shared_ptr<host::GlyphFont> font = FontOf(style);
  if (!font) return 0;
  int w = 0;
  for (char32_t cp : Decode(utf8)) w += font->Advance(cp);
  return w;
}

void DrawText(Canvas& canvas, int x, int y, const std::string& utf8, const TextStyle& style) {
  const std::shared_ptr<host::GlyphFont> font = FontOf(style);
  if (!font) return;
  const std::u32string text = Decode(utf8);
  if (style.outline.a > 0) {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        // Leaves out the four corners and the centre, so 20 shifted copies make a rounded outline.
        // They must come before the text itself, which covers their middle.
        if (dx * dx + dy * dy <= 5 && (dx || dy)) DrawGlyphs(canvas, *font, x + dx, y + dy, text, style.outline);
      }
    }
  }
  DrawGlyphs(canvas, *font, x, y, text, style.colour);
}

void DrawTextCentred(Canvas& canvas, int left, int top, int right, int bottom, const std::string& utf8,
                     const TextStyle& style) {
  const int w = TextWidth(utf8, style);
  DrawText(canvas, left + (right - left - w) / 2, top + (bottom - top - style.height) / 2, utf8, style);
}

}  // namespace demogen
