// The sample game the build lays out holds what the engine asks for, where the engine's
// fixed text places expect it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "graphics/AnimeArchive.h"
#include "graphics/AnimeImage.h"
#include "graphics/ImageArchive.h"
#include "graphics/MaskArchive.h"
#include "graphics/Image.h"
#include "host/Geometry.h"
#include "host/Text.h"
#include "screens/LayoutTables.h"

namespace {

// Paths are built by adding text that begins with a slash, so the folder needs none at its end.
const std::string kGame = CORVANEL_GAME_FOLDER;

// Shared edges count as inside. An empty rectangle can pass as well, so the tests check separately
// that buttons are not empty.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// Only whether the two meet is of interest; the common part is dropped.
bool Overlap(const RECT& a, const RECT& b) {
  RECT both{};
  return IntersectRect(both, a, b);
}

// Each test gets its own fixture and opens the archive again. If that fails, the assertion in
// SetUp is fatal and the test body does not run.
struct SysArchive : testing::Test {
  void SetUp() override { ASSERT_TRUE(archive.Open((kGame + "/Image/Sys_c.pcd").c_str())); }
  // Loads the whole picture just to learn its place on the screen. A negative result means
  // failure, which is recorded with the group and item names while the test goes on.
  RECT RectOf(const char* group, const char* item) {
    CMemImage image;
    EXPECT_GE(image.LoadFromArchive(archive, group, item), 0) << group << " / " << item;
    return image.rect;
  }
  CImageArchive archive;
};

}  // namespace

TEST_F(SysArchive, EveryWindowSetHasTheWholeMessageWindowClearOfTheText) {
  for (uint32_t set = 0; set < kWindowSetCount; ++set) {
    const char* group = MessageGroup(set);
    const RECT plate = RectOf(group, NameFramePartName());
    for (uint32_t mode = 0; mode < kStartModeCount; ++mode) {
      EXPECT_TRUE(Inside(NameRect(mode), plate)) << "name place of story " << mode;
      // The text place depends on the story and the base picture on the window, so every pairing
      // has to fit.
      for (uint32_t b = 0; b < kWindowBaseCount; ++b) {
        EXPECT_TRUE(Inside(TextRect(mode), RectOf(group, WindowBasePartName(b)))) << "text place of story " << mode;
      }
    }
    // Two pictures per button, stored side by side: pictures 2 and 3 are the faces of button 1, so
    // i / 2 gives the button.
    for (uint32_t i = 0; i < kWindowButtonCount * 2; ++i) {
      const RECT button = RectOf(group, WindowButtonPartName(i));
      EXPECT_FALSE(RectIsEmpty(button)) << WindowButtonPartName(i);
      EXPECT_TRUE(Inside(button, RectOf(group, WindowBasePartName(0)))) << WindowButtonPartName(i);
      for (uint32_t mode = 0; mode < kStartModeCount; ++mode) {
        EXPECT_FALSE(Overlap(button, TextRect(mode))) << WindowButtonPartName(i) << " over the text";
      }
      // Hover and pressed faces of one button stand on the same place; buttons never overlap.
      for (uint32_t j = 0; j < i; ++j) {
        // For i = 3, picture 2 must overlap (both halve to 1), while 0 and 1 must not. With j
        // below i, each pair is compared once.
        EXPECT_EQ(Overlap(button, RectOf(group, WindowButtonPartName(j))), j / 2 == i / 2)
            << WindowButtonPartName(i) << " and " << WindowButtonPartName(j);
      }
    }
  }
}

