/*
 * Checks the host's glyph fonts directly, without the text renderer. Request builds a font
 * request, CreateGlyphFont turns it into a font, and the tests read cell metrics and coverage
 * bitmaps from that font. Coverage has two distinct empty answers: a bitmap without bits for a
 * blank character, and null for a code that is no character or a level count it does not accept.
 * The family and metric checks need the IPA fonts to be present.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/Glyphs.h"
#include "host/Text.h"

namespace {

host::FontRequest Request(const char* faceUtf8, int32_t height, int32_t weight = 400, bool italic = false) {
  host::FontRequest r;
  // The request carries its face name in Shift-JIS, while the literals here are UTF-8, so the name
  // is converted first.
  r.faceSjis = host::Utf8ToSjis(faceUtf8);
  r.height = height;
  r.weight = weight;
  r.italic = italic;
  return r;
}

TEST(Glyphs, WindowsFacesMapToIpaFonts) {
  EXPECT_EQ(host::MapFaceFamily("ＭＳ ゴシック"), "IPAGothic");
  EXPECT_EQ(host::MapFaceFamily("ＭＳ Ｐゴシック"), "IPAPGothic");
  EXPECT_EQ(host::MapFaceFamily("ＭＳ 明朝"), "IPAMincho");
  // A name outside the Windows set passes through unchanged.
  EXPECT_EQ(host::MapFaceFamily("DejaVu Sans"), "DejaVu Sans");
  struct Case {
    const char* face;
    const char* family;
  } cases[] = {{"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ 明朝", "IPAMincho"}};
  for (const Case& c : cases) {
    auto font = host::CreateGlyphFont(Request(c.face, 28));
    ASSERT_TRUE(font) << c.face;
    EXPECT_EQ(font->Family(), c.family);
  }
}

TEST(Glyphs, UnknownFaceFallsBackToAJapaneseFont) {
  // The empty name takes the same fallback as an unknown one.
  for (const char* face : {"No Such Face 12345", ""}) {
    auto font = host::CreateGlyphFont(Request(face, 20));
    ASSERT_TRUE(font) << face;
    const host::GlyphBitmap* kanji = font->Coverage(U'漢', 64);
    ASSERT_TRUE(kanji);
    EXPECT_FALSE(kanji->bits.empty());
    EXPECT_GT(font->Advance(U'漢'), 0);
  }
}

TEST(Glyphs, CellHeightAndFixedPitchAdvances) {
  // The odd heights 17 and 21 test the rounding of half-width advances: (17 + 1) / 2 = 9.
  for (int32_t height : {14, 17, 21, 28, 48, 68}) {
    auto font = host::CreateGlyphFont(Request("ＭＳ ゴシック", height));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Height(), height);
    // The baseline must lie in the lower half of the cell and leave room for descenders.
    EXPECT_GT(font->Ascent(), height / 2);
    EXPECT_LT(font->Ascent(), height);
    // A cell-sized em: full-width characters advance the height, half-width ones half of it.
    EXPECT_EQ(font->Advance(U'漢'), height) << height;
    EXPECT_EQ(font->Advance(U'　'), height);
    EXPECT_EQ(font->Advance(U'A'), (height + 1) / 2) << height;
    EXPECT_EQ(font->Advance(U'ｱ'), font->Advance(U'A'));
    EXPECT_EQ(font->Advance(U'\n'), 0);
  }
  // A negative height asks for the em, so the cell is at least as tall.
  auto em = host::CreateGlyphFont(Request("ＭＳ ゴシック", -20));
  ASSERT_TRUE(em);
  // At -20 the em is 20, so a kanji advances 20 whatever the cell height turns out to be.
  EXPECT_EQ(em->Advance(U'漢'), 20);
  EXPECT_GE(em->Height(), 20);
}

TEST(Glyphs, ProportionalFaceHasNarrowLetters) {
  auto font = host::CreateGlyphFont(Request("ＭＳ Ｐゴシック", 28));
  ASSERT_TRUE(font);
  EXPECT_LT(font->Advance(U'i'), font->Advance(U'W'));
}

TEST(Glyphs, CoverageHasGdiLayoutAndLevels) {
  auto font = host::CreateGlyphFont(Request("ＭＳ ゴシック", 28));
  ASSERT_TRUE(font);
  for (int levels : {1, 4, 16, 64}) {
    const host::GlyphBitmap* g = font->Coverage(U'漢', levels);
    ASSERT_TRUE(g) << levels;
    // Rows are padded up to a multiple of four bytes: a box 25 wide gives (25 + 3) / 4 * 4 = 28.
    EXPECT_EQ(g->pitch, (g->blackBoxX + 3) / 4 * 4);
    EXPECT_EQ(g->bits.size(), static_cast<size_t>(g->pitch) * g->blackBoxY);
    EXPECT_LE(g->blackBoxX, 28);
    // originY is the height of the bitmap's top row above the baseline; it may pass the ascent by
    // one pixel at most.
    EXPECT_LE(g->originY, font->Ascent() + 1);
    // Coverage runs from 0 to levels inclusive, so 64 levels peak at 64 and not 63.
    uint8_t top = *std::max_element(g->bits.begin(), g->bits.end());
    EXPECT_EQ(top, levels) << "a kanji has fully covered pixels";
    // Padding columns stay empty.
    for (int r = 0; r < g->blackBoxY; ++r) {
      for (int c = g->blackBoxX; c < g->pitch; ++c) EXPECT_EQ(g->bits[r * g->pitch + c], 0);
    }
    // With one level a pixel is either 0 or 1, so there are no values in between to look for.
    if (levels > 1) {
      EXPECT_TRUE(std::any_of(g->bits.begin(), g->bits.end(), [&](uint8_t v) { return v > 0 && v < levels; }))
          << "anti-aliased edges";
    }
  }
  EXPECT_EQ(font->Coverage(U'漢', 8), nullptr);
}

TEST(Glyphs, BlankAndUndecodableGlyphs) {
  auto font = host::CreateGlyphFont(Request("ＭＳ ゴシック", 28));
  ASSERT_TRUE(font);
  for (char32_t blank : {U' ', U'　', U'\n', U'\t'}) {
    const host::GlyphBitmap* g = font->Coverage(blank, 64);
    // A blank still returns a bitmap, which lets a caller tell it from an undecodable code.
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->bits.empty());
  }
  EXPECT_EQ(font->Coverage(0, 64), nullptr);  // stands for a code that is no character
  // A code that is no character has no bitmap but still takes up width.
  EXPECT_GT(font->Advance(0), 0);
  // 0x110000 is one past the last Unicode code point, 0x10FFFF.
  EXPECT_EQ(font->Coverage(0x110000, 64), nullptr);
}

TEST(Glyphs, FontsAndGlyphsAreKept) {
  auto a = host::CreateGlyphFont(Request("ＭＳ ゴシック", 28));
  auto b = host::CreateGlyphFont(Request("ＭＳ ゴシック", 28));
  // Equal requests share one font object, so the pointers themselves are compared.
  EXPECT_EQ(a.get(), b.get());
  const host::GlyphBitmap* first = a->Coverage(U'字', 64);
  EXPECT_EQ(a->Coverage(U'字', 64), first);
  // Height is part of what tells fonts apart: 27 and 28 give separate objects.
  auto other = host::CreateGlyphFont(Request("ＭＳ ゴシック", 27));
  EXPECT_NE(other.get(), a.get());
}

TEST(Glyphs, SynthesisedBoldAndItalic) {
  auto regular = host::CreateGlyphFont(Request("ＭＳ ゴシック", 28));
  auto bold = host::CreateGlyphFont(Request("ＭＳ ゴシック", 28, 700));
  auto italic = host::CreateGlyphFont(Request("ＭＳ ゴシック", 28, 400, true));
  ASSERT_TRUE(regular && bold && italic);
  // Bold widens the advance by one pixel, here from 28 to 29.
  EXPECT_EQ(bold->Advance(U'漢'), regular->Advance(U'漢') + 1);
  // Sums the coverage bytes, so heavier strokes give a larger total.
  auto ink = [](const host::GlyphBitmap* g) {
    int sum = 0;
    for (uint8_t v : g->bits) sum += v;
    return sum;
  };
  EXPECT_GT(ink(bold->Coverage(U'漢', 64)), ink(regular->Coverage(U'漢', 64)));
  EXPECT_NE(italic->Coverage(U'I', 64)->bits, regular->Coverage(U'I', 64)->bits);
}

TEST(Glyphs, DamagedHeightsStayBounded) {
  // INT32_MIN has no positive int32_t counterpart, so simply negating it to get the em would
  // overflow.
  for (int32_t height : {INT32_MIN, -100000, 100000, INT32_MAX}) {
    auto font = host::CreateGlyphFont(Request("ＭＳ ゴシック", height));
    ASSERT_TRUE(font) << height;
    // Extreme heights still give a font, with its cell held between 1 and 2048.
    EXPECT_LE(font->Height(), 2048);
    EXPECT_GE(font->Height(), 1);
  }
}

}  // namespace
