/*
 * Writes small pictures to a temporary folder and reads them back, with and without alpha, then
 * checks that other files are refused.
 */
#include <gtest/gtest.h>

#include "host/Png.h"
#include "tests/support/TestSupport.h"

TEST(Png, RoundTripKeepsEveryChannel) {
  testing_support::TempFolder folder;
  // Pixels are 0xAARRGGBB. Pure red, green and blue show swapped channels, the alphas run from 00
  // to FF, and 3 x 2 shows a swapped width and height.
  const uint32_t pixels[6] = {0xFF102030u, 0x80FFFFFFu, 0x00000000u, 0xFF0000FFu, 0x7F00FF00u, 0x01FF0000u};
  ASSERT_TRUE(host::WritePng(folder.File("a.png"), pixels, 3, 2));
  host::PngPicture picture;
  ASSERT_TRUE(host::ReadPng(folder.File("a.png"), picture));
  EXPECT_EQ(picture.width, 3u);
  EXPECT_EQ(picture.height, 2u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(picture.pixels[static_cast<size_t>(i)], pixels[i]) << i;
}

TEST(Png, WithoutAlphaReadsBackOpaque) {
  testing_support::TempFolder folder;
  const uint32_t pixels[1] = {0x00123456u};
  // The last argument leaves alpha out, so the 00 in the top byte is lost and reads back as FF.
  ASSERT_TRUE(host::WritePng(folder.File("b.png"), pixels, 1, 1, false));
  host::PngPicture picture;
  ASSERT_TRUE(host::ReadPng(folder.File("b.png"), picture));
  EXPECT_EQ(picture.pixels[0], 0xFF123456u);
}

TEST(Png, RefusesWhatIsNotAPng) {
  testing_support::TempFolder folder;
  FILE* f = fopen(folder.File("c.png").c_str(), "wb");
  fputs("not a picture", f);
  fclose(f);
  host::PngPicture picture;
  std::string error;
  EXPECT_FALSE(host::ReadPng(folder.File("c.png"), picture, &error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos);
  EXPECT_FALSE(host::ReadPng(folder.File("missing.png"), picture, &error));
}
