// A short line drawn with the IPA Gothic font in each glyph format, with and without the
// shadow, against committed PNGs, and the grey levels and colours each format allows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "graphics/Image.h"
#include "graphics/TextRenderer.h"
#include "host/Text.h"
#include "tests/support/Goldens.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 40;

struct GoldenCase {
  const char* file;
  int32_t format;
  uint8_t shadow;
  bool opaqueBackground;
};

// The blend levels of a format's coverage values, worked out from its rule: 1 and 4 give
// (v * 64 & 255) + 63 for v = 1, 2, 3 (127, 191, 255); 5 gives v * 16 + 15; 6 gives v * 4 + 3;
// the top value is full (255).
std::set<uint32_t> Levels(int32_t format) {
  std::set<uint32_t> levels{255};
  const uint32_t top = format == 5 ? 16 : format == 6 ? 64 : 4, step = 256 / top;
  for (uint32_t v = 1; v < top; ++v) levels.insert(v * step + step - 1);
  return levels;
}

constexpr uint32_t kText = 0xFFC040;  // the colour 0x40C0FF as a pixel: R FF, G C0, B 40
constexpr uint32_t kBackdrop = 0xFF203040u;

// What every pixel of a case may be, from the blend rule alone: on a transparent image a
// glyph pixel is the text colour exactly at one of the format's levels, a shadow pixel
// black at a level; on the opaque backdrop every pixel stays (nearly) opaque and the
// line's full pixels are the text colour.
void ExpectLevelsAndColours(const GoldenCase& c, const uint32_t* pixels) {
  const std::set<uint32_t> levels = Levels(c.format);
  size_t full = 0, untouched = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const uint32_t p = pixels[i], alpha = p >> 24;
    full += p == (0xFF000000u | kText);
    if (c.opaqueBackground) {
      untouched += p == kBackdrop;
      // ((255 - a) * 255 >> 8) + a is 255, or 254 where the shift rounds down: one less for
      // each blend, the shadow's and the text's.
      ASSERT_GE(alpha, c.shadow == 1 ? 253u : 254u) << i;
    } else if (c.shadow == 0) {
      untouched += p == 0;
      if (alpha != 0) {
        ASSERT_EQ(p & 0xFFFFFF, kText) << i;
        ASSERT_EQ(levels.count(alpha), 1u) << i << ": alpha " << alpha;
      }
    } else if (alpha != 0 && (p & 0xFFFFFF) == 0) {
      ASSERT_EQ(levels.count(alpha), 1u) << i << ": shadow alpha " << alpha;  // shadow alone
    }
  }
  EXPECT_GT(full, 0u);
  if (c.shadow == 0 || c.opaqueBackground) {
    EXPECT_GT(untouched, size_t{kWidth * kHeight / 2});
  }
  // Nothing above or left of the line's box: the pen starts at (4, 4).
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (x < 4 || y < 4) {
        ASSERT_EQ(pixels[y * kWidth + x], c.opaqueBackground ? kBackdrop : 0u) << x << "," << y;
      }
    }
  }
}

TEST(TextRendererGolden, ShortLineInEachMode) {
  const GoldenCase cases[] = {
      {"text_format1.png", 1, 0, false},  {"text_format4.png", 4, 0, false},
      {"text_format5.png", 5, 0, false},  {"text_format6.png", 6, 0, false},
      {"text_format6_shadow.png", 6, 1, false}, {"text_format6_shadow_opaque.png", 6, 1, true},
      {"text_format4_shadow_opaque.png", 4, 1, true},
  };
  LogFont lf;
  MakeLogFont(&lf, 28, SJ("ＭＳ ゴシック").c_str(), 400);
  const std::string text = SJ("漢字かなｶﾅ ABC。");
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.file);
    CTextRenderer renderer;
    renderer.AddFont(lf, 28, 0);
    ASSERT_EQ(renderer.Fonts().Current()->font->Family(), "IPAGothic");
    renderer.SetGlyphFormat(c.format);
    renderer.SetShadow(c.shadow);
    renderer.SetFontColor(0x40C0FF);  // warm yellow, so the channels differ
    CMemImage image;
    image.Create(kWidth, kHeight);
    if (c.opaqueBackground) image.ClearOpaque(0x203040);
    EXPECT_EQ(renderer.DrawTextWrapped(4, 4, kWidth - 8, kHeight - 4, reinterpret_cast<const uint8_t*>(text.c_str()),
                                       &image),
              static_cast<int32_t>(text.size()) + 1);
    ExpectLevelsAndColours(c, image.GetBits());
    testing_support::ExpectMatchesGolden(c.file, image.GetBits(), kWidth, kHeight);
  }
}

}  // namespace
