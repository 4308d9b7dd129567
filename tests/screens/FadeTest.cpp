// The display object's fades and wipes: the frames of a cross-fade worked out by hand, how
// many steps a fade of n frames takes, skips, fades to a colour and of pending changes,
// and masked wipes, with the masks the archive may fail to give.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/Window.h"
#include "tests/screens/ScreenFixture.h"

namespace screen_test {
namespace {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
constexpr int32_t kW = 800, kH = 600;

// A mask of one level per column: x * 256 / 800, so levels 0 to 255 run left to right.
archives::Mask ColumnMask(const std::string& name, int32_t h = kH) {
  archives::Mask m;
  m.name = name;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < kW; ++x) m.levels.push_back(static_cast<uint8_t>(x * 256 / kW));
  }
  return m;
}

void WriteMasks(const std::vector<archives::Mask>& masks) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(archives::BuildMaskArchive(masks, container::Format::Zlib, bytes, &error)) << error;
  ASSERT_TRUE(host::WriteFileAtomically("Image/mask_c.dat", bytes.data(), bytes.size()));
}

class FadeTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(screen.RebuildBaseScreen(&input, 0));
    // The screen shows black, drawn and presented.
    screen.ClearPicture(SLOT_BACKGROUND, 0);
    screen.BeginTransition(1, 1);
    ASSERT_TRUE(screen.CrossFadeStepOrSkip(&window, 0));
  }
  uint32_t ScreenAt(int32_t x, int32_t y) const { return Pixel(virtualScreen, x, y); }
  uint32_t WindowAt(int32_t x, int32_t y) const { return window.Pixels()[y * kW + x]; }
  // Steps until the fade is complete; the number of steps (at most 300).
  int StepsToEnd() {
    int steps = 1;
    while (!screen.CrossFadeStepOrSkip(&window, 0) && steps < 300) ++steps;
    return steps;
  }

  host::Window window{"fade", nullptr};
};

TEST_F(FadeTest, CrossFadeFramesOfABlackToWhiteChange) {
  screen.ClearPicture(SLOT_BACKGROUND, 2);
  screen.BeginTransition(5, 1);
  EXPECT_EQ(ScreenAt(400, 300), kBlack) << "frame 0: nothing drawn yet";
  // Each frame adds 255 / 5 = 51: white over the old black at opacity 51k, as the blend
  // with opacity does it (colour 255 * o / 256 floored, alpha ((255 * (255 - o)) >> 8) + o).
  const uint32_t expected[] = {0xFE323232u, 0xFE656565u, 0xFE989898u, 0xFECBCBCBu};
  for (int frame = 1; frame <= 4; ++frame) {
    EXPECT_FALSE(screen.CrossFadeStepOrSkip(&window, 0)) << frame;
    EXPECT_EQ(ScreenAt(400, 300), expected[frame - 1]) << frame;
    EXPECT_EQ(ScreenAt(0, 599), expected[frame - 1]) << "the last strip, frame " << frame;
    EXPECT_EQ(WindowAt(400, 300) & 0xFFFFFF, expected[frame - 1] & 0xFFFFFF) << "presented, frame " << frame;
  }
  EXPECT_TRUE(screen.CrossFadeStepOrSkip(&window, 0)) << "frame 5 reaches 255";
  EXPECT_EQ(ScreenAt(400, 300), kWhite);
  EXPECT_EQ(WindowAt(799, 599) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(screen.FadeCounter, 0);
  EXPECT_EQ(screen.PictureScene.GetTarget(), &virtualScreen) << "the picture scene now targets the screen";
}

TEST_F(FadeTest, AFadeOfNFramesTakesTheStepsTo255) {
  const struct {
    uint8_t frames;
    int steps;
  } cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {6, 7}, {10, 11}, {15, 15}, {255, 255}};
  bool white = false;
  for (const auto& c : cases) {
    white = !white;
    screen.ClearPicture(SLOT_BACKGROUND, white ? 2 : 0);
    screen.BeginTransition(c.frames, 1);
    EXPECT_EQ(StepsToEnd(), c.steps) << "frames " << int{c.frames};
    EXPECT_EQ(ScreenAt(10, 10), white ? kWhite : kBlack) << "frames " << int{c.frames} << " end on the new screen";
  }
}

