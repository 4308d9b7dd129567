#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "graphics/Image.h"
#include "graphics/TextBlend.h"
#include "graphics/TextRenderer.h"
#include "host/Text.h"

namespace {

host::GlyphBitmap Dot(uint8_t v) {
  host::GlyphBitmap g;
  g.blackBoxX = 1;
  g.blackBoxY = 1;
  g.pitch = 4;
  g.bits = {v, 0, 0, 0};
  return g;
}

TEST(TextBlend, LevelsPerFormat) {
  struct Case {
    int32_t format;
    uint8_t v, level;
  } cases[] = {
      {4, 0, 0},   {4, 1, 127},  {4, 2, 191},  {4, 3, 255},  {4, 4, 255}, {1, 1, 127}, {1, 3, 255},
      {5, 1, 31},  {5, 8, 143},  {5, 15, 255}, {5, 16, 255}, {6, 1, 7},   {6, 32, 131}, {6, 63, 255},
      {6, 64, 255}, {6, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GlyphBlendLevel(c.format, c.v), c.level) << c.format << " " << int(c.v);
}

TEST(TextBlend, PixelArithmetic) {
  struct Case {
    uint32_t old;
    int32_t format;
    uint8_t v;
    uint32_t colour;  // 0x00BBGGRR
    uint32_t result;
  } cases[] = {
      {0xFF808080, 4, 1, 0x0000FF, 0xFEBE4040},  // blended on an opaque pixel
      {0x00000000, 4, 1, 0x0000FF, 0x7FFF0000},  // transparent: the colour exactly, alpha = level
      {0x00123456, 6, 32, 0x336699, 0x83996633},
      {0x80FFFFFF, 4, 1, 0x000000, 0xBF7F7F7F},
      {0x00000000, 4, 3, 0x0000FF, 0xFFFF0000},  // level 3 of format 4 is full
      {0xFF808080, 6, 64, 0xFF0000, 0xFF0000FF},
      {0xFF808080, 5, 0, 0xFF0000, 0xFF808080},  // no coverage leaves the pixel
  };
  for (const Case& c : cases) {
    uint32_t pixel = c.old;
    BlendGlyph(0, 0, 0, Dot(c.v), c.format, c.colour, &pixel, 1, 1);
    EXPECT_EQ(pixel, c.result) << std::hex << c.old << " v " << int(c.v);
  }
}

TEST(TextBlend, PlacesByOriginAndAscentAndClips) {
  host::GlyphBitmap g;
  g.blackBoxX = 2;
  g.blackBoxY = 2;
  g.pitch = 4;
  g.originX = 1;
  g.originY = 3;
  g.bits = {64, 64, 0, 0, 64, 64, 0, 0};
  std::vector<uint32_t> area(5 * 5, 0);
  // Row 0 lands on y + ascent - originY = 1 + 4 - 3 = 2, column 0 on x + originX = 2.
  BlendGlyph(1, 1, 4, g, 6, 0xFFFFFF, area.data(), 5, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(area[y * 5 + x], (x >= 2 && x < 4 && y >= 2 && y < 4) ? 0xFFFFFFFFu : 0u);
  }
  std::vector<uint32_t> corner(2 * 2, 0);
  BlendGlyph(-2, -1, 3, g, 6, 0xFFFFFF, corner.data(), 2, 2);  // glyph pixel (1, 1) lands on (0, 0)
  EXPECT_EQ(corner, (std::vector<uint32_t>{0xFFFFFFFF, 0, 0, 0}));
  BlendGlyph(INT64_C(1) << 40, 0, 0, g, 6, 0xFFFFFF, corner.data(), 2, 2);
  EXPECT_EQ(corner, (std::vector<uint32_t>{0xFFFFFFFF, 0, 0, 0}));
}

TEST(TextBlend, ShortOrInconsistentBitmapsReadNothing) {
  host::GlyphBitmap shortBits;
  shortBits.blackBoxX = 2;
  shortBits.blackBoxY = 2;
  shortBits.pitch = 4;
  shortBits.bits = {64};  // fewer bytes than rows x pitch
  host::GlyphBitmap narrowPitch = shortBits;
  narrowPitch.bits.assign(8, 64);
  narrowPitch.pitch = 1;  // rows narrower than the box
  host::GlyphBitmap blank;  // a space: 1 x 1 box, no bits
  for (const host::GlyphBitmap* g : {&shortBits, &narrowPitch, &blank}) {
    std::vector<uint32_t> area(4 * 4, 0x11223344);
    BlendGlyph(0, 0, 2, *g, 6, 0xFFFFFF, area.data(), 4, 4);
    EXPECT_EQ(area, std::vector<uint32_t>(16, 0x11223344));
  }
}

class TextGlyphDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    LogFont lf;
    MakeLogFont(&lf, 28, SJ("ＭＳ ゴシック").c_str(), 400);
    renderer.AddFont(lf, 28, 0);
    font = renderer.Fonts().Current()->font.get();
    ASSERT_TRUE(font);
    image.Create(40, 40);
  }
  uint32_t Kanji() { return host::GetCharCode(reinterpret_cast<const uint8_t*>(SJ("漢").c_str())); }

