// The date eye-catch and the ending on the headless player with the sample game's
// animations: how long they hold the story, what a click, Space and Ctrl do, the numerals
// of a day, the music and what is left after the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/Text.h"
#include "tests/tools/ScriptedRun.h"

using testing_support::kResumeMark;
using testing_support::ScriptedRun;

namespace {

// The eye-catch: 42 steps, one frame each but the long one of a second (31 frames).
constexpr uint32_t kEyecatchFrames = 41 + 31;
constexpr uint32_t kFadeFrames = 11;  // the fade of 10 frames to the pictures

// Builds a script that shows a picture without a transition, so that the eye-catch starts at once.
// The days go in as text, and the place named last is the picture that stands after the eye-catch.
// The resume mark behind it tells a test that the story went on.
std::string Eyecatch(int first, int second) {
  return "ShowImage 0, (\"店内\", \"昼\")\nSetTransitionFrames 0\nUpdateScreen\nSceneCommand 1, (\"壁紙1\", \"" +
         std::to_string(first) + "\", \"壁紙2\", \"" + std::to_string(second) + "\", \"街角\", \"昼\")\n" + kResumeMark;
}

// The numerals shown, as (numeral 1..10, top) pairs.
std::set<std::pair<int32_t, int32_t>> Numerals(CGame& g) {
  // Each digit id is looked up among the scene's sprites, and an id without a sprite adds nothing.
  // The pairs include the top, so the two 2s of a day such as 22 stay apart.
  std::set<std::pair<int32_t, int32_t>> out;
  for (uint32_t id : g.Screen.EyecatchDigitIds) {
    for (const SpriteRec& r : g.Screen.MainScene.GetSprites()) {
      // The numerals lie side by side in the source picture, 43 pixels each: left 0 gives 1 and
      // left 387 gives 10.
      if (r.id == id) out.insert({r.src.left / 43 + 1, r.dest.top});
    }
  }
  return out;
}

std::string Music(CGame& g) {
  std::string name;
  g.SoundManager.GetBGMName(name);
  return name;
}

bool TraceHas(ScriptedRun& s, const std::string& what) {
  for (const std::string& line : s.Run().Trace()) {
    // Trace lines begin with their frame number, so only the end is compared. The length check
    // comes first because the unsigned subtraction would wrap on a shorter line.
    if (line.size() >= what.size() && line.compare(line.size() - what.size(), what.size(), what) == 0) return true;
  }
  return false;
}

}  // namespace

TEST(DateEyecatch, RunsItsAnimationThenFadesToThePicturesAndGoesOn) {
  // The corner date is put up first, so that its frame going to -1 shows the eye-catch took it
  // down.
  ScriptedRun s("Push 4\nPopFlag 4300\nDateOverlay (\"日付表示\")\n" + Eyecatch(12, 13));
  ASSERT_TRUE(s.Started()) << s.Error();
  s.Frames(2);
  ASSERT_TRUE(s.In(&CGame::StateDateEyecatchWait));
  const uint32_t start = s.Frame() - 1;  // the frame of its first step
  EXPECT_EQ(s.Game().Screen.DateOverlayFrame, -1) << "the corner date goes";
  EXPECT_EQ(s.Game().PictureWaitSkip, 0);
  EXPECT_EQ(s.Game().Screen.BgPart.Group, host::Utf8ToSjis("街角")) << "the pictures it names are set";
  ASSERT_TRUE(s.RunUntil(&CGame::StateTransition, 200));
  // 41 + 31 = 72 frames of steps, and the 73rd call finds no step left and starts the fade.
  EXPECT_EQ(s.Frame() - start, kEyecatchFrames + 1) << "the call after its last step ends it";
  EXPECT_EQ(s.Game().Screen.AnimeId, kNoSpriteId);
  EXPECT_EQ(s.Game().Screen.EyecatchParts[0].SpriteId, kNoSpriteId);
  EXPECT_EQ(s.FramesUntilResumed(), kFadeFrames) << "the story goes on one frame after the fade";
}

