/*
 * Draws Shift-JIS text by walking its character codes, measuring each with the current font and
 * blending its coverage bitmap into a 32-bit pixel area. The one-line calls measure the whole text
 * first, then hand a start and a gap to DrawLine. The wrapped, up-to-n and single-character calls
 * share LayOut and differ in the LayoutPlan they pass and in how their box is mapped. Both paths
 * end in DrawGlyphAt, where BlendGlyph clips, so pen positions may lie outside the area. Positions
 * are 64-bit to keep sums of 32-bit arguments from overflowing.
 */
#include "graphics/TextRenderer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "graphics/Image.h"
#include "graphics/TextBlend.h"
#include "host/Text.h"

namespace {

constexpr uint32_t kFullWidthSpace = 0x8140;

bool IsSpace(uint32_t code) { return code == ' ' || code == kFullWidthSpace; }

// The level count asked of the font has to match the format passed to BlendGlyph, whose tables
// expect coverage from 0 to this number.
int32_t LevelsOf(int32_t format) {
  switch (format) {
    case CTextRenderer::kFormatGray4: return 16;
    case CTextRenderer::kFormatGray8: return 64;
    default: return 4;  // 1 is requested as 4
  }
}

int32_t ClampToInt(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

int32_t EndOffset(const uint8_t* text) { return ClampToInt(static_cast<int64_t>(std::strlen(
    reinterpret_cast<const char*>(text))) + 1); }

}  // namespace

// The pixel area drawn into: pitch x height pixels.
struct CTextRenderer::Target {
  uint32_t* pixels = nullptr;
  int32_t pitch = 0;
  int32_t height = 0;
  bool Usable() const { return pixels && pitch > 0 && height > 0; }
};

// Which characters of the wrapped layout are drawn and where it stops. Numbers are 1-based.
struct CTextRenderer::LayoutPlan {
  int64_t stopBefore = INT64_MAX;  // return the offset of this character before laying it out
  int64_t stopAfter = INT64_MAX;   // return the offset after this character once drawn
  int64_t drawOnly = 0;            // 0 draws every character, else only this one
  RECT* cell = nullptr;            // receives the cell of character drawOnly
};

void CTextRenderer::SetGlyphFormat(int32_t format) {
  if (format == kFormatBitmap || format == kFormatGray2 || format == kFormatGray4 || format == kFormatGray8) {
    glyphFormat_ = format;
  }
}

CharExtent CTextRenderer::MeasureChar(uint32_t code) const {
  const CFontRecord* record = fonts_.Current();
  if (!record || !record->font) return {};
  return {record->font->Advance(host::DecodeCp932(code)), record->font->Height()};
}

void CTextRenderer::DrawGlyph(int32_t x, int32_t y, uint32_t code, uint32_t* pixels, int32_t pitch, int32_t height) {
  DrawGlyphAt(x, y, code, Target{pixels, pitch, height});
}

void CTextRenderer::DrawGlyphAt(int64_t x, int64_t y, uint32_t code, const Target& target) {
  CFontRecord* record = fonts_.Current();
  if (!record || !record->font || !target.Usable()) return;
  host::GlyphFont& font = *record->font;
  const host::GlyphBitmap* glyph = font.Coverage(host::DecodeCp932(code), LevelsOf(glyphFormat_));
  if (!glyph) return;
  // The shadow goes down first, so the glyph covers it where the two overlap.
  if (shadow_ == 1) {
    BlendGlyph(x + 2, y + 2, font.Ascent(), *glyph, glyphFormat_, 0, target.pixels, target.pitch, target.height);
  }
  BlendGlyph(x, y, font.Ascent(), *glyph, glyphFormat_, record->colour, target.pixels, target.pitch, target.height);
}

int64_t CTextRenderer::MeasureLine(const uint8_t* text, int32_t* count) const {
  int64_t total = 0;
  *count = 0;
  for (const uint8_t* p = text; *p; p += host::CharByteCount(host::GetCharCode(p)), ++*count) total += MeasureChar(host::GetCharCode(p)).cx;
  return total;
}

void CTextRenderer::DrawLine(int64_t x, int64_t y, int64_t gap, const uint8_t* text, const Target& target) {
  for (const uint8_t* p = text; *p;) {
    const uint32_t code = host::GetCharCode(p);
    // A space is not drawn but still moves the pen by its advance and the gap.
    if (!IsSpace(code)) DrawGlyphAt(x, y, code, target);
    x += MeasureChar(code).cx + gap;
    p += host::CharByteCount(code);
  }
}

int32_t CTextRenderer::DrawTextCentered(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text,
                                        CImage* surface) {
  Target target = TargetOf(surface);
  if (!text || !*text || !target.Usable() || !fonts_.Current()) return 0;
  int32_t count = 0;
  const int64_t gap = (static_cast<int64_t>(w) - MeasureLine(text, &count)) / 2;
  // A box 100 wide with 60 of text gives a gap of 20; with 99 of text, 1 / 2 truncates to 0 and
  // nothing is drawn.
  if (gap <= 0) return 0;
  const int64_t top = std::max<int64_t>(0, static_cast<int64_t>(h) - MeasureChar(host::GetCharCode(text)).cy) / 2;
  DrawLine(static_cast<int64_t>(x) + gap, y + top, 0, text, target);
  return count;
}

int32_t CTextRenderer::DrawTextJustified(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text,
                                         CImage* surface) {
  Target target = TargetOf(surface);
  if (!text || !*text || !target.Usable() || !fonts_.Current()) return 0;
  int32_t count = 0;
  const int64_t total = MeasureLine(text, &count);
  // A negative gap (a line wider than the box) is kept: the characters overlap.
  const int64_t gap = (static_cast<int64_t>(w) - total) / (count + 1);
  // There is one more gap than characters, so both ends get one: four 16-pixel characters in 104
  // give (104 - 64) / 5 = 8. Division truncates towards zero, so text 4 pixels too wide gives -4 /
  // 5 = 0 and also stops here.
  if (gap == 0) return 0;
  const int64_t top = std::max<int64_t>(0, static_cast<int64_t>(h) - MeasureChar(host::GetCharCode(text)).cy);
  DrawLine(static_cast<int64_t>(x) + gap, y + top, gap, text, target);
  return count;
}

// Every character reached is measured and moves the pen, drawn or not, so its place does not
// depend on what the plan draws. Height is tested only after a wrap or a line break: the first
// line is drawn even in a box lower than the font.
int32_t CTextRenderer::LayOut(int64_t left, int64_t top, int64_t right, int64_t bottom, const uint8_t* text,
                              const Target& target, const LayoutPlan& plan) {
  // Cleared ahead of the checks, so every early return leaves the caller an empty cell.
  if (plan.cell) *plan.cell = RECT{};
  if (!text || !*text || !target.Usable() || !fonts_.Current() || !fonts_.Current()->font) return 0;
  const int64_t lineHeight = fonts_.Current()->font->Height();
  const uint8_t* p = text;
  int64_t penX = left, penY = top;
  auto offset = [&] { return ClampToInt(p - text); };

  // A leading '\n' is skipped without moving; any more of them each start a new line.
  if (*p == '\n') {
    ++p;
    if (*p == '\n') {
      for (; *p == '\n'; ++p) penY += lineSpacing_ + lineHeight;
      if (penY + lineHeight > bottom) return offset();
    }
  }
  for (int64_t number = 1; *p; ++number) {
    // Tested before the wrap, so the stop does not depend on whether this character would still
    // fit. Line breaks in front of it are already behind the offset.
    if (number >= plan.stopBefore) return offset();
    const uint32_t code = host::GetCharCode(p);
    const CharExtent size = MeasureChar(code);
    // Only the advance has to fit, not the letter spacing after it: in a box 36 wide, 16-pixel
    // characters with spacing 4 start at 0 and 20, and the second ends exactly at 36. A character
    // wider than the whole box also moves down a line and, if the height allows, is drawn there.
    if (penX + size.cx > right) {
      penX = left;
      penY += lineSpacing_ + size.cy;
      if (penY + size.cy > bottom) return offset();
    }
    if (plan.drawOnly == 0 || plan.drawOnly == number) {
      if (!IsSpace(code)) DrawGlyphAt(penX, penY, code, target);
      // A space gets its cell too, although nothing is drawn for it.
      if (plan.cell && plan.drawOnly == number) {
        *plan.cell = RECT{ClampToInt(penX), ClampToInt(penY), ClampToInt(penX + size.cx), ClampToInt(penY + size.cy)};
      }
    }
    penX += size.cx + letterSpacing_;
    p += host::CharByteCount(code);
    // Comes before the line breaks are consumed, so the offset points at a following '\n', not
    // past it.
    if (number >= plan.stopAfter) return offset();
    if (*p == '\n') {
      for (; *p == '\n'; ++p) {
        penX = left;
        penY += lineSpacing_ + size.cy;
      }
      if (penY + size.cy > bottom) return offset();
    }
  }
  return EndOffset(text);
}

int32_t CTextRenderer::DrawTextWrappedIn(const RECT& box, const uint8_t* text, uint32_t* pixels,
                                         const RECT& surface) {
  // The surface rectangle gives both size and origin: its width is the row pitch, and box.left 130
  // with surface.left 100 becomes column 30.
  Target target{pixels, RectWidth(surface), RectHeight(surface)};
  return LayOut(static_cast<int64_t>(box.left) - surface.left, static_cast<int64_t>(box.top) - surface.top,
                static_cast<int64_t>(box.right) - surface.left, static_cast<int64_t>(box.bottom) - surface.top, text,
                target, LayoutPlan{});
}

int32_t CTextRenderer::DrawTextWrappedPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text,
                                             uint32_t* pixels, int32_t left, int32_t top, int32_t right,
                                             int32_t bottom) {
  // Far edges saturate at the 32-bit limits; a wrapped sum would put the right edge left of x.
  RECT box{x, y, ClampToInt(static_cast<int64_t>(x) + w), ClampToInt(static_cast<int64_t>(y) + h)};
  return DrawTextWrappedIn(box, text, pixels, RECT{left, top, right, bottom});
}