  CTextRenderer renderer;
  host::GlyphFont* font = nullptr;
  CMemImage image;
};

// The glyph's coverage byte that lands on pixel (px, py) when its cell is at (x, y); 0
// where the bitmap does not reach.
uint8_t CoverageAt(const host::GlyphBitmap& g, int32_t ascent, int x, int y, int px, int py) {
  const int c = px - x - g.originX, r = py - (y + ascent - g.originY);
  if (c < 0 || r < 0 || c >= g.blackBoxX || r >= g.blackBoxY) return 0;
  return g.bits[static_cast<size_t>(r) * g.pitch + c];
}

// The level of a format 6 coverage byte: v * 4 + 3 below 64; 64 (and 63, whose level is
// 255) draw the colour in full.
uint32_t Level6(uint8_t v) { return v >= 63 ? 255 : v * 4u + 3; }

// White text at (3, 4) over its black shadow at (5, 6), on a transparent image, in format
// 6. Each pixel falls in one of these cases:
TEST_F(TextGlyphDrawing, ShadowIsDrawnFirstInBlack) {
  renderer.SetShadow(1);
  renderer.SetFontColor(0xFFFFFF);
  renderer.DrawGlyph(3, 4, Kanji(), image.GetBits(), 40, 40);
  const host::GlyphBitmap& g = *font->Coverage(U'漢', 64);
  const int32_t ascent = font->Ascent();
  int whiteOverShadow = 0, shadowOnly = 0, partialShadowOnly = 0, partialOverFullShadow = 0;
  for (int py = 0; py < 40; ++py) {
    for (int px = 0; px < 40; ++px) {
      const uint8_t text = CoverageAt(g, ascent, 3, 4, px, py);
      const uint8_t shadow = CoverageAt(g, ascent, 5, 6, px, py);
      const uint32_t pixel = image.GetBits()[py * 40 + px];
      SCOPED_TRACE(testing::Message() << px << "," << py << " text " << int{text} << " shadow " << int{shadow});
      if (Level6(text) == 255) {
        // Full text is white whatever lies under it: the text comes after the shadow.
        EXPECT_EQ(pixel, 0xFFFFFFFFu);
        whiteOverShadow += Level6(shadow) == 255;
      } else if (text == 0 && Level6(shadow) == 255) {
        EXPECT_EQ(pixel, 0xFF000000u);
        ++shadowOnly;
      } else if (text == 0 && shadow == 0) {
        EXPECT_EQ(pixel, 0u);
      } else if (text == 0) {
        // Black on a transparent pixel: the colour exactly, alpha = the level.
        EXPECT_EQ(pixel, Level6(shadow) << 24);
        ++partialShadowOnly;
      } else if (Level6(shadow) == 255) {
        // White at level a over opaque black: each channel (255 a + 0 (255 - a)) >> 8, alpha
        // ((255 - a) 255 >> 8) + a.
        const uint32_t a = Level6(text), channel = 255 * a >> 8, alpha = ((255 - a) * 255 >> 8) + a;
        EXPECT_EQ(pixel, alpha << 24 | channel * 0x010101u);
        ++partialOverFullShadow;
      }
    }
  }
  EXPECT_GT(whiteOverShadow, 0);
  EXPECT_GT(shadowOnly, 0);
  EXPECT_GT(partialShadowOnly, 0);
  EXPECT_GT(partialOverFullShadow, 0);
}