TEST_F(SysArchive, ClickWaitIconHasEveryFrameBelowTheText) {
  std::set<std::string> frames;
  // The frame list ends at the first null name. Slots may repeat a frame; the set keeps each name
  // once for the count below.
  for (uint32_t slot = 0; ClickWaitFrameName(0, slot); ++slot) {
    frames.insert(ClickWaitFrameName(0, slot));
    const RECT icon = RectOf(ClickWaitGroup(0), ClickWaitFrameName(0, slot));
    EXPECT_FALSE(RectIsEmpty(icon));
    for (uint32_t mode = 0; mode < kStartModeCount; ++mode) EXPECT_FALSE(Overlap(icon, TextRect(mode)));
  }
  EXPECT_EQ(frames, (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"})) << "the icon's nine frames";
}

TEST(SampleGameData, BackgroundsAreOpaqueAndFillTheScreen) {
  CImageArchive archive;
  ASSERT_TRUE(archive.Open((kGame + "/Image/Back_c.pcd").c_str()));
  // With no entries the loop would not run and the test would pass without checking a picture.
  ASSERT_GT(archive.GetEntryCount(), 0u);
  for (const ImageEntry& entry : archive.Entries()) {
    const std::string group = entry.group.substr(0, entry.group.size() - 4);  // without the stored suffix
    CMemImage image;
    ASSERT_GE(image.LoadFromArchive(archive, group.c_str(), entry.item.c_str()), 0);
    // The size checks are fatal because the loop below reads exactly 800 x 600 pixels.
    ASSERT_EQ(image.width, 800u);
    ASSERT_EQ(image.height, 600u);
    const uint32_t* pixels = image.GetBits();
    size_t seeThrough = 0;
    // Alpha is the top byte. Counting first gives one failure per picture instead of one per
    // pixel.
    for (size_t i = 0; i < 800u * 600u; ++i) seeThrough += (pixels[i] >> 24) != 0xFF;
    EXPECT_EQ(seeThrough, 0u) << group;
  }
}

TEST(SampleGameData, MasksOfTheWipesCoverTheScreen) {
  const std::string path = kGame + "/Image/mask_c.dat";
  struct Case {
    std::string name;
    // Indexes into rows of 800, y * 800 + x: the centre is 300 * 800 + 400 = 240400. The blind's
    // strips are 40 wide, so the second covers columns 40 to 79.
    size_t low, high;  // a pixel that changes early and one that changes late
  } const cases[] = {
      {SJ("横ワイプ"), 0, 799},                    // left edge, right edge
      {SJ("円ワイプ"), 300 * 800 + 400, 0},        // centre, corner
      {SJ("ブラインド"), 800 * 10 + 40, 800 * 10 + 79},  // start and end of the second strip
  };
  CMaskArchive masks;
  for (const Case& c : cases) {
    ASSERT_TRUE(masks.Load(path.c_str(), c.name.c_str())) << host::SjisToUtf8(c.name);
    // Fatal, since the indexes below are only valid in a mask of the full size.
    ASSERT_EQ(masks.GetData().size, 800u * 600u);
    // Low values change early and high ones late. The limits 8 and 240 leave room for a ramp that
    // does not reach exactly 0 or 255 at these pixels.
    EXPECT_LT(masks.GetData().data[c.low], 8) << host::SjisToUtf8(c.name);
    EXPECT_GT(masks.GetData().data[c.high], 240) << host::SjisToUtf8(c.name);
  }
}

TEST(SampleGameData, TheLogoAnimationFadesInHoldsAndFadesOut) {
  CAnimeArchive archive;
  ASSERT_TRUE(archive.Open((kGame + "/Image/Anime_c.pcd").c_str()));
  CAnimeImage logo;
  ASSERT_TRUE(logo.Load(&archive, "LOGO"));
  EXPECT_EQ(logo.GetCelCount(), 2u);
  // The steps are numbered 0 to 17, so asking for the time of step 18 below is one past the last
  // and gives 0.
  ASSERT_EQ(logo.GetStepCount(), 18u);
  EXPECT_EQ(logo.GetStepTime(0), 10u);
  EXPECT_EQ(logo.GetStepTime(8), 150u) << "the logo held";
  EXPECT_EQ(logo.GetStepTime(18), 0u) << "the end";
  // The two rectangles are only there to be filled in; the test looks at the returned state and
  // the opacity.
  RECT d{}, s{};
  uint8_t opacity = 0;
  // Cel 1 is followed through the steps: shown at 32, full at step 7, unchanged during the long
  // step 8, and hidden in step 17, the last one.
  EXPECT_EQ(logo.GetCelState(0, 1, &d, &s, &opacity), CEL_SHOWN);
  EXPECT_EQ(opacity, 32);
  EXPECT_EQ(logo.GetCelState(7, 1, &d, &s, &opacity), CEL_CHANGED);
  EXPECT_EQ(opacity, 255);
  EXPECT_EQ(logo.GetCelState(8, 1, &d, &s, &opacity), CEL_UNCHANGED) << "held";
  EXPECT_EQ(logo.GetCelState(17, 1, &d, &s, &opacity), CEL_HIDDEN_NOW);
}
