// Going back to the title and to the start select, over and over: what the game kept to
// return to (states, menu states, hit areas) goes with it, so nothing grows; and the
// scene replay's start, the title's redisplay after an overlay, the stand-in openers.
#include <gtest/gtest.h>

#include "host/Menu.h"
#include "tests/tools/TitleGame.h"

namespace title_game {
namespace {

constexpr uint32_t kAlt = 56, kT = 20;

struct Stacks {
  size_t states, menuStates, savedHitSets, hitAreas;
  bool operator==(const Stacks& o) const {
    return states == o.states && menuStates == o.menuStates && savedHitSets == o.savedHitSets && hitAreas == o.hitAreas;
  }
};
void PrintTo(const Stacks& s, std::ostream* out) {
  *out << "{states " << s.states << ", menu states " << s.menuStates << ", saved hit sets " << s.savedHitSets
       << ", hit areas " << s.hitAreas << "}";
}
Stacks StacksOf(CGame& game) {
  return {game.StateReturnStack.size(), game.MenuStateStack.size(), game.InputState.GetSavedSetCount(),
          game.InputState.GetHitAreas().size()};
}

// The story's first page waits for its click; the window hidden over it (a state and a
// menu state kept to come back to), then the menu's way back to the title.
void HideAndReturn(TitleGame& game) {
  for (int i = 0; i < 100 && game.State() != &CGame::StateMessageEndWait && game.State() != &CGame::StatePageEndWait; ++i) {
    game.Step();
  }
  game.Key("space");
  ASSERT_EQ(game.State(), &CGame::StateHiddenWindowWait);
  ASSERT_FALSE(game.Game().MenuStateStack.empty());
  game.Chord({kAlt, kT});
}

TEST(TitleReturn, AHundredReturnsFromTheStoryLeaveNothingBehind) {
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(0));
  const Stacks atTitle = StacksOf(game.Game());
  EXPECT_EQ(atTitle, (Stacks{0, 0, 0, 5}));
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(game.ToStory());
    HideAndReturn(game);
    ASSERT_TRUE(game.Until(&CGame::StateTitleMenu, 100));
    ASSERT_EQ(StacksOf(game.Game()), atTitle);
    EXPECT_FALSE(game.Game().IsMenuItemEnabled(132u));
  }
  // The hidden window's check mark went with the game, and its view.
  EXPECT_FALSE(game.Game().GetMenu()->IsChecked(131u));
  EXPECT_TRUE(game.Game().Screen.OverlayScene.GetSprites().empty());
}

// The load screen of the title keeps the title's hit areas and menu state to come back to;
// its cancel returns to the title, which leaves none of them behind.
TEST(TitleReturn, AHundredVisitsOfTheLoadScreenFromTheTitleLeaveNothingBehind) {
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(0));
  const Stacks atTitle = StacksOf(game.Game());
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    game.Move(kNowhere);
    game.Click(kTitleButtons[1]);
    ASSERT_TRUE(game.Until(&CGame::StateLoadFromTitleScreen, 40));
    ASSERT_EQ(game.Game().MenuStateStack.size(), 1u);
    ASSERT_EQ(game.Game().InputState.GetSavedSetCount(), 1u);
    game.Key("space");
    ASSERT_TRUE(game.Until(&CGame::StateTitleMenu, 60));
    ASSERT_EQ(StacksOf(game.Game()), atTitle);
  }
}

// The start-point title's load screen: its cancel returns to the title, which is built
// again as on its first visit, the first start point chosen, with its buttons and the
// stacks as they were.
TEST(TitleReturn, TheLoadScreenOfTheStartPointTitleCancelsToThatTitleBuiltAgain) {
  GameCopy folder;
  folder.WriteSystemData(2);
  TitleGame game(folder.Path(), true);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(1));
  game.Move(kNowhere);
  const std::vector<uint32_t> fresh(game.Run().Pixels(), game.Run().Pixels() + 800 * 600);
  const Stacks atTitle = StacksOf(game.Game());
  const std::vector<uint32_t> ids = game.HitIds();
  game.Click(kStartPoints[2]);
  ASSERT_EQ(game.Game().TitleStartPoint, 2u);
  game.Click(kPointTitleButtons[1]);
  ASSERT_TRUE(game.Until(&CGame::StateLoadFromTitleScreen, 40));
  game.Key("space");
  ASSERT_TRUE(game.Until(&CGame::StateVariant2TitleMenu, 60));
  EXPECT_EQ(StacksOf(game.Game()), atTitle);
  EXPECT_EQ(game.HitIds(), ids);
  EXPECT_EQ(game.Game().TitleStartPoint, 0u);
  game.Move(kNowhere);
  const std::vector<uint32_t> again(game.Run().Pixels(), game.Run().Pixels() + 800 * 600);
  EXPECT_TRUE(again == fresh) << "the title as on its first visit";
}

