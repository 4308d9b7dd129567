// The instructions that prepare and start a screen update, wait and shake, run through the
// game object.
#include <string>
#include <vector>

#include "tests/game/PictureGameFixture.h"

using namespace picture_test;

TEST_F(PictureGameTest, EffectPreparesTheTransition) {
  // Two arguments give the mask parameter and name; four give parameter, second, frames and name;
  // three or none raise a message box. SetTransitionFrames stores its argument plus one, so 255
  // gives 256 and 0 gives 1.
  const struct {
    const char* what;
    const char* lines;
    uint32_t frames;
    uint32_t masked;
    // One byte, so the "259" of the long form is kept as 259 - 256 = 3.
    uint8_t maskParam;
    uint32_t second;
    const char* maskName;
    std::vector<Box> boxes;
  } cases[] = {
      {"a mask and its parameter", "Effect 0, (\"3\", \"wipe\")", 0, 1, 3, 0, "wipe", {}},
      {"the long form", "Effect 0, (\"259\", \"7\", \"20\", \"wipe2\")", 20, 1, 3, 7, "wipe2", {}},
      {"the long form replaces a count of 256", "SetTransitionFrames 255\nEffect 0, (\"1\", \"2\", \"10\", \"m\")", 10, 1,
       1, 2, "m", {}},
      {"three arguments", "Effect 0, (\"1\", \"2\", \"3\")", 0, 0, 0, 0, "", {{"指定エラー", "MaskEffect"}}},
      {"no arguments", "Effect 0, ()", 0, 0, 0, 0, "", {{"指定エラー", "MaskEffect"}}},
      {"the drawn update needs nothing", "Effect 1, (\"x\")", 0, 0, 0, 0, "", {}},
      {"an unknown kind", "Effect 2, ()", 0, 0, 0, 0, "", {{"FX番号指定エラー", "DrawEffect"}}},
      {"skipped", "Push 0\nIFTRUE\nEffect 0, (\"3\", \"wipe\")", 0, 0, 0, 0, "", {}},
      {"the most frames", "SetTransitionFrames 255", 256, 0, 0, 0, "", {}},
      {"the fewest frames", "SetTransitionFrames 0", 1, 0, 0, 0, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Run(std::string(c.lines) + "\nPush 1\nPopFlag 10\n");
    EXPECT_EQ(Flag(10), 1) << "the next instruction runs in the same frame";
    const TransitionSettingsRecord& t = game->TransitionSettings;
    EXPECT_EQ(t.frames, c.frames);
    EXPECT_EQ(t.masked, c.masked);
    EXPECT_EQ(t.maskParam, c.maskParam);
    EXPECT_EQ(t.second, c.second);
    EXPECT_EQ(t.maskName, c.maskName);
    std::vector<Box> boxes = c.boxes;
    // The end of the script shows a box of its own, after those the instruction raised.
    boxes.push_back(kEndBox);
    EXPECT_EQ(Boxes(), boxes);
  }
}

TEST_F(PictureGameTest, SkippedWaitsAndUpdatesLeaveTheStoryGoingOn) {
  // IFTRUE on a pushed 0 skips the next instruction. The skipped Wait still records its 500, yet
  // no wait state is installed, so flag 10 is set in the same frame.
  const struct {
    const char* what;
    const char* lines;
    int32_t waitTime;
  } cases[] = {
      {"a skipped wait still sets the time", "Push 0\nIFTRUE\nWait 500", 500},
      {"the time cleared", "Push 0\nIFTRUE\nWait 500\nClearWait", 0},
      {"a skipped update", "Push 0\nIFTRUE\nUpdateScreen", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Run(std::string(c.lines) + "\nPush 1\nPopFlag 10\n");
    EXPECT_EQ(Flag(10), 1) << "the story goes on in the same frame";
    EXPECT_EQ(game->WaitTime, c.waitTime);
    EXPECT_EQ(game->CurrentState, nullptr);
    EXPECT_EQ(Boxes(), std::vector<Box>{kEndBox}) << "only the end of the script";
  }
}

TEST_F(PictureGameTest, WaitRunsInStepsOfAFrameThenTheRestOfItsTime) {
  // The clock as the frame timer moves it: three paced frames of 100, 67 and 34 ms, then
  // the 1 ms left, and the script goes on in that fourth run.
  const struct {
    const char* wait;
    // A wait shorter than a frame, such as 20, is spent within the run and leaves no state behind.
    // 33 takes one paced frame of 33.33 ms, and nothing remains after it.
    int runs;  // frames with the wait state installed at their end
    double ms;
  } cases[] = {{"Wait 0", 0, 0}, {"Wait 20", 0, 20}, {"Wait 33", 1, 33.33}, {"Wait 100", 3, 3 * 33.33 + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    // The clock and the frame timer both start anew, or time from the case before would count
    // towards this one.
    hostEnv.clock.Set(0);
    Fresh();
    game->FrameTimer = CFrameTimer();
    Run(std::string(c.wait) + "\nPush 1\nPopFlag 10\n");
    for (int run = 0; run < c.runs; ++run) {
      // The wait state must still be installed before each of these frames; the last of them lets
      // the script go on.
      EXPECT_EQ(game->CurrentState, &CGame::StateWait);
      EXPECT_EQ(Flag(10), 0);
      game->Frame(nullptr);
    }
    EXPECT_EQ(Flag(10), 1);
    EXPECT_NEAR(hostEnv.clock.NowMs(), c.ms, 1e-6);
  }
}

TEST_F(PictureGameTest, ShakeTakesDirectionsUpToTwoAndTheStoryGoesOn) {
  Run("Shake 2, 5\nPush 1\nPopFlag 10\n");
  EXPECT_EQ(Flag(10), 1);
  EXPECT_EQ(game->ShakeSettings.direction, 2u);
  EXPECT_EQ(game->ShakeSettings.amplitude, 5u);
  // Runs in the same game, so the earlier 2 and 5 are what a refused instruction must leave; its
  // amplitude of 9 is not taken either.
  Run("Shake 3, 9\n");
  EXPECT_EQ(game->ShakeSettings.direction, 2u) << "direction 3 changes nothing";
  EXPECT_EQ(game->ShakeSettings.amplitude, 5u);
  Run("Shake 0, 1\n");
  EXPECT_EQ(game->ShakeSettings.direction, 0u);
}

TEST_F(PictureGameTest, ResetForgetsThePreparedTransition) {
  // Gives the reset something to forget: a mask named "wipe" and 4 + 1 = 5 frames.
  Run("Effect 0, (\"3\", \"wipe\")\nSetTransitionFrames 4\nUpdateScreen\n");
  game->ResetGameState();
  EXPECT_EQ(game->TransitionSettings.frames, 0u);
  EXPECT_EQ(game->TransitionSettings.masked, 0u);
  EXPECT_EQ(game->TransitionSettings.maskName, "");
}