TEST_F(TextGlyphDrawing, OnlyShadowOneDrawsAShadow) {
  renderer.SetShadow(2);
  renderer.SetFontColor(0xFFFFFF);
  renderer.DrawGlyph(3, 4, Kanji(), image.GetBits(), 40, 40);
  const host::GlyphBitmap& g = *font->Coverage(U'漢', 64);
  int covered = 0;
  for (int py = 0; py < 40; ++py) {
    for (int px = 0; px < 40; ++px) {
      const uint8_t text = CoverageAt(g, font->Ascent(), 3, 4, px, py);
      const uint32_t pixel = image.GetBits()[py * 40 + px];
      // Only the text: white, alpha = the level (or full), nothing where it does not reach.
      EXPECT_EQ(pixel, text == 0 ? 0u : Level6(text) << 24 | 0xFFFFFFu)
          << px << "," << py;
      covered += text != 0;
    }
  }
  EXPECT_GT(covered, 0);
}

TEST_F(TextGlyphDrawing, FormatOneDrawsAsFormatFour) {
  CMemImage four;
  four.Create(40, 40);
  renderer.SetGlyphFormat(4);
  renderer.DrawGlyph(0, 0, Kanji(), four.GetBits(), 40, 40);
  renderer.SetGlyphFormat(1);
  EXPECT_EQ(renderer.GetGlyphFormat(), 1);
  renderer.DrawGlyph(0, 0, Kanji(), image.GetBits(), 40, 40);
  EXPECT_EQ(std::vector<uint32_t>(image.GetBits(), image.GetBits() + 1600),
            std::vector<uint32_t>(four.GetBits(), four.GetBits() + 1600));
  // Format 4 has the levels 127, 191 and 255 only: on a transparent image they are the alphas.
  std::set<uint32_t> alphas;
  for (int i = 0; i < 1600; ++i) alphas.insert(four.GetBits()[i] >> 24);
  EXPECT_EQ(alphas, (std::set<uint32_t>{0, 127, 191, 255}));
  for (int32_t refused : {0, 2, 3, 7, -1}) {
    renderer.SetGlyphFormat(refused);
    EXPECT_EQ(renderer.GetGlyphFormat(), 1);
  }
}

TEST_F(TextGlyphDrawing, BlankAndUndecodableCharactersDrawNothing) {
  // Spaces, a newline, a lone lead byte, an invalid pair: no pixels, nothing read or written
  // outside the area, whatever the position.
  for (uint32_t code : {0x20u, 0x8140u, 0x0Au, 0x82u, 0x817Fu}) {
    for (int32_t pos : {0, -30, 39, INT32_MIN, INT32_MAX}) renderer.DrawGlyph(pos, pos, code, image.GetBits(), 40, 40);
  }
  EXPECT_EQ(std::vector<uint32_t>(image.GetBits(), image.GetBits() + 1600), std::vector<uint32_t>(1600, 0));
  renderer.DrawGlyph(0, 0, Kanji(), nullptr, 40, 40);
  renderer.DrawGlyph(0, 0, Kanji(), image.GetBits(), 0, 40);
}

}  // namespace