int32_t CTextRenderer::DrawTextWrapped(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text,
                                       CImage* surface) {
  // Checked here because rect is read below, before LayOut could reject the target.
  if (!surface) return 0;
  const RECT& r = surface->rect;
  return DrawTextWrappedPixels(x, y, w, h, text, TargetOf(surface).pixels, r.left, r.top, r.right, r.bottom);
}

int32_t CTextRenderer::DrawTextUpToIn(const RECT& box, const uint8_t* text, uint32_t* pixels, const RECT& surface,
                                      int32_t n, uint8_t all) {
  Target target{pixels, RectWidth(surface), RectHeight(surface)};
  LayoutPlan plan;
  // n = 3 stops before character 4, and n of 0 or less stops before the first. The 64-bit sum
  // keeps the largest n from overflowing.
  plan.stopBefore = std::max<int64_t>(n, 0) + 1;
  plan.drawOnly = all == 1 ? 0 : n;
  return LayOut(static_cast<int64_t>(box.left) - surface.left, static_cast<int64_t>(box.top) - surface.top,
                static_cast<int64_t>(box.right) - surface.left, static_cast<int64_t>(box.bottom) - surface.top, text,
                target, plan);
}

int32_t CTextRenderer::DrawTextUpToPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text,
                                          uint32_t* pixels, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                          int32_t n, uint8_t all) {
  RECT box{x, y, ClampToInt(static_cast<int64_t>(x) + w), ClampToInt(static_cast<int64_t>(y) + h)};
  return DrawTextUpToIn(box, text, pixels, RECT{left, top, right, bottom}, n, all);
}

