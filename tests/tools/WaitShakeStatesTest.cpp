// The timed wait and the shake after a message on the headless player: how many frames
// they hold the story, what clicks, Ctrl and skip mode do to them, and where the shake
// moves the picture in the window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/Pads.h"
#include "platform/DirectInput.h"
#include "tests/tools/ScriptedRun.h"

using testing_support::kResumeMark;
using testing_support::ScriptedRun;

namespace {

// The numeric value, 0 for None to 3 for SkipMode, is what the traces print.
enum class Hands { None, Clicks, Ctrl, SkipMode };

// Called once the run exists, since the clicks are scheduled from its current frame and the skip
// fields are set in its game.
void Apply(ScriptedRun& s, Hands hands) {
  switch (hands) {
    case Hands::None: break;
    case Hands::Clicks:
      // Six clicks, on the current frame and on offsets 2, 4, 6, 8 and 10 after it.
      for (uint32_t f = 0; f < 12; f += 2) s.Schedule(player::InputScript().Click(s.Frame() + f, 400, 520));
      break;
    case Hands::Ctrl: s.HoldCtrl(60); break;
    case Hands::SkipMode:
      s.Game().SkipState.skipMode = 1;
      s.Game().Settings.option.skipUnread = 1;
      break;
  }
}

// The window's rows against the virtual screen's, the window moved by (dx, dy): equal
// where the moved picture covers the window.
bool WindowShowsScreenMovedBy(ScriptedRun& s, int32_t dx, int32_t dy) {
  const uint32_t* window = s.Run().Pixels();
  const uint32_t* screen = s.Game().VirtualScreen.DrawablePixels();
  for (int32_t y = 0; y < 600; ++y) {
    // Window row y shows screen row y - dy. With dy = 8, window row 8 is compared with screen row
    // 0, and rows 0 to 7 have no source, so they are passed over; what the window shows in such an
    // uncovered strip is not checked.
    const int32_t sy = y - dy;
    if (sy < 0 || sy >= 600) continue;
    for (int32_t x = 0; x < 800; ++x) {
      const int32_t sx = x - dx;
      if (sx < 0 || sx >= 800) continue;
      // Alpha is forced to opaque on both sides, so only the colours have to agree.
      if ((window[y * 800 + x] | 0xFF000000u) != (screen[sy * 800 + sx] | 0xFF000000u)) return false;
    }
  }
  return true;
}

}  // namespace

TEST(WaitState, HoldsTheStoryForItsTimeWhateverTheHandsDo) {
  const struct {
    const char* what;
    const char* wait;
    // Up to a second the counts follow time / 33 + 1 in whole numbers: 32 gives 0 + 1, 33 gives 1
    // + 1, 1000 gives 30 + 1. A frame thus takes 33 ms off, and the frame that finds less than
    // that lets the story go on.
    uint32_t frames;  // until the story went on, counting that frame
  } waits[] = {
      {"none", "Wait 0", 1},
      {"less than a frame", "Wait 32", 1},
      {"one frame", "Wait 33", 2},
      {"100 ms: 100, 67, 34, then the 1 ms left", "Wait 100", 4},
      {"a second", "Wait 1000", 31},
      {"a time beyond 31 bits waits none", "Wait 0xFFFFFFFF", 1},
  };
  for (Hands hands : {Hands::None, Hands::Clicks, Hands::Ctrl, Hands::SkipMode}) {
    for (const auto& w : waits) {
      SCOPED_TRACE(std::string(w.what) + " hands " + std::to_string(static_cast<int>(hands)));
      // A new run for each pair of hands and wait, so that leftover clicks or a set skip mode
      // cannot reach the next case.
      ScriptedRun s(std::string(w.wait) + "\n" + kResumeMark);
      ASSERT_TRUE(s.Started()) << s.Error();
      Apply(s, hands);
      EXPECT_EQ(s.FramesUntilResumed(), w.frames);
      // Nothing may be left over, not even the last 1 ms of Wait 100, or it would show up here.
      EXPECT_EQ(s.Game().WaitTime, 0);
    }
  }
}

TEST(WaitState, ASkippedWaitInstructionWaitsNone) {
  // The pushed 0 makes IFTRUE fail, which turns Wait 500 into the skipped instruction.
  ScriptedRun s("Push 0\nIFTRUE\nWait 500\n" + kResumeMark);
  EXPECT_EQ(s.FramesUntilResumed(), 1u);
  EXPECT_EQ(s.Game().WaitTime, 500) << "the time is taken all the same";
}

