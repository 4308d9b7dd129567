// The title screens played with the keyboard, the mouse and a pad: the keys' cycles on
// both titles for every unlock level, the decisions by each device, and the start select,
// which has no keyboard movement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/DirectInput.h"
#include "tests/platform/InputTestPad.h"
#include "tests/tools/TitleGame.h"

namespace title_game {
namespace {

std::vector<int32_t> Presses(TitleGame& game, const char* key, int times) {
  std::vector<int32_t> seen;
  for (int i = 0; i < times; ++i) {
    game.Key(key);
    seen.push_back(game.Game().InputState.GetSelectedId());
  }
  return seen;
}

TEST(TitleInput, TheKeysCycleTheFiveButtonTitleWithoutTheExtras) {
  for (const char* down : {"down", "left"}) {
    TitleGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(game.ToTitle(0));
    game.Move(kNowhere);
    EXPECT_EQ(Presses(game, down, 6), (std::vector<int32_t>{126, 127, 128, 130, 126, 127})) << down;
  }
  for (const char* up : {"up", "right"}) {
    TitleGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(game.ToTitle(2));
    game.Move(kNowhere);
    EXPECT_EQ(Presses(game, up, 6), (std::vector<int32_t>{130, 128, 127, 126, 130, 128})) << up;
    // Extras, reached by the mouse alone, goes on to the exit and back to config.
    game.Move(kTitleButtons[3]);
    EXPECT_EQ(game.Game().InputState.GetSelectedId(), 129);
    EXPECT_EQ(Presses(game, "up", 1), (std::vector<int32_t>{128}));
    game.Move(kTitleButtons[3]);
    EXPECT_EQ(Presses(game, "down", 1), (std::vector<int32_t>{130}));
  }
}

// From the first button to the last start point open, and round again.
TEST(TitleInput, TheKeysCycleTheStartPointTitleAsFarAsItsLevelOpens) {
  struct Case {
    int32_t level;
    int32_t last;
  } cases[] = {{0, 133}, {1, 134}, {2, 135}, {3, 136}, {4, 137}, {1000, 133}, {-7, 133}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameCopy folder;
    folder.WriteSystemData(c.level);
    TitleGame game(folder.Path(), true);
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(game.ToTitle(1));
    game.Move(kNowhere);
    std::vector<int32_t> down;
    for (int32_t id = 126; id <= c.last; ++id) down.push_back(id);
    down.push_back(126);
    EXPECT_EQ(Presses(game, "down", static_cast<int>(down.size())), down);
    game.Move(kNowhere);
    game.Game().InputState.SetCursorId(0);
    std::vector<int32_t> up;
    for (int32_t id = c.last; id >= 126; --id) up.push_back(id);
    up.push_back(c.last);
    EXPECT_EQ(Presses(game, "up", static_cast<int>(up.size())), up);
  }
}

// Return decides the button the keys chose: here the start point, then the new game.
TEST(TitleInput, TheKeyboardChoosesAStartPointAndStartsTheGame) {
  GameCopy folder;
  folder.WriteSystemData(4);
  TitleGame game(folder.Path(), true);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(1));
  game.Move(kNowhere);
  game.Key("up");  // the last start point
  game.Key("return");
  EXPECT_EQ(game.Game().TitleStartPoint, 4u);
  game.Step();  // the next frame's hover moves the highlight
  EXPECT_EQ(game.Game().Screen.TitleLastShown, 4u);
  game.Key("down");  // round to the first button: new game
  EXPECT_EQ(game.Game().InputState.GetSelectedId(), 126);
  game.Key("return");
  for (int i = 0; i < 200 && game.Game().MessageBuffers.text[0] == 0; ++i) game.Step();
  EXPECT_EQ(FirstLine(), game.Game().MessageBuffers.text);
  EXPECT_EQ(game.Game().StartPoint, 4u);
}

// The start select moves nothing by key; a key's decide takes the story the pointer is on.
TEST(TitleInput, TheStartSelectHasNoKeyMovesButTheKeyDecides) {
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToStartSelect());
  game.Move(kNowhere);
  for (const char* key : {"down", "up", "left", "right"}) {
    game.Key(key);
    EXPECT_EQ(game.Game().InputState.GetSelectedId(), 0) << key;
  }
  game.Key("return");
  EXPECT_EQ(game.State(), &CGame::StateStartSelect) << "nothing chosen";
  game.Move(kStoryCards[2]);
  game.Key("return");
  EXPECT_EQ(game.Game().StartMode, 1u);
  EXPECT_TRUE(game.Until(&CGame::StateTitleMenu));
}

