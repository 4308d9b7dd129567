// The whole game on the headless player, with the sample game's pictures and sounds and
// the test story (data/story.txt): typing, clicks, the backlog, skipping with Ctrl,
// hiding the window, and frames compared with golden pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "graphics/Image.h"
#include "graphics/ImageArchive.h"
#include "host/Messages.h"
#include "host/Text.h"
#include "host/Window.h"
#include "program/EntryPoint.h"
#include "tests/support/Goldens.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/StoryGame.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

using testing_support::CharacterCount;
using testing_support::StoryGame;
const std::string kGame = CORVANEL_GAME_FOLDER;
constexpr int32_t kTextX = testing_support::kStoryTextX;

}  // namespace

TEST(WholeGame, ALineTypesOutOneCharacterEverySpeedFrames) {
  for (int speed : {1, 2, 3}) {
    StoryGame game(speed);
    ASSERT_TRUE(game.Started()) << game.Error();
    for (uint32_t frames = 1; frames <= 7; ++frames) {
      game.Frames(1);
      ASSERT_EQ(game.State(), &CGame::StateTypeNamedText) << "speed " << speed;
      EXPECT_EQ(game.Game().Screen.TypewriterChars, static_cast<int32_t>((frames + speed - 1) / speed))
          << "speed " << speed << " after " << frames << " frames";
    }
  }
}

TEST(WholeGame, AClickCompletesTheLineTheNextFilesItAndFetchesTheNext) {
  StoryGame game(3);
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Frames(4);
  ASSERT_EQ(game.State(), &CGame::StateTypeNamedText);
  EXPECT_EQ(game.Speaker(), "");
  const std::string first = game.Text();
  EXPECT_EQ(first, "開店前の店内に、朝の光が差し込んでいる。");

  game.Click();
  EXPECT_EQ(game.State(), &CGame::StateShowWholeNamedText);
  EXPECT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 2)) << "the whole line is out and waits";
  EXPECT_EQ(game.Game().Screen.TypewriterChars, 2) << "no more typing after the click";
  EXPECT_TRUE(game.Game().Backlog.empty());
  game.Frames(10);
  EXPECT_EQ(game.State(), &CGame::StateMessageEndWait) << "it waits for the click";

  game.Click();
  ASSERT_EQ(game.Game().Backlog.size(), 1u);
  EXPECT_EQ(host::SjisToUtf8(game.Game().Backlog[0].text), first);
  EXPECT_EQ(game.Game().Backlog[0].speaker, "");
  game.Frames(1);
  EXPECT_EQ(game.State(), &CGame::StateTypeNamedText);
  EXPECT_EQ(game.Speaker(), "ミナ");
  EXPECT_EQ(game.Text(), "おはよう、サキ。今日も早いね");

  // A named line is filed under its speaker.
  game.Click();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 2));
  game.Click();
  ASSERT_EQ(game.Game().Backlog.size(), 2u);
  EXPECT_EQ(host::SjisToUtf8(game.Game().Backlog[1].speaker), "ミナ");
}

TEST(WholeGame, TheTypewriterFinishesALineEndingInAOneByteCharacter) {
  StoryGame game(1);
  ASSERT_TRUE(game.Started()) << game.Error();
  // Lines 1 to 5 clicked through; line 6 ends in "!".
  for (int line = 0; line < 5; ++line) {
    ASSERT_TRUE(game.RunUntil(&CGame::StateTypeNamedText));
    game.Click();
    ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 2));
    game.Click();
  }
  ASSERT_TRUE(game.RunUntil(&CGame::StateTypeNamedText));
  ASSERT_EQ(game.Text().back(), '!');
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  EXPECT_EQ(game.Game().Screen.TypewriterChars, CharacterCount(game.Game().MessageBuffers.text))
      << "every character, the last one too, is out before the wait";
}

TEST(WholeGame, HoldingCtrlSkipsLinesAndFilesThemWithoutSpeakerNames) {
  StoryGame game(5);
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Frames(2);
  player::InputScript input;
  input.Hold(game.Run().FrameNumber(), player::KeyScanCode("ctrl"), 30);
  game.Run().Schedule(input);
  // Right after a page passed: only Save and Hide are greyed.
  ASSERT_TRUE(game.RunUntil(&CGame::Op_Message, 4));
  ASSERT_EQ(game.Game().Backlog.size(), 1u);
  EXPECT_FALSE(game.Game().IsMenuItemEnabled(MENU_SAVE));
  EXPECT_FALSE(game.Game().IsMenuItemEnabled(MENU_HIDE));
  EXPECT_TRUE(game.Game().IsMenuItemEnabled(MENU_LOAD));
  EXPECT_TRUE(game.Game().IsMenuItemEnabled(MENU_SKIP));
  game.Frames(26);
  EXPECT_GE(game.Game().Backlog.size(), 12u) << "a line and its wait pass in two frames";
  for (const BacklogRecord& r : game.Game().Backlog) EXPECT_EQ(r.speakerName, "");
  // Released, the game types again and waits for clicks.
  game.Frames(4);
  const size_t afterRelease = game.Game().Backlog.size();
  game.Frames(60);
  EXPECT_EQ(game.Game().Backlog.size(), afterRelease);
  EXPECT_TRUE(game.State() == &CGame::StateTypeNamedText || game.State() == &CGame::StateMessageEndWait)
      << player::StateName(game.Game());
}

