#pragma once
// Fonts and glyph coverage in the terms the text code expects of the Windows text calls:
// a font made from a font description, its cell height and ascent, integer advances per character,
// and coverage bitmaps with DWORD-aligned rows and grey levels 0..1, 0..4, 0..16 or 0..64.
// Built on FreeType and fontconfig; faces are matched by family name only, never opened
// by a path taken from a settings file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// A coverage bitmap as the glyph-outline call returns it: blackBoxY rows of `pitch` bytes
// (pitch = ((blackBoxX + 3) / 4) * 4), top row first, one level per byte. originX is the
// left bearing, originY the distance from the baseline up to the top row. A blank glyph
// (a space) has a 1 x 1 box and no bits.
struct GlyphBitmap {
  int32_t blackBoxX = 1;
  int32_t blackBoxY = 1;
  int32_t originX = 0;
  int32_t originY = 0;
  int32_t pitch = 4;
  std::vector<uint8_t> bits;
};

class GlyphFont {
 public:
  struct Impl;
  explicit GlyphFont(std::unique_ptr<Impl> impl);
  ~GlyphFont();
  GlyphFont(const GlyphFont&) = delete;
  GlyphFont& operator=(const GlyphFont&) = delete;

  // Cell height (ascent + descent) and ascent in pixels; every character has the cell height.
  int32_t Height() const;
  int32_t Ascent() const;
  // Advance of one character in whole pixels, hinted. Control characters advance 0.
  int32_t Advance(char32_t codePoint);
  // Coverage with levels 0..maxLevel, maxLevel one of 1 (no anti-aliasing), 4, 16, 64.
  // Null when the glyph cannot be made (code point 0, another maxLevel, a FreeType error).
  // Cached: the pointer stays valid until DropGlyphs or the font's end.
  const GlyphBitmap* Coverage(char32_t codePoint, int maxLevel);
  // Forgets every cached advance and bitmap (the next requests render again).
  void DropGlyphs();

  // The font file and family fontconfig chose (UTF-8).
  const std::string& FilePath() const;
  const std::string& Family() const;

 private:
  std::unique_ptr<Impl> impl_;
};

// What a LOGFONT asks for. height > 0 is the cell height in pixels, < 0 the character (em)
// height, 0 a default. Weights of 600 and more are bold; bold and italic are synthesised
// when the face has no such style.
struct FontRequest {
  std::string faceSjis;  // face name in Shift-JIS
  int32_t height = 0;
  int32_t weight = 400;
  bool italic = false;
};

// The font, or null when no usable font is installed. Fonts are kept, so making the same
// one again is cheap and finds its glyphs already rendered.
std::shared_ptr<GlyphFont> CreateGlyphFont(const FontRequest& request);

// The installed family a face name (UTF-8) maps to: the Windows Japanese faces to the IPA
// fonts, any other name to itself. Empty for an empty name.
std::string MapFaceFamily(const std::string& faceUtf8);

// The installed family the text renderer draws a face (UTF-8) with: the mapped family, or
// else the font that covers Japanese it falls back to. Empty when no font is installed.
std::string InstalledFamilyFor(const std::string& faceUtf8);
// Every name of the installed scalable families that cover Japanese (UTF-8), sorted.
std::vector<std::string> JapaneseFontFamilies();

}  // namespace host