TEST(TitleReturn, AHundredVisitsOfTheStartSelectFromTheStartPointTitleLeaveNothingBehind) {
  GameCopy folder;
  folder.WriteSystemData(3);
  TitleGame game(folder.Path(), true);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(1));
  const Stacks atTitle = StacksOf(game.Game());
  EXPECT_EQ(atTitle, (Stacks{0, 0, 0, 11}));
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    game.Click(kPointTitleButtons[5]);
    ASSERT_TRUE(game.Until(&CGame::StateStartSelect, 100));
    ASSERT_EQ(StacksOf(game.Game()), (Stacks{0, 0, 0, 4}));
    game.Click(kStoryCards[1]);
    ASSERT_TRUE(game.Until(&CGame::StateVariant2TitleMenu, 100));
    ASSERT_EQ(StacksOf(game.Game()), atTitle);
  }
}

// Returning to the title from a StartMode 2 game shows the start-point title again.
TEST(TitleReturn, TheStoryOfTheStartPointTitleReturnsToIt) {
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(1));
  ASSERT_TRUE(game.ToStory());
  HideAndReturn(game);
  ASSERT_TRUE(game.Until(&CGame::StateVariant2TitleMenu, 100));
  EXPECT_EQ(game.HitIds(), (std::vector<uint32_t>{126, 127, 128, 129, 130, 131, 132}));
}

// The title's picture flag is used once; the next title draws again.
TEST(TitleReturn, TheTitlePictureTheScriptAsksForIsShownOnce) {
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Game().Settings.PersistentFlags[1000] = 3;
  ASSERT_TRUE(game.ToTitle(0));
  EXPECT_EQ(game.Game().Settings.PersistentFlags[1000], 0);
}

// An overlay that closes back onto the title's loop builds the title again.
TEST(TitleReturn, ThePopOntoTheTitleBuildsItAgain) {
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(0));
  game.Game().StateReturnStack.push_back(&CGame::StateTitleMenu);
  EXPECT_FALSE(game.Game().PopStateAndRedisplay(game.Run().Window()));
  EXPECT_EQ(game.State(), &CGame::StateShowTitlePicture);
  EXPECT_TRUE(game.Until(&CGame::StateTitleMenu, 40));
}

// The extras button opens the extras menu, whose cancel builds the title again. Config
// fades to black into the config screen of the title, whose cancel builds the title again
// with its own hit areas and no state or menu state of the config left behind.
TEST(TitleReturn, TheExtrasAndConfigComeBackToTheTitle) {
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(0));
  game.Click(kTitleButtons[3]);
  EXPECT_TRUE(game.Traced(std::to_string(game.Frame() - 1) + " sound \"sys_002\""));
  ASSERT_TRUE(game.Until(&CGame::StateExtrasMenu, 60));
  game.Key("space");
  EXPECT_TRUE(game.Traced(std::to_string(game.Frame() - 1) + " sound \"sys_003\""));
  ASSERT_TRUE(game.Until(&CGame::StateTitleMenu, 60));
  EXPECT_EQ(game.HitIds(), (std::vector<uint32_t>{126, 127, 128, 129, 130}));
  game.Click(kTitleButtons[2]);
  EXPECT_TRUE(game.Traced(std::to_string(game.Frame() - 1) + " sound \"sys_002\""));
  ASSERT_TRUE(game.Until(&CGame::StateConfigFromTitle, 60));
  game.Key("space");
  EXPECT_TRUE(game.Traced(std::to_string(game.Frame() - 1) + " sound \"sys_003\""));
  EXPECT_TRUE(game.Until(&CGame::StateTitleMenu, 60));
  EXPECT_EQ(game.HitIds(), (std::vector<uint32_t>{126, 127, 128, 129, 130}));
  EXPECT_TRUE(game.Game().StateReturnStack.empty());
  EXPECT_TRUE(game.Game().MenuStateStack.empty());
}

TEST(TitleReturn, AReplayStartsAtItsLabelAndAMissingLabelChangesNothing) {
  TitleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.ToTitle(0));
  CGame& g = game.Game();
  const StateHandler before = g.CurrentState;
  const uint32_t cursor = g.Script.Cursor();
  EXPECT_FALSE(g.StartAtLabel(game.Run().Window(), 11999));
  EXPECT_EQ(g.CurrentState, before);
  EXPECT_EQ(g.Script.Cursor(), cursor);
  EXPECT_EQ(g.ReplayMode, 0);
  EXPECT_EQ(game.HitIds().size(), 5u);

  ASSERT_TRUE(g.StartAtLabel(game.Run().Window(), 0));
  EXPECT_EQ(g.ReplayMode, 1);
  EXPECT_EQ(g.NormalFlags[31], 1);
  EXPECT_EQ(g.LabelFlags[0], 0) << "a replay does not mark its label";
  for (int i = 0; i < 200 && g.MessageBuffers.text[0] == 0; ++i) game.Step();
  EXPECT_EQ(FirstLine(), g.MessageBuffers.text);
  EXPECT_FALSE(g.IsMenuItemEnabled(135u)) << "a replay cannot be saved";
  EXPECT_TRUE(g.IsMenuItemEnabled(132u));
  // The return to the title ends the replay.
  g.ReturnToTitle(game.Run().Window());
  EXPECT_EQ(g.ReplayMode, 0);
  EXPECT_EQ(g.NormalFlags[31], 0);
}

}  // namespace
}  // namespace title_game