TEST(WholeGame, SpaceHidesTheWindowAndBringsItBack) {
  StoryGame game(1);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  game.Frames(1);
  const uint32_t windowPixel = game.Pixel(kTextX, 590);
  game.Key("space");
  game.Frames(1);
  EXPECT_EQ(game.State(), &CGame::StateHiddenWindowWait);
  EXPECT_NE(game.Pixel(kTextX, 590), windowPixel) << "the window is gone";
  game.Click();
  game.Frames(3);
  EXPECT_EQ(game.State(), &CGame::StateHiddenWindowWait) << "a click does not bring it back";
  EXPECT_TRUE(game.Game().Backlog.empty());
  game.Key("space");
  game.Frames(2);
  EXPECT_EQ(game.State(), &CGame::StateMessageEndWait);
  EXPECT_EQ(game.Pixel(kTextX, 590), windowPixel);
  // The menu command does the same.
  game.Run().Window()->Post(host::WM_COMMAND, CMD_HIDE_WINDOW);
  game.Frames(1);
  EXPECT_EQ(game.State(), &CGame::StateHiddenWindowWait);
  game.Run().Window()->Post(host::WM_COMMAND, CMD_HIDE_WINDOW);
  game.Frames(2);
  EXPECT_EQ(game.State(), &CGame::StateMessageEndWait);
  EXPECT_EQ(game.Pixel(kTextX, 590), windowPixel);
  game.Click();
  EXPECT_EQ(game.Game().Backlog.size(), 1u) << "the wait goes on where it stopped";
}

// A part's pixel as the frame shows it over the black screen: the alpha blend onto opaque
// black, channel by channel 0 + floor(c * alpha / 256); an opaque pixel is copied.
uint32_t OverBlack(uint32_t part) {
  const uint32_t a = part >> 24;
  if (a == 255) return part;
  const auto channel = [&](int shift) { return ((part >> shift & 0xFF) * a >> 8) << shift; };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// A pixel of the sample game's system picture archive, at its place on the screen.
uint32_t SystemPartPixel(const char* groupUtf8, const char* item, int32_t x, int32_t y) {
  CImageArchive archive;
  CMemImage part;
  if (!archive.Open((kGame + "/Image/Sys_c.pcd").c_str()) ||
      part.LoadFromArchive(archive, host::Utf8ToSjis(groupUtf8).c_str(), item) < 0) {
    ADD_FAILURE() << "no part " << groupUtf8 << " / " << item;
    return 0;
  }
  return part.GetBits()[(y - part.rect.top) * static_cast<int32_t>(part.width) + (x - part.rect.left)];
}

// The frames as the golden pictures show them, and a few of their pixels from the parts'
// places: the screen above the window stays black (this story shows no pictures), the
// window base lies along the bottom from y = 436, the name plate at (14, 384)-(218, 446).
TEST(WholeGame, FramesMatchTheGoldenPictures) {
  StoryGame game(2);
  ASSERT_TRUE(game.Started()) << game.Error();
  struct Placed {
    int32_t x, y;
    std::function<uint32_t()> colour;
  };
  const auto black = [] { return 0xFF000000u; };
  const auto base = [](int32_t x, int32_t y) {
    return [x, y] { return OverBlack(SystemPartPixel("メッセージ1", "base1", x, y)); };
  };
  const auto plate = [](int32_t x, int32_t y) {
    return [x, y] { return OverBlack(SystemPartPixel("メッセージ1", "name f", x, y)); };
  };
  struct Golden {
    const char* file;
    std::function<void(StoryGame&)> reach;
    std::vector<Placed> placed;
    bool allBlack;
  };
  const Golden goldens[] = {
      {"story-typing.png",
       [](StoryGame& g) {
         ASSERT_TRUE(g.RunUntil(&CGame::StateMessageEndWait));
         g.Click();  // to ミナ's line, half typed
         g.Frames(12);
       },
       {{400, 100, black}, {400, 435, black}, {400, 590, base(400, 590)}, {22, 415, plate(22, 415)}},
       false},
      {"story-click-wait.png",
       [](StoryGame& g) {
         ASSERT_TRUE(g.RunUntil(&CGame::StateMessageEndWait));
         g.Frames(7);
       },
       {{400, 100, black}, {400, 590, base(400, 590)}, {60, 560, base(60, 560)}},
       false},
      {"story-hidden.png",
       [](StoryGame& g) {
         g.Key("space");
         g.Frames(1);
       },
       {},
       true},
  };
  for (const Golden& golden : goldens) {
    SCOPED_TRACE(golden.file);
    golden.reach(game);
    for (const Placed& p : golden.placed) EXPECT_EQ(game.Pixel(p.x, p.y), p.colour()) << p.x << "," << p.y;
    if (golden.allBlack) {
      size_t lit = 0;
      for (int32_t i = 0; i < 800 * 600; ++i) lit += (game.Run().Pixels()[i] & 0xFFFFFF) != 0;
      EXPECT_EQ(lit, 0u) << "the hidden window leaves the black screen";
    }
    testing_support::ExpectMatchesGolden(golden.file, game.Run().Pixels(), 800, 600, true);
  }
}
