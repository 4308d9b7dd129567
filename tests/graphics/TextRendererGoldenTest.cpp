// A short line drawn with the IPA Gothic font in each glyph format, with and without the
// shadow, against committed PNGs. CORVANEL_UPDATE_GOLDENS=1 rewrites the PNGs instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/TextRenderer.h"
#include "host/Png.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 40;

void ExpectMatchesGolden(const std::string& name, CImage& image) {
  const uint32_t* bits = image.GetBits();
  std::vector<uint32_t> pixels(bits, bits + kWidth * kHeight);
  const std::string path = testing_support::TestDataFolder() + "/" + name;
  if (const char* update = std::getenv("CORVANEL_UPDATE_GOLDENS"); update && std::string(update) == "1") {
    ASSERT_TRUE(host::WritePng(path, pixels.data(), kWidth, kHeight)) << path;
    return;
  }
  host::PngPicture golden;
  std::string error;
  ASSERT_TRUE(host::ReadPng(path, golden, &error)) << error << " (CORVANEL_UPDATE_GOLDENS=1 writes " << path << ")";
  ASSERT_EQ(golden.width, static_cast<uint32_t>(kWidth));
  ASSERT_EQ(golden.height, static_cast<uint32_t>(kHeight));
  size_t differing = 0;
  for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != golden.pixels[i];
  EXPECT_EQ(differing, 0u) << name;
}

struct GoldenCase {
  const char* file;
  int32_t format;
  uint8_t shadow;
  bool opaqueBackground;
};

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
    ExpectMatchesGolden(c.file, image);
  }
}

}  // namespace
