// A short line drawn with the IPA Gothic font in each glyph format, with and without the
// shadow, against committed PNGs. CORVANEL_UPDATE_GOLDENS=1 rewrites the PNGs instead.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/TextRenderer.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 40;

// Pixels 0xAARRGGBB to an RGBA PNG.
bool WritePng(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && !setjmp(png_jmpbuf(png));
  if (ok) {
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t p = pixels[y * w + x];
        row[x * 4 + 0] = static_cast<uint8_t>(p >> 16);
        row[x * 4 + 1] = static_cast<uint8_t>(p >> 8);
        row[x * 4 + 2] = static_cast<uint8_t>(p);
        row[x * 4 + 3] = static_cast<uint8_t>(p >> 24);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ok;
}

// An RGBA PNG back to 0xAARRGGBB pixels; false for anything else.
bool ReadPng(const std::string& path, std::vector<uint32_t>& pixels, int& w, int& h) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && !setjmp(png_jmpbuf(png));
  if (ok) {
    png_init_io(png, f);
    png_read_info(png, info);
    w = static_cast<int>(png_get_image_width(png, info));
    h = static_cast<int>(png_get_image_height(png, info));
    ok = png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA &&
         w > 0 && h > 0 && w <= 4096 && h <= 4096;
  }
  if (ok) {
    pixels.assign(static_cast<size_t>(w) * h, 0);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
      png_read_row(png, row.data(), nullptr);
      for (int x = 0; x < w; ++x) {
        const uint8_t* px = &row[x * 4];
        pixels[y * w + x] = static_cast<uint32_t>(px[3]) << 24 | px[0] << 16 | px[1] << 8 | px[2];
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return ok;
}

void ExpectMatchesGolden(const std::string& name, CImage& image) {
  const uint32_t* bits = image.GetBits();
  std::vector<uint32_t> pixels(bits, bits + kWidth * kHeight);
  const std::string path = testing_support::TestDataFolder() + "/" + name;
  if (const char* update = std::getenv("CORVANEL_UPDATE_GOLDENS"); update && std::string(update) == "1") {
    ASSERT_TRUE(WritePng(path, pixels, kWidth, kHeight)) << path;
    return;
  }
  std::vector<uint32_t> golden;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(path, golden, w, h)) << "missing golden " << path << " (CORVANEL_UPDATE_GOLDENS=1 writes it)";
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  size_t differing = 0;
  for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != golden[i];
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
  LOGFONTA lf;
  MakeLogFont(&lf, 28, SJ("ＭＳ ゴシック").c_str(), 400);
  const std::string text = SJ("漢字かなｶﾅ ABC。");
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.file);
    CTextRenderer renderer;
    renderer.AddFont(nullptr, lf, 28, 0);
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
