#pragma once
// Shift-JIS text drawn glyph by glyph into 32-bit images: a list of fonts, and one-line
// centred and justified, wrapped and typewriter layouts. The renderer blends the coverage
// bitmaps into the pixels itself; the fonts only measure and supply coverage.
#include <cstdint>
#include <memory>
#include <vector>

#include "host/Geometry.h"
#include "host/Glyphs.h"
#include "records/Font.h"

class CImage;

// A font description: the given height, weight and face (at most 31 bytes), default
// character set, fixed pitch, everything else 0.
void MakeLogFont(LogFont* out, int32_t height, const char* face, int32_t weight);

// One font of the renderer: the description it is made from, its colour and its id. Only
// the current record holds its font; the others make it again when selected.
struct CFontRecord {
  std::shared_ptr<host::GlyphFont> font;  // null while deselected, or when no installed font fits
  LogFont logfont{};
  ColorRef colour = 0xFFFFFF;
  uint32_t id = 0;

  void Create(const LogFont& lf, int32_t height);
  void Reselect();
  void Deselect();
  void SetColor(ColorRef c);
  void Destroy();
};

class CFontList {
 public:
  CFontList() = default;
  CFontList(const CFontList&) = delete;
  CFontList& operator=(const CFontList&) = delete;
  ~CFontList() { ReleaseAll(); }

  // Makes font `id` (again) from lf with the given height; it becomes current.
  void Add(const LogFont& lf, int32_t height, uint32_t id);
  // Makes the first font with this id current; an unknown id keeps the current one.
  void Select(uint32_t id);
  void SetColor(ColorRef c);
  ColorRef GetColor() const;
  void ReleaseAll();

  // The current record, null when there is none.
  const CFontRecord* Current() const { return current == 0 ? nullptr : &records[current - 1]; }
  CFontRecord* Current() { return current == 0 ? nullptr : &records[current - 1]; }

  uint32_t current = 0;  // 1-based index into records, 0 for none
  std::vector<CFontRecord> records;
};

// Size of one character: its advance and the font's cell height.
struct CharExtent {
  int32_t cx = 0;
  int32_t cy = 0;
};

class CTextRenderer {
 public:
  // Glyph formats: 1 (drawn as 4), 4 (grey levels 0-4), 5 (0-16), 6 (0-64).
  static constexpr int32_t kFormatBitmap = 1;
  static constexpr int32_t kFormatGray2 = 4;
  static constexpr int32_t kFormatGray4 = 5;
  static constexpr int32_t kFormatGray8 = 6;

  void AddFont(const LogFont& lf, int32_t height, uint32_t id) { fonts_.Add(lf, height, id); }
  void SetCurrentFont(uint32_t id) { fonts_.Select(id); }
  void SetFontColor(ColorRef c) { fonts_.SetColor(c); }
  void ReleaseFonts() { fonts_.ReleaseAll(); }
  // Stores 1, 4, 5 or 6; other values are ignored.
  void SetGlyphFormat(int32_t format);
  // 1 draws every glyph first in black 2 pixels right and down; other values no shadow.
  void SetShadow(uint8_t shadow) { shadow_ = shadow; }
  // Extra pixels after every character, and between lines, in the wrapped and typewriter layouts.
  void SetLetterSpacing(int32_t pixels) { letterSpacing_ = pixels; }
  void SetLineSpacing(int32_t pixels) { lineSpacing_ = pixels; }

  CFontList& Fonts() { return fonts_; }
  const CFontList& Fonts() const { return fonts_; }
  uint8_t GetShadow() const { return shadow_; }
  int32_t GetGlyphFormat() const { return glyphFormat_; }
  int32_t GetLetterSpacing() const { return letterSpacing_; }
  int32_t GetLineSpacing() const { return lineSpacing_; }

  // Advance and height of a character code with the current font; zero without one.
  CharExtent MeasureChar(uint32_t code) const;

  // One character with its cell's top-left at (x, y) of the pitch x height pixel area.
  void DrawGlyph(int32_t x, int32_t y, uint32_t code, uint32_t* pixels, int32_t pitch, int32_t height);

  // The drawing calls return 0 at once when the text or the pixels are null, the text is
  // empty, or no font is current.

  // One line centred in the box (surface pixels); the number of characters, or 0 when the
  // line is not narrower than the box by 2 pixels or more (nothing is drawn then).
  int32_t DrawTextCentered(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text, CImage* surface);
  // One line spread evenly over the box (surface pixels), sitting on its bottom; the number
  // of characters, or 0 when the even gap comes out 0 (nothing is drawn then).
  int32_t DrawTextJustified(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text, CImage* surface);

  // The whole text wrapped in the box, which is in screen coordinates (mapped into the
  // surface through its placement). Returns the byte offset where the box ran out, or the
  // text length + 1 when everything was drawn.
  int32_t DrawTextWrapped(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text, CImage* surface);
  int32_t DrawTextWrappedPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text, uint32_t* pixels,
                                int32_t left, int32_t top, int32_t right, int32_t bottom);
  int32_t DrawTextWrappedIn(const RECT& box, const uint8_t* text, uint32_t* pixels, const RECT& surface);

  // The wrapped layout drawing characters 1..n (all = 1) or only character n; returns the
  // offset of character n + 1, where the box ran out, or the text length + 1.
  int32_t DrawTextUpTo(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text, CImage* surface, int32_t n,
                       uint8_t all);
  int32_t DrawTextUpToPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text, uint32_t* pixels,
                             int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t n, uint8_t all);
  int32_t DrawTextUpToIn(const RECT& box, const uint8_t* text, uint32_t* pixels, const RECT& surface, int32_t n,
                         uint8_t all);

  // The typewriter step: the wrapped layout in the box (surface pixels) drawing only
  // character n (1-based). *out = that character's cell as left, top, right, bottom, empty
  // when the text or the box ended first. Returns the offset after character n, where the
  // box ran out, or the text length + 1.
  int32_t DrawTextCharAt(int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* text, CImage* surface, int32_t n,
                         RECT* out);

 private:
  struct Target;
  struct LayoutPlan;
  int32_t LayOut(int64_t left, int64_t top, int64_t right, int64_t bottom, const uint8_t* text, const Target& target,
                 const LayoutPlan& plan);
  void DrawGlyphAt(int64_t x, int64_t y, uint32_t code, const Target& target);
  // Sum of the advances of a one-line text, and its number of characters.
  int64_t MeasureLine(const uint8_t* text, int32_t* count) const;
  // A one-line text from (x, y), `gap` extra pixels after each character, spaces not drawn.
  void DrawLine(int64_t x, int64_t y, int64_t gap, const uint8_t* text, const Target& target);
  static Target TargetOf(CImage* surface);

  CFontList fonts_;
  uint8_t shadow_ = 0;
  int32_t glyphFormat_ = kFormatGray8;
  int32_t letterSpacing_ = 0;
  int32_t lineSpacing_ = 10;
};