TEST(DateEyecatch, AClickOrSkippingRunsTheRestAStepAFrame) {
  const struct {
    const char* what;
    bool ctrl;
    uint32_t clickAt;  // frames after its start; 0: none
    // Both shortened runs come to 43 frames: the first ten steps take a frame each anyway, so a
    // click there saves only the 30 extra frames of the long step, 73 - 30.
    uint32_t frames;   // of the eye-catch
  } cases[] = {
      {"as it is", false, 0, kEyecatchFrames + 1},
      {"a click after 10 frames", false, 10, 10 + (42 - 10) + 1},
      {"Ctrl held", true, 0, 42 + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRun s(Eyecatch(9, 10));
    if (c.ctrl) s.HoldCtrl(400);
    ASSERT_TRUE(s.RunUntil(&CGame::StateDateEyecatchWait, 5));
    const uint32_t start = s.Frame() - 1;
    // Input frames are counted from the start of the run, so the click is placed relative to the
    // eye-catch's own start.
    if (c.clickAt) s.Schedule(player::InputScript().Click(start + c.clickAt, 400, 300));
    ASSERT_TRUE(s.RunUntil(&CGame::StateTransition, 200));
    EXPECT_EQ(s.Frame() - start, c.frames);
  }
}

TEST(DateEyecatch, TheDayWrittenInNumeralsFromTheBottomUp) {
  // The lowest numeral is always at top 450, and those before it go upwards to 413 and 375. 23 is
  // written 2, 10, 3; 15 drops the leading 1, and 20 has no unit, so its ten moves down to 450.
  const struct {
    int day;
    std::set<std::pair<int32_t, int32_t>> numerals;
  } cases[] = {
      {5, {{5, 450}}},
      {9, {{9, 450}}},
      {10, {{10, 450}}},
      {15, {{10, 413}, {5, 450}}},
      {20, {{2, 413}, {10, 450}}},
      {23, {{2, 375}, {10, 413}, {3, 450}}},
      {31, {{3, 375}, {10, 413}, {1, 450}}},
      {123, {{2, 375}, {10, 413}, {3, 450}}},  // the last two digits
      {0, {}},
      {100, {}},  // no numeral for a round hundred
      {-3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    ScriptedRun s(Eyecatch(c.day, 1));
    s.Frames(2);
    ASSERT_TRUE(s.In(&CGame::StateDateEyecatchWait));
    EXPECT_EQ(Numerals(s.Game()), c.numerals);
    // For the days without numerals no id matches a sprite, so nothing is checked here and the
    // comparison above carries the case.
    for (uint32_t id : s.Game().Screen.EyecatchDigitIds) {
      for (const SpriteRec& r : s.Game().Screen.MainScene.GetSprites()) {
        if (r.id != id) continue;
        EXPECT_EQ(r.dest.left, 104);
        EXPECT_EQ(r.dest.right - r.dest.left, 43);
        EXPECT_EQ(r.dest.bottom - r.dest.top, 36);
      }
    }
  }
}

TEST(DateEyecatch, TheSecondWallpaperAndDayFromStepTwentyThree) {
  ScriptedRun s(Eyecatch(9, 10));
  ASSERT_TRUE(s.RunUntil(&CGame::StateDateEyecatchWait, 5));
  CGame& g = s.Game();
  // The sprite stays that of the first part and only its image pointer changes, so comparing
  // addresses tells which wallpaper is shown.
  auto wallpaper = [&g]() -> const CImage* {
    for (const SpriteRec& r : g.Screen.MainScene.GetSprites()) {
      if (r.id == g.Screen.EyecatchParts[0].SpriteId) return r.image;
    }
    return nullptr;
  };
  // The loop follows the step number, not the frame count, and the change is looked for one frame
  // after the number reaches 23.
  while (g.Screen.AnimeStep < 23) {
    EXPECT_EQ(wallpaper(), &g.Screen.EyecatchParts[0].Image) << g.Screen.AnimeStep;
    EXPECT_EQ(Numerals(g), (std::set<std::pair<int32_t, int32_t>>{{9, 450}}));
    s.Frames(1);
  }
  s.Frames(1);
  EXPECT_EQ(wallpaper(), &g.Screen.EyecatchParts[1].Image);
  EXPECT_EQ(Numerals(g), (std::set<std::pair<int32_t, int32_t>>{{10, 450}})) << "ten alone";
}

TEST(Ending, ThreePicturesWithTheEndingMusicThenTheGameStartsAfresh) {
  // Other music, a set flag and a picture come first, so that each later check sees a real change
  // and not a value that was there from the start.
  ScriptedRun s("PlayBgm (\"2\")\nPush 7\nPopFlag 100\nShowImage 0, (\"店内\", \"昼\")\nUpdateScreen\n"
                "GameEnd 0, (\"1\")\n" + kResumeMark);
  ASSERT_TRUE(s.RunUntil(&CGame::StateEndingSlides, 40));
  CGame& g = s.Game();
  EXPECT_EQ(Music(g), "BGM/M_01.dat");
  EXPECT_TRUE(g.InputState.GetHitAreas().empty());
  // Frames spent on each picture. The hold of 2.5 seconds is about 75 frames of 33.33 ms, so each
  // count should be near 88.
  std::vector<uint32_t> slideFrames(3, 0);
  uint32_t frames = 0;
  while (!s.Resumed() && frames < 1000) {
    // The picture's number is read before the frame runs. An index past the last picture is
    // counted with the third, which keeps it inside the vector.
    ++slideFrames[std::min<uint32_t>(g.EndingSlide, 2)];
    s.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(s.Resumed());
  // Each picture: six steps in, two and a half seconds, six steps out.
  for (uint32_t n : slideFrames) EXPECT_NEAR(n, 6 + 76 + 6, 2);
  EXPECT_EQ(g.NormalFlags[100], 0) << "the game state was reset";
  EXPECT_EQ(Music(g), "") << "the music stopped and was forgotten";
  EXPECT_EQ(g.Screen.AnimeId, kNoSpriteId);
  EXPECT_TRUE(g.Screen.BgPart.Group.empty()) << "the screen was rebuilt";
}

TEST(Ending, SpaceRunsItFastAndOneClickEndsItAll) {
  const struct {
    const char* what;
    bool space;
    uint32_t clickAt;
    // With Space a picture takes 6 + 1 + 6 = 13 frames, so three take 39, with four to spare. A
    // click in frame 10 ends the run after 11 frames, as they count from 0.
    uint32_t maxFrames;
  } cases[] = {
      {"as it is", false, 0, 300},
      {"Space held: a step each frame", true, 0, 3 * 13 + 4},
      {"a click in frame 10", false, 10, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRun s("GameEnd 0, ()\n" + kResumeMark);
    if (c.space) s.Schedule(player::InputScript().Hold(0, player::KeyScanCode("space"), 400));
    if (c.clickAt) s.Schedule(player::InputScript().Click(c.clickAt, 400, 300));
    const uint32_t frames = s.FramesUntilResumed(400);
    EXPECT_TRUE(s.Resumed());
    EXPECT_LE(frames, c.maxFrames);
    if (c.clickAt) {
      EXPECT_EQ(frames, c.maxFrames) << "the story goes on in the frame of the press";
    }
  }
}

TEST(Ending, MusicNumberOutsideTheTableKeepsTheMusic) {
  for (const char* args : {"()", "(\"40\")", "(\"0\")"}) {
    SCOPED_TRACE(args);
    ScriptedRun s(std::string("PlayBgm (\"2\")\nGameEnd 0, ") + args + "\n" + kResumeMark);
    ASSERT_TRUE(s.RunUntil(&CGame::StateEndingSlides, 40));
    EXPECT_EQ(Music(s.Game()), "BGM/M_02.dat");
    // The number is kept as the script gave it, even outside the table; -1 stands for no argument.
    EXPECT_EQ(s.Game().EndingBgm, std::string(args) == "()" ? -1 : std::string(args) == "(\"40\")" ? 40 : 0);
  }
}

TEST(GameEnd, TheSecondKindMarksTheSettingsAndReturnsToTheTitle) {
  ScriptedRun s("PlayBgm (\"2\")\nMessage \"x\"\nWaitPage\nGameEnd 1, ()\n" + kResumeMark);
  ASSERT_TRUE(s.RunUntil(&CGame::StateMessageEndWait, 20));
  // The click ends the page wait, which lets the script reach GameEnd with the message window
  // still up.
  s.Click(400, 520);
  s.Frames(2);
  CGame& g = s.Game();
  EXPECT_EQ(g.Settings.gameEndMark, 1u);
  EXPECT_TRUE(s.In(&CGame::StateTransition)) << "the fade to white";
  EXPECT_EQ(Music(g), "");
  EXPECT_EQ(g.Screen.WindowBaseParts[0].SpriteId, kNoSpriteId) << "the message window went";
  for (uint32_t id : {MENU_SAVE, MENU_LOAD, MENU_SKIP, MENU_HIDE, MENU_TITLE, MENU_START_OVER}) {
    EXPECT_FALSE(g.IsMenuItemEnabled(id)) << id;
  }
  EXPECT_TRUE(s.RunUntil(&CGame::StateTitleMenu, 80)) << "the title is built again";
  EXPECT_FALSE(s.Resumed());
  // The run stops only at the title menu, so the trace has to show that the title picture's state
  // came before it.
  EXPECT_TRUE(TraceHas(s, "state StateShowTitlePicture"));
  // The mark reaches the system data file the settings are written to.
  ASSERT_TRUE(g.WriteSystemData());
  std::ifstream file("SaveData/System.dat", std::ios::binary);
  file.seekg(1440);
  // Zeros to begin with, so a missing or short file cannot pass as a mark. The four bytes are
  // joined lowest first: 1, 0, 0, 0 gives 1.
  uint8_t mark[4] = {};
  file.read(reinterpret_cast<char*>(mark), 4);
  EXPECT_EQ(mark[0] | mark[1] << 8 | mark[2] << 16 | mark[3] << 24, 1);
}

TEST(GameEnd, OtherKindsAndTheLabelJumpOptionPassOver) {
  {
    ScriptedRun s("GameEnd 2, ()\n" + kResumeMark);
    s.Frames(1);
    EXPECT_TRUE(s.Resumed());
  }
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    ScriptedRun s("GameEnd " + std::to_string(kind) + ", ()\n" + kResumeMark);
    // Set before the first frame runs, as GameEnd is the script's first command.
    s.Game().DebugOptions[LABEL_JUMP] = 1;
    s.Frames(1);
    EXPECT_TRUE(s.Resumed()) << "running straight through the code the end never comes";
    EXPECT_EQ(s.Game().Settings.gameEndMark, 0u);
  }
}