// A press on one button and a release on another decides nothing; the exit asks before
// it closes, and a no keeps the title.
TEST(TitleInput, TheMouseDecidesOnReleaseOverThePressedButtonAndTheExitAsks) {
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(0));
  player::InputScript drag;
  player::InputEvent e;
  e.frame = game.Frame();
  e.kind = player::InputKind::ButtonDown;
  e.x = kTitleButtons[0].x;
  e.y = kTitleButtons[0].y;
  drag.Add(e);
  e.frame += 2;
  e.kind = player::InputKind::ButtonUp;
  e.y = kTitleButtons[1].y;
  drag.Add(e);
  game.Run().Schedule(drag);
  game.Frames(4);
  EXPECT_EQ(game.State(), &CGame::StateTitleMenu);
  player::InputScript no;
  game.Run().Schedule(no.Answer(game.Frame(), host::IDNO));
  game.Click(kTitleButtons[4]);
  game.Frames(2);
  const std::vector<std::string>& trace = game.Run().Trace();
  EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
    return line.find(" box \"終了しますか？\" \"確認\"") != std::string::npos;
  }));
  EXPECT_TRUE(game.Run().Running());
  EXPECT_EQ(game.State(), &CGame::StateTitleMenu);
}

// A pad alone: its directions move the cursor and its first button decides, on the title
// and on the start select (there on the story under the pointer).
TEST(TitleInput, APadMovesAndDecides) {
  VirtualPad::InitSubsystem();
  VirtualPad pad;
  GameCopy folder;
  TitleGame game(folder.Path(), true);
  ASSERT_TRUE(game.Started()) << game.Error();
  PadConfigRec& stored = game.Game().Settings.pad;
  StorePad(stored, "Virtual", ProductGuidFromUsbIds(0x054C, 0x0268));
  stored.padCodes[0] = PAD_BUTTON_1;  // decide
  game.Game().OpenStoredJoystick(game.Run().Window());
  ASSERT_TRUE(game.Game().InputDevices->HasJoystick());
  auto tap = [&](auto press, auto release) {
    press();
    game.Step();
    release();
    game.Step();
  };
  const auto button = [&] { pad.SetButton(0, true); };
  const auto buttonUp = [&] { pad.SetButton(0, false); };
  ASSERT_TRUE(game.ToStartSelect());
  game.Move(kStoryCards[0]);
  tap(button, buttonUp);
  EXPECT_EQ(game.Game().StartMode, 0u);
  ASSERT_TRUE(game.Until(&CGame::StateTitleMenu));
  game.Move(kNowhere);
  const auto down = [&] { pad.SetAxis(1, 32767); };
  const auto centre = [&] { pad.SetAxis(1, 0); };
  tap(down, centre);
  tap(down, centre);
  EXPECT_EQ(game.Game().InputState.GetSelectedId(), 127);
  tap([&] { pad.SetAxis(1, -32768); }, centre);
  EXPECT_EQ(game.Game().InputState.GetSelectedId(), 126);
  tap(button, buttonUp);
  for (int i = 0; i < 200 && game.Game().MessageBuffers.text[0] == 0; ++i) game.Step();
  EXPECT_EQ(FirstLine(), game.Game().MessageBuffers.text);
}

}  // namespace
}  // namespace title_game