TEST(ShakeState, MovesTheWholeScreenFourteenFramesAfterTheNextMessage) {
  // Pixel offsets for amplitude 0. They change sign after the first frame and then every two
  // frames while they shrink from 8 to 1.
  const int32_t offsets[14] = {8, -7, -7, 6, 6, -5, -5, 4, 4, -3, -3, 2, 2, -1};
  const struct {
    uint32_t direction;
    uint32_t amplitude;
  } cases[] = {{1, 0}, {1, 1}, {2, 0}, {2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("direction " + std::to_string(c.direction) + " amplitude " + std::to_string(c.amplitude));
    ScriptedRun s("ShowImage 0, (\"店内\", \"昼\")\nUpdateScreen\nShake " + std::to_string(c.direction) + ", " +
                  std::to_string(c.amplitude) + "\nMessage \"サキ「きゃっ!」\"\nWaitPage\n" + kResumeMark);
    // This stops in the first moved frame, so the counter already stands at 1 when i is 0.
    ASSERT_TRUE(s.RunUntil(&CGame::StateShake));
    for (int i = 0; i < 14; ++i) {
      SCOPED_TRACE(i);
      // Amplitude 3 scales by 4: the first frame is moved by 32 pixels, the last by -4.
      const int32_t d = static_cast<int32_t>(c.amplitude + 1) * offsets[i];
      EXPECT_EQ(s.Game().ShakeSettings.counter, i + 1);
      // Direction 1 moves the picture vertically, direction 2 horizontally.
      EXPECT_TRUE(WindowShowsScreenMovedBy(s, c.direction == 2 ? d : 0, c.direction == 1 ? d : 0));
      // Stepping after the checks means that the fifteenth run has already happened when the loop
      // ends.
      s.Frames(1);
    }
    EXPECT_TRUE(s.In(&CGame::StateMessageEndWait)) << "the fifteenth run puts it back and the script goes on";
    EXPECT_EQ(s.Game().ShakeSettings.direction, 0u);
    // With no offset the comparison leaves out no pixel, so a picture still off by one would fail.
    EXPECT_TRUE(WindowShowsScreenMovedBy(s, 0, 0));
    EXPECT_FALSE(s.Resumed()) << "the message waits for its click as ever";
  }
}

TEST(ShakeState, SkippingEndsItAtOnceUnmoved) {
  for (Hands hands : {Hands::Ctrl, Hands::SkipMode}) {
    SCOPED_TRACE(static_cast<int>(hands));
    ScriptedRun s("Shake 1, 4\nMessage \"サキ「きゃっ!」\"\nWaitPage\n" + kResumeMark);
    Apply(s, hands);
    EXPECT_EQ(s.FramesUntilResumed(), 2u) << "the shake and the page pass in the first frame, the story goes on in the next";
    EXPECT_EQ(s.Game().ShakeSettings.direction, 0u);
    EXPECT_TRUE(WindowShowsScreenMovedBy(s, 0, 0));
  }
}

TEST(ShakeState, WaitsForTheNextMessageAndLaterLinesTypeAgain) {
  ScriptedRun s("Shake 2, 0\nWait 100\nMessage \"あいう\"\nWaitPage\nMessage \"かきく\"\nWaitPage\n", 3);
  // Wait 100 lasts four frames, so after three the run is still inside it although Shake has been
  // executed.
  s.Frames(3);
  EXPECT_TRUE(s.In(&CGame::StateWait)) << "a wait between does not shake";
  ASSERT_TRUE(s.RunUntil(&CGame::StateShake, 5)) << "the line is shown whole at once, then it shakes";
  ASSERT_TRUE(s.RunUntil(&CGame::StateMessageEndWait, 20));
  s.Click(400, 520);
  s.Frames(2);
  EXPECT_TRUE(s.In(&CGame::StateTypeNamedText)) << "with the shake done the next line types";
}

TEST(ShakeState, ThePadInUseRumblesWhileItShakes) {
  host::HeadlessPads pads;
  host::ScopedPads installed(pads);
  // The pad is attached before the joysticks are enumerated, and the device is then created from
  // the same two USB ids; they have to match.
  const auto pad = pads.Attach(0x054C, 0x0268, "Injected Pad", true);
  ScriptedRun s("Shake 1, 4\nMessage \"サキ「きゃっ!」\"\nWaitPage\n");
  CGame& g = s.Game();
  ASSERT_TRUE(g.InputDevices->EnumerateJoysticks());
  ASSERT_TRUE(g.InputDevices->CreateJoystickByGuid(nullptr, ProductGuidFromUsbIds(0x054C, 0x0268), "Injected", false));
  ASSERT_TRUE(g.InputDevices->CreateRumbleEffect(1));
  g.Settings.pad.inUse = 1;
  ASSERT_TRUE(s.RunUntil(&CGame::StateShake, 5));
  // Amplitude 4 gives 4000 of the strongest 10000.
  EXPECT_EQ(pad->lowMotor, RumbleMotorStrength(4000));
  // Without this the comparison above would also pass if both strengths were 0.
  EXPECT_GT(pad->lowMotor, 0);
  ASSERT_TRUE(s.RunUntil(&CGame::StateMessageEndWait, 20));
  EXPECT_EQ(pad->lowMotor, 0) << "stopped with the shake";
}

TEST(ShakeState, ClicksDoNotShortenIt) {
  ScriptedRun s("Shake 1, 0\nMessage \"サキ「きゃっ!」\"\nWaitPage\n" + kResumeMark);
  ASSERT_TRUE(s.RunUntil(&CGame::StateShake, 5));
  Apply(s, Hands::Clicks);
  // RunUntil stopped in the first moved frame, so 13 more reach the fourteenth. The last click
  // comes at offset 10, inside the shake, so none is left to pass the message that waits
  // afterwards.
  s.Frames(13);
  EXPECT_TRUE(s.In(&CGame::StateShake)) << "fourteen moved frames whatever is clicked";
  s.Frames(1);
  EXPECT_TRUE(s.In(&CGame::StateMessageEndWait));
}
