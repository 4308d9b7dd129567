// The frames of both choice forms at their decisive moments (shown, hovered, pressed,
// fading) against golden pictures, with pixels worked out from the sample game's parts
// and the blend's arithmetic beside them.
#include <gtest/gtest.h>

#include <string>

#include "graphics/Image.h"
#include "graphics/ImageArchive.h"
#include "host/Text.h"
#include "tests/support/BlendArithmetic.h"
#include "tests/support/Goldens.h"
#include "tests/tools/ScriptedRun.h"

using testing_support::ScriptedRun;

namespace {

const std::string kScene =
    "ShowImage 0, (\"店内\", \"昼\")\nSetTransitionFrames 0\nUpdateScreen\nMessage \"サキ「どれにしますか?」\"\n"
    "WaitPage\nClearChoices\nAddChoice 0, \"オムライス\"\nAddChoice 1, \"ナポリタン\"\nAddChoice 2, \"ハンバーグ\"\n";

// The screen's colour after a plain sprite and after one at an opacity (alpha aside).
uint32_t Over(uint32_t d, uint32_t s) { return testing_support::DrawnOver(d, s) & 0xFFFFFFu; }
uint32_t OverAt(uint32_t d, uint32_t s, uint32_t opacity) {
  return testing_support::DrawnOverAt(d, s, opacity) & 0xFFFFFFu;
}

// A pixel (screen coordinates) of a part of the sample game's archive.
uint32_t PartPixel(const char* archive, const char* group, const char* name, int32_t x, int32_t y) {
  CImageArchive a;
  EXPECT_TRUE(a.Open((std::string(CORVANEL_GAME_FOLDER) + "/Image/" + archive).c_str()));
  CMemImage image;
  EXPECT_GE(image.LoadFromArchive(a, host::Utf8ToSjis(group).c_str(), host::Utf8ToSjis(name).c_str()), 0) << name;
  const RECT& r = image.rect;
  if (x < r.left || y < r.top || x >= r.right || y >= r.bottom) return 0;
  return image.DrawablePixels()[(y - r.top) * image.GetRectWidth() + (x - r.left)];
}

void ExpectGolden(ScriptedRun& s, const std::string& file) {
  testing_support::ExpectMatchesGolden(file, s.Run().Pixels(), 800, 600, true);
}

}  // namespace

TEST(ChoiceFrames, WindowChoicesShownHoveredAndFading) {
  ScriptedRun s(kScene + "ShowChoices\n");
  ASSERT_TRUE(s.RunUntil(&CGame::StateMessageEndWait));
  s.Click(400, 520);
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceSelect));
  // Beside the second row's text, inside the frame: the frame over the dining room.
  const int32_t x = 200, y = 353;
  const uint32_t room = PartPixel("Back_c.pcd", "店内", "昼", x, y);
  const uint32_t frame = PartPixel("Sys_c.pcd", "選択肢2", "06", x, y);
  const uint32_t bar = PartPixel("Sys_c.pcd", "選択肢2", "選択肢1", x, y - 40);  // the bar 40 pixels lower
  ASSERT_NE(frame >> 24, 0u);
  ASSERT_NE(bar >> 24, 0u);
  EXPECT_EQ(s.Pixel(x, y) & 0xFFFFFFu, Over(room, frame));
  EXPECT_EQ(s.Pixel(100, y) & 0xFFFFFFu, room & 0xFFFFFFu) << "outside the frame";
  ExpectGolden(s, "choice-window-shown.png");

  s.Move(400, y);
  s.Frames(1);
  EXPECT_EQ(s.Pixel(x, y) & 0xFFFFFFu, Over(Over(room, frame), bar));
  EXPECT_EQ(s.Pixel(x, y - 40) & 0xFFFFFFu, Over(room, PartPixel("Sys_c.pcd", "選択肢2", "06", x, y - 40)))
      << "the first row has no bar";
  ExpectGolden(s, "choice-window-hovered.png");

  s.Click(400, y);
  s.Frames(2);
  ASSERT_TRUE(s.In(&CGame::StateCloseChoices));
  s.Frames(1);  // the first of five fading frames: 204 of 255
  EXPECT_EQ(s.Pixel(x, y) & 0xFFFFFFu, OverAt(OverAt(room, frame, 204), bar, 204));
  ExpectGolden(s, "choice-window-fading.png");
}

TEST(ChoiceFrames, ChoiceScreenShownHoveredAndPressed) {
  std::string body = kScene + "AddChoice 3, \"チラシ作り\"\nAddChoice 4, \"のんびり休む\"\nAltChoices (\"10\")\n";
  ScriptedRun s(body);
  ASSERT_TRUE(s.RunUntil(&CGame::StateMessageEndWait));
  s.Click(400, 520);
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceScreen));
  // Left of the third button's text: the frame of five paints the idle face there.
  const int32_t x = 20, y = 42 + 33 * 2 + 16;
  const uint32_t room = PartPixel("Back_c.pcd", "店内", "昼", x, y);
  const uint32_t frame = PartPixel("Sys_c.pcd", "１０選択_06+", "５選択", x, y);
  EXPECT_EQ(s.Pixel(x, y) & 0xFFFFFFu, Over(room, frame));
  ExpectGolden(s, "choice-screen-shown.png");

  s.Move(100, y);
  s.Frames(1);
  EXPECT_EQ(s.Pixel(x, y) & 0xFFFFFFu, Over(Over(room, frame), PartPixel("Sys_c.pcd", "１０選択_06+", "sct03", x, y)));
  ExpectGolden(s, "choice-screen-hovered.png");

  s.Press(100, y);
  s.Frames(1);
  EXPECT_EQ(s.Pixel(x, y) & 0xFFFFFFu, Over(Over(room, frame), PartPixel("Sys_c.pcd", "１０選択_06+", "clc03", x, y)));
  ExpectGolden(s, "choice-screen-pressed.png");
  s.Release(100, y);
  s.Frames(1);
  EXPECT_TRUE(s.In(&CGame::StateChoiceScreenEnd)) << "decided";
  EXPECT_EQ(s.Game().ValueStack, std::vector<int32_t>{2});
}
