// The message window's eight buttons on the sample game, each decided by the mouse, by the
// keyboard's Return and by the pad's decide button over it: what each does, its sound,
// and the quick save and quick load that bring the game back to the same line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Game.h"
#include "host/Files.h"
#include "host/Text.h"
#include "tests/platform/InputTestPad.h"
#include "tests/tools/StoryGame.h"

namespace {

enum class Device { kMouse, kKeyboard, kPad };
const char* Name(Device d) { return d == Device::kMouse ? "mouse" : d == Device::kKeyboard ? "keyboard" : "pad"; }

struct Button {
  int32_t id;
  int32_t x, y;  // the middle of its face in the sample's window
};
constexpr Button kBacklog{100, 714, 480}, kSkip{101, 766, 480}, kConfig{102, 714, 576}, kQuickLoad{103, 766, 544},
    kQuickSave{104, 714, 544}, kLoad{105, 766, 512}, kSave{106, 714, 512}, kHide{107, 766, 576};

// The sample game's own story, on a fresh save folder, with a virtual pad in use.
class ButtonGame : public testing_support::StoryGame {
 public:
  explicit ButtonGame(VirtualPad& pad) : StoryGame(StoryOptions(0, "")), pad_(pad) {
    if (!Started()) return;
    StorePad(Game().Settings.pad, "Virtual", ProductGuidFromUsbIds(0x054C, 0x0268));
    Game().OpenStoredJoystick(Run().Window());
  }
  // The decide input over the button, down for a frame and up in the next (the button acts
  // in that frame).
  void Decide(Device device, const Button& b) {
    if (device == Device::kMouse) {
      Click(b.x, b.y);
      Frames(1);
      return;
    }
    player::InputScript move;
    player::InputEvent e;
    e.frame = Run().FrameNumber();
    e.kind = player::InputKind::Move;
    e.x = b.x;
    e.y = b.y;
    move.Add(e);
    Run().Schedule(move);
    Frames(1);
    if (device == Device::kKeyboard) {
      Key("return");
      Frames(1);
    } else {
      pad_.SetButton(0, true);
      Frames(1);
      pad_.SetButton(0, false);
      Frames(1);
    }
  }
  // A click on the text, to the wait of the next line.
  void NextLine() {
    Click();
    Frames(1);
    RunUntil(&CGame::StateMessageEndWait, 200);
  }
  uint64_t Sounds() { return Game().SoundManager.GetSystemSoundPlays(); }

 private:
  VirtualPad& pad_;
};

class SystemButtons : public ::testing::Test {
 protected:
  void SetUp() override { VirtualPad::InitSubsystem(); }
  VirtualPad pad;
};

TEST_F(SystemButtons, EachButtonDoesItsActionFromEveryDevice) {
  const struct {
    const Button& button;
    StateHandler after;  // the state the frame after the release leaves
    bool sound;          // "sys_002"
    bool stopsRumble;    // the pad in use is told to stop shaking
  } cases[] = {
      {kBacklog, &CGame::StateBacklogOpenWait, true, true},
      {kSkip, &CGame::StateMessageEndWait, true, false},
      {kConfig, &CGame::StateConfigInGameIntro, true, true},
      {kQuickSave, &CGame::StateMessageEndWait, true, false},
      {kLoad, &CGame::StateLoadIntro, true, false},
      {kSave, &CGame::StateSaveIntro, true, false},
      {kHide, &CGame::StateMessageEndWait, false, false},
  };
  for (Device device : {Device::kMouse, Device::kKeyboard, Device::kPad}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(Name(device)) + " on button " + std::to_string(c.button.id));
      ButtonGame game(pad);
      ASSERT_TRUE(game.Started()) << game.Error();
      ASSERT_TRUE(game.Game().InputDevices->HasJoystick());
      ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
      game.NextLine();  // the second line: the first save point is behind
      const uint64_t sounds = game.Sounds();
      const size_t pages = game.Game().Backlog.size();
      ASSERT_TRUE(game.Game().InputDevices->StartRumble(10000));
      ASSERT_GT(pad.lowMotor, 0);
      game.Decide(device, c.button);
      EXPECT_EQ(pad.lowMotor == 0, c.stopsRumble);
      EXPECT_EQ(game.State(), c.after) << player::StateName(game.Game());
      EXPECT_EQ(game.Sounds() - sounds, c.sound ? 1u : 0u);
      if (c.sound) {
        EXPECT_EQ(game.Game().SoundManager.GetSystemSoundName(sounds), "sys_002");
      }
      EXPECT_EQ(game.Game().Backlog.size(), pages) << "a button is no click on the text";
      if (c.button.id == kSkip.id) {
        EXPECT_EQ(game.Game().SkipState.skipMode, 1);
      }
      if (c.button.id == kQuickSave.id) {
        EXPECT_TRUE(host::FileExists("SaveData/SaveFile98.dat"));
      }
    }
  }
}

TEST_F(SystemButtons, QuickSaveThenQuickLoadReturnToTheSameLineFromEveryDevice) {
  for (Device device : {Device::kMouse, Device::kKeyboard, Device::kPad}) {
    SCOPED_TRACE(Name(device));
    ButtonGame game(pad);
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
    game.NextLine();
    const std::string line = game.Text();
    game.Decide(device, kQuickSave);
    ASSERT_TRUE(host::FileExists("SaveData/SaveFile98.dat"));
    game.NextLine();
    game.NextLine();
    ASSERT_NE(game.Text(), line);
    const uint64_t sounds = game.Sounds();
    game.Decide(device, kQuickLoad);
    EXPECT_EQ(game.Game().SoundManager.GetSystemSoundName(sounds), "sys_002");
    ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 60));
    EXPECT_EQ(game.Text(), line);
  }
}

TEST_F(SystemButtons, AQuickLoadWithoutItsSlotLeavesThePageWaitingInSilence) {
  ButtonGame game(pad);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  const std::string line = game.Text();
  const uint64_t sounds = game.Sounds();
  game.Decide(Device::kMouse, kQuickLoad);
  EXPECT_EQ(game.State(), &CGame::StateMessageEndWait);
  EXPECT_EQ(game.Sounds(), sounds);
  EXPECT_EQ(game.Text(), line);
}

// The click that stops skipping is spent on the buttons once it is let go: the skip button
// does not turn skipping on again with it.
TEST_F(SystemButtons, TheClickThatStoppedSkippingDoesNotStartItAgain) {
  ButtonGame game(pad);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  CGame& g = game.Game();
  g.SkipState.skipMode = 1;  // skipping, when the button is pressed: the press stops it
  const uint64_t sounds = game.Sounds();
  game.Decide(Device::kMouse, kSkip);
  EXPECT_EQ(g.SkipState.skipMode, 0);
  EXPECT_EQ(g.SkipState.clickPending, 0);
  EXPECT_EQ(game.Sounds(), sounds);
  game.Decide(Device::kMouse, kSkip);
  EXPECT_EQ(g.SkipState.skipMode, 1) << "the next click on it does";
}

}  // namespace