TEST_F(FadeTest, ASkipEndsTheFadeOnTheNewScreen) {
  screen.ClearPicture(SLOT_BACKGROUND, 2);
  screen.BeginTransition(30, 1);
  EXPECT_TRUE(screen.CrossFadeStepOrSkip(&window, 1));
  EXPECT_EQ(ScreenAt(400, 300), kWhite);
  EXPECT_EQ(WindowAt(400, 300) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(FadeTest, AFadeToAColourEndsOpaqueInIt) {
  screen.BeginFadeToColor(0x00336699u, 3);
  EXPECT_FALSE(screen.CrossFadeStep(&window));  // 85
  EXPECT_FALSE(screen.CrossFadeStep(&window));  // 170
  EXPECT_TRUE(screen.CrossFadeStep(&window));   // 255
  EXPECT_EQ(ScreenAt(123, 456), 0xFF336699u) << "alpha forced to 255";
}

TEST_F(FadeTest, ASceneFadeEndsOnTheWholeCurrentScreenWithItsPendingChanges) {
  // A red fade leaves the new image red; the screen is then drawn black again.
  screen.BeginFadeToColor(0xFFFF0000u, 1);
  ASSERT_TRUE(screen.CrossFadeStep(&window));
  screen.MainScene.Render(&window);
  ASSERT_EQ(ScreenAt(400, 300), kBlack);
  // A change that waits to be drawn: a green square.
  CMemImage square;
  square.Create(4, 4);
  square.ClearOpaque(0xFF00FF00u);
  square.rect = RECT{10, 10, 14, 14};
  screen.MainScene.AddImageSprite(50, &square);
  screen.BeginSceneFade(1);
  ASSERT_TRUE(screen.CrossFadeStepOrSkip(&window, 0));
  EXPECT_EQ(ScreenAt(11, 11), 0xFF00FF00u) << "the pending change";
  EXPECT_EQ(ScreenAt(400, 300), kBlack) << "the rest as it was, not the last fade's red";
}

TEST_F(FadeTest, AThresholdWipeSwitchesTheColumnsUpToTheStepsLevel) {
  WriteMasks({ColumnMask("grad")});
  ASSERT_TRUE(screen.LoadTransitionMask("grad"));
  screen.ClearPicture(SLOT_BACKGROUND, 2);
  ASSERT_TRUE(screen.BeginMaskTransition(1, 0, 4, 1));
  // Levels trunc(k / 4 * 255) = 63, 127, 191 take the columns whose level is at most that.
  const int32_t firstOld[] = {200, 400, 600};
  for (int step = 1; step <= 3; ++step) {
    EXPECT_FALSE(screen.MaskTransitionStep(&window, 0)) << step;
    const int32_t edge = firstOld[step - 1];
    EXPECT_EQ(ScreenAt(edge - 1, 300), kWhite) << "step " << step;
    EXPECT_EQ(ScreenAt(edge, 300), kBlack) << "step " << step;
    EXPECT_EQ(WindowAt(edge - 1, 599) & 0xFFFFFF, 0xFFFFFFu) << "presented, step " << step;
  }
  EXPECT_TRUE(screen.MaskTransitionStep(&window, 0)) << "the last step copies the new screen";
  EXPECT_EQ(ScreenAt(799, 0), kWhite);
}

TEST_F(FadeTest, ABlendWipeWeighsTheColumnsByTheirSteppedLevels) {
  WriteMasks({ColumnMask("grad")});
  ASSERT_TRUE(screen.LoadTransitionMask("grad"));
  screen.ClearPicture(SLOT_BACKGROUND, 2);
  ASSERT_TRUE(screen.BeginMaskTransition(0, 0, 2, 1));
  // Step 1 of 2: t = 255 - 255 = 0, so each column's level is its weight, alpha 0.
  EXPECT_FALSE(screen.MaskTransitionStep(&window, 0));
  EXPECT_EQ(ScreenAt(0, 0), 0x00000000u);
  EXPECT_EQ(ScreenAt(400, 0), 0x007F7F7Fu) << "level 128: (255 * 128) >> 8";
  EXPECT_TRUE(screen.MaskTransitionStep(&window, 0));
  EXPECT_EQ(ScreenAt(0, 0), kWhite);
}

TEST_F(FadeTest, OnlySkipOneSkipsAWipe) {
  WriteMasks({ColumnMask("grad")});
  screen.LoadTransitionMask("grad");
  screen.ClearPicture(SLOT_BACKGROUND, 2);
  ASSERT_TRUE(screen.BeginMaskTransition(1, 0, 10, 1));
  EXPECT_FALSE(screen.MaskTransitionStep(&window, 2)) << "skip 2 does not skip";
  EXPECT_TRUE(screen.MaskTransitionStep(&window, 1));
  EXPECT_EQ(ScreenAt(799, 300), kWhite);
}

// What the mask archive may hold or fail to hold: the wipe then ends on its first step,
// and the next render shows the new pictures; nothing reads past a buffer.
TEST_F(FadeTest, WipesWithoutAUsableMaskEndAtOnce) {
  const struct {
    const char* what;
    std::string archive;  // the file's bytes; empty: the masks below
    std::vector<archives::Mask> masks;
    const char* name;
    uint8_t effect;
    bool loads, begins;
  } cases[] = {
      {"a mask a row short", "", {ColumnMask("short", kH - 1)}, "short", 0, true, true},
      {"a name that is not stored", "", {ColumnMask("grad")}, "gra", 0, false, true},
      {"no archive", "", {}, "grad", 0, false, true},
      {"a file that is not a mask archive", std::string("XK\0\0\1\0\0\0", 8), {}, "grad", 0, false, true},
      {"an index cut short", std::string("MK\0\0\5\0\0\0\4\0\0\0gr", 14), {}, "grad", 0, false, true},
      {"an effect above 5", "", {ColumnMask("grad")}, "grad", 6, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove("Image/mask_c.dat");
    if (!c.archive.empty()) {
      ASSERT_TRUE(host::WriteFileAtomically("Image/mask_c.dat", c.archive.data(), c.archive.size()));
    } else if (!c.masks.empty()) {
      WriteMasks(c.masks);
    }
    CScreen fresh;
    fresh.InitScreen(nullptr, &virtualScreen, 0);
    ASSERT_TRUE(fresh.RebuildBaseScreen(&input, 0));
    EXPECT_EQ(fresh.LoadTransitionMask(c.name), c.loads);
    fresh.ClearPicture(SLOT_BACKGROUND, 2);
    EXPECT_EQ(fresh.BeginMaskTransition(c.effect, 0, 10, 1), c.begins);
    EXPECT_TRUE(fresh.MaskTransitionStep(&window, 0)) << "ends on the first step";
    EXPECT_EQ(fresh.FadeCounter, 0);
    fresh.MainScene.Render(&window);
    EXPECT_EQ(ScreenAt(400, 300), kWhite) << "the next render shows the new pictures";
  }
}

TEST_F(FadeTest, ADamagedMaskIsReportedAndNotUsed) {
  WriteMasks({ColumnMask("grad")});
  std::string bytes;
  ASSERT_TRUE(host::ReadWholeFile("Image/mask_c.dat", bytes));
  for (size_t i = bytes.size() / 2; i < bytes.size() / 2 + 16; ++i) bytes[i] ^= 0x5A;
  ASSERT_TRUE(host::WriteFileAtomically("Image/mask_c.dat", bytes.data(), bytes.size()));
  hostEnv.backend.boxes.clear();
  EXPECT_FALSE(screen.LoadTransitionMask("grad"));
  ASSERT_EQ(hostEnv.backend.boxes.size(), 1u) << "the decoder's error is shown";
  EXPECT_EQ(hostEnv.backend.boxes[0].caption, SJ("確認"));
  screen.ClearPicture(SLOT_BACKGROUND, 2);
  ASSERT_TRUE(screen.BeginMaskTransition(2, 0, 4, 1));
  EXPECT_TRUE(screen.MaskTransitionStep(&window, 0));
  EXPECT_EQ(screen.MaskArchive.GetData().size, 0u);
}

TEST_F(FadeTest, AMaskThatFailsToLoadDoesNotLeaveTheOneBefore) {
  WriteMasks({ColumnMask("grad")});
  ASSERT_TRUE(screen.LoadTransitionMask("grad"));
  EXPECT_FALSE(screen.LoadTransitionMask("nothing"));
  screen.ClearPicture(SLOT_BACKGROUND, 2);
  ASSERT_TRUE(screen.BeginMaskTransition(1, 0, 4, 1));
  EXPECT_TRUE(screen.MaskTransitionStep(&window, 0)) << "no mask: the wipe ends at once";
  EXPECT_EQ(ScreenAt(100, 300), kBlack) << "and draws nothing";
}

TEST_F(FadeTest, ATransitionStandsTheMessageWindowOnItsPlainBase) {
  screen.SelectWindowBase("", 0);
  screen.WindowBaseMode = 0;
  // base2 is what the window showed; the change shows base1 and no name plate.
  screen.ReleaseSprite(&screen.WindowBaseParts[0].SpriteId);
  screen.WindowBaseParts[0].SpriteId = screen.MainScene.AddImageSprite(Z_WINDOW_BASE, &screen.WindowBaseParts[1].Image);
  screen.ShowNamePlate("", 0);
  screen.NameFramePart.SpriteId = screen.MainScene.AddImageSprite(Z_NAME_FRAME, &screen.NameFramePart.Image);
  screen.BeginTransition(1, 1);
  ASSERT_TRUE(screen.CrossFadeStepOrSkip(&window, 0));
  EXPECT_EQ(ScreenAt(400, 500), kBase1);
  EXPECT_EQ(screen.NameFramePart.SpriteId, kNoSpriteId);
}

}  // namespace
}  // namespace screen_test
