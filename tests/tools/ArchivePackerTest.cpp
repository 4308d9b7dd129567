/*
 * Packs archives from text manifests and reads them back through the game's own loaders, so the
 * writers and the readers are checked against each other. Each test writes its manifest into a
 * private temporary folder, calls PackArchive with the archive kind, and opens the result. The
 * last test feeds in broken manifests and looks at the error text instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "graphics/AnimeImage.h"
#include "graphics/Image.h"
#include "graphics/ImageArchive.h"
#include "graphics/MaskArchive.h"
#include "host/Png.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"
#include "tools/archives/ArchiveManifests.h"

namespace {

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// packer opens the file.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

TEST(ArchivePacker, PicturesFromPngAndFills) {
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  const uint32_t png[4] = {0xFF010203u, 0xFF040506u, 0x80070809u, 0x000A0B0Cu};
  ASSERT_TRUE(host::WritePng(folder.File("panel.png"), png, 2, 2));
  WriteText(folder.File("pictures.txt"),
            "# the message window\n"
            "format bzip2\n"
            "picture \"メッセージ1\" \"name f\" panel.png 100 400\n"
            "size 800 600\n"
            "fill メッセージ1 base1 4 3 FF336699 0 0\n");
  std::string error;
  ASSERT_TRUE(archives::PackArchive("images", folder.File("pictures.txt"), folder.File("Sys_c.pcd"), &error)) << error;
  CImageArchive archive;
  ASSERT_TRUE(archive.Open(folder.File("Sys_c.pcd").c_str()));
  CMemImage image;
  // The result is the picture's index in manifest order: 0 here, 1 for the fill below. The name
  // with a space in it needs quotes in the manifest, and the others do without.
  ASSERT_EQ(image.LoadFromArchive(archive, SJ("メッセージ1").c_str(), "name f"), 0);
  // The width comes from the size line, which applies to the picture above it; the PNG itself is
  // only 2 wide.
  EXPECT_EQ(image.GetWidth(), 800u);
  EXPECT_EQ(image.rect.left, 100);
  // Top 400 plus the PNG's 2 rows.
  EXPECT_EQ(image.rect.bottom, 402);
  // In a picture 2 wide, index 2 starts the second row, so a flipped row order or a lost alpha
  // would show.
  EXPECT_EQ(image.GetBits()[2], 0x80070809u);
  ASSERT_EQ(image.LoadFromArchive(archive, SJ("メッセージ1").c_str(), "base1"), 1);
  // The last of the 4 x 3 = 12 filled pixels.
  EXPECT_EQ(image.GetBits()[11], 0xFF336699u);
}

TEST(ArchivePacker, AnimationsAndMasks) {
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  WriteText(folder.File("anime.txt"),
            "animation LOGO 800 600 1\n"
            "steps 10 10\n"
            "cel-fill 8 8 FFFFFFFF 0 0\n"
            "at 1 100 100 128\n"
            "at 1 110 100 255\n");
  std::string error;
  ASSERT_TRUE(archives::PackArchive("anime", folder.File("anime.txt"), folder.File("Anime_c.pcd"), &error)) << error;
  CAnimeArchive archive;
  ASSERT_TRUE(archive.Open(folder.File("Anime_c.pcd").c_str()));
  CAnimeImage anim;
  ASSERT_TRUE(anim.Load(&archive, "LOGO"));
  RECT d, s;
  uint8_t o = 0;
  EXPECT_EQ(anim.GetCelState(1, 0, &d, &s, &o), CEL_CHANGED);
  // The two at lines are the records of the two steps; step 1 must give the second one, 110 and
  // not 100.
  EXPECT_EQ(d.left, 110);

  WriteText(folder.File("masks.txt"), "gradient wipe 800 600 horizontal\nblinds strips 800 600 40\n");
  ASSERT_TRUE(archives::PackArchive("masks", folder.File("masks.txt"), folder.File("mask_c.dat"), &error)) << error;
  CMaskArchive masks;
  ASSERT_TRUE(masks.Load(folder.File("mask_c.dat").c_str(), "wipe"));
  // One byte for each pixel: 800 * 600.
  ASSERT_EQ(masks.GetData().size, 480000u);
  EXPECT_EQ(masks.GetData().data[0], 0);
  EXPECT_EQ(masks.GetData().data[799], 255);
  ASSERT_TRUE(masks.Load(folder.File("mask_c.dat").c_str(), "strips"));
  ASSERT_EQ(masks.GetData().size, 480000u);
  // Each 40-column strip ramps 0, 6, 12, ... 249 and starts again.
  EXPECT_EQ(masks.GetData().data[800 * 7 + 0], 0);
  // The ramp fits floor(column * 256 / 40): column 1 gives 6.4, so 6, and column 39 gives 249.6,
  // so 249. Row 7 is read to show that the ramp depends on the column alone.
  EXPECT_EQ(masks.GetData().data[800 * 7 + 1], 6);
  EXPECT_EQ(masks.GetData().data[800 * 7 + 39], 249);
  EXPECT_EQ(masks.GetData().data[800 * 7 + 40], 0);
}

TEST(ArchivePacker, ErrorsNameTheLine) {
  testing_support::TempFolder folder;
  struct Case {
    const char* kind;
    const char* text;
    const char* expected;
  } cases[] = {
      {"images", "fill g i 2 x FF000000 0 0\n", "line 1: 'x' is not a number"},
      {"images", "\n\npicture g i missing.png 0 0\n", "line 3: cannot open"},
      {"images", "size 1 1\n", "line 1: size before any picture"},
      {"anime", "animation A 8 8 0\nsteps 1 2\ncel-fill 1 1 FF000000 0 0\nat 1 0 0 255\n", "one record per step"},
      {"masks", "gradient w 8 8 diagonal\n", "line 1: gradient is"},
      {"masks", "blinds w 8 8 0\n", "line 1: strip width"},
      {"images", "picture \"open\n", "line 1: unclosed quote"},
  };
  for (const Case& c : cases) {
    WriteText(folder.File("m.txt"), c.text);
    std::string error;
    EXPECT_FALSE(archives::PackArchive(c.kind, folder.File("m.txt"), folder.File("out"), &error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}
