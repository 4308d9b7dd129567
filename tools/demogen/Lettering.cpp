/*
 * Draws one line of text centred on a point. The UTF-8 is split into code points, their advances
 * are summed to find the left edge, and each glyph's coverage is then blended in at a moving pen.
 */
#include "tools/demogen/Lettering.h"

#include <cstdint>
#include <vector>

#include "host/Glyphs.h"
#include "host/Text.h"

namespace demogen {
namespace {

// The first byte gives the length and its own low bits; each later byte adds six. C3 A9 gives 3,
// then 3 * 64 + 0x29 = 0xE9. A sequence cut off at the end stops there.
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<uint8_t>(utf8[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < utf8.size(); ++k) cp = cp << 6 | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

}  // namespace

bool PaintText(Canvas& canvas, const std::string& utf8, int cellHeight, const Colour& colour, float cx, float cy) {
  host::FontRequest request;
  request.faceSjis = host::Utf8ToSjis("ＭＳ ゴシック");
  request.height = cellHeight;
  request.weight = 700;
  const std::shared_ptr<host::GlyphFont> font = host::CreateGlyphFont(request);
  if (!font) return false;
  const std::vector<char32_t> text = CodePoints(utf8);
  int width = 0;
  for (char32_t cp : text) width += font->Advance(cp);
  int pen = static_cast<int>(cx - width / 2.0f + 0.5f);
  const int baseline = static_cast<int>(cy - font->Height() / 2.0f + 0.5f) + font->Ascent();
  for (char32_t cp : text) {
    const host::GlyphBitmap* glyph = font->Coverage(cp, 64);
    // Glyphs before this one are already on the canvas when it returns false.
    if (!glyph) return false;
    // A blank glyph has a box but no bits.
    if (glyph->bits.size() < static_cast<size_t>(glyph->pitch) * glyph->blackBoxY) glyph = nullptr;
    for (int y = 0; glyph && y < glyph->blackBoxY; ++y) {
      for (int x = 0; x < glyph->blackBoxX; ++x) {
        // Coverage was asked for in 64 levels, so 32 means half covered; the two numbers must stay
        // equal.
        const uint8_t level = glyph->bits[static_cast<size_t>(y) * glyph->pitch + x];
        canvas.Cover(pen + glyph->originX + x, baseline - glyph->originY + y, colour, level / 64.0f);
      }
    }
    pen += font->Advance(cp);
  }
  return true;
}

}  // namespace demogen