int32_t CTextRenderer::DrawTextUpTo(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text, CImage* surface,
                                    int32_t n, uint8_t all) {
  if (!surface) return 0;
  const RECT& r = surface->rect;
  return DrawTextUpToPixels(x, y, w, h, text, TargetOf(surface).pixels, r.left, r.top, r.right, r.bottom, n, all);
}

int32_t CTextRenderer::DrawTextCharAt(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text,
                                      CImage* surface, int32_t n, RECT* out) {
  RECT ignored;
  LayoutPlan plan;
  if (n < 1) plan.stopBefore = 1;  // there is no character n: stop before the first
  // For the text "AB", n = 2 returns 2 right after drawing B, while n = 3 runs off the end and
  // returns length + 1 = 3 with an empty cell.
  plan.stopAfter = n;
  plan.drawOnly = n;
  plan.cell = out ? out : &ignored;
  return LayOut(x, y, static_cast<int64_t>(x) + w, static_cast<int64_t>(y) + h, text, TargetOf(surface), plan);
}

CTextRenderer::Target CTextRenderer::TargetOf(CImage* surface) {
  // The default Target is not Usable, so callers passing a null surface get 0 back without a check
  // of their own.
  if (!surface) return {};
  return {surface->DrawablePixels(), surface->GetRectWidth(), surface->GetRectHeight()};
}
