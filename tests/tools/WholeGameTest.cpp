// The whole game on the headless player, with the sample game's pictures and sounds and
// the test story (data/story.txt): typing, clicks, the backlog, skipping with Ctrl,
// hiding the window, and frames compared with golden pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "game/Game.h"
#include "host/Messages.h"
#include "host/Png.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"
#include "host/Window.h"
#include "platform/EntryPoint.h"
#include "tests/tools/PlayedGame.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

const std::string kGame = CORVANEL_GAME_FOLDER;
using played_game::kTextX;

// Characters of a Shift-JIS text (a lead byte and its trail count as one).
int32_t CharacterCount(const std::string& sjis) {
  int32_t n = 0;
  for (size_t i = 0; i < sjis.size(); ++i, ++n) {
    const auto b = static_cast<uint8_t>(sjis[i]);
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ++i;
  }
  return n;
}

class StoryGame : public played_game::PlayedGame {
 public:
  explicit StoryGame(int speed) : PlayedGame(Options(speed)) {}

 private:
  static player::PlayerOptions Options(int speed) {
    player::PlayerOptions options;
    options.gameFolder = kGame;
    options.scriptSource = testing_support::TestDataFolder() + "/story.txt";
    options.messageSpeed = speed;
    return options;
  }
};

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

// The frames as the golden pictures show them; CORVANEL_UPDATE_GOLDENS=1 rewrites them.
TEST(WholeGame, FramesMatchTheGoldenPictures) {
  StoryGame game(2);
  ASSERT_TRUE(game.Started()) << game.Error();
  struct Golden {
    const char* file;
    std::function<void(StoryGame&)> reach;
  };
  const Golden goldens[] = {
      {"story-typing.png",
       [](StoryGame& g) {
         ASSERT_TRUE(g.RunUntil(&CGame::StateMessageEndWait));
         g.Click();  // to ミナ's line, half typed
         g.Frames(12);
       }},
      {"story-click-wait.png",
       [](StoryGame& g) {
         ASSERT_TRUE(g.RunUntil(&CGame::StateMessageEndWait));
         g.Frames(7);
       }},
      {"story-hidden.png",
       [](StoryGame& g) {
         g.Key("space");
         g.Frames(1);
       }},
  };
  const bool update = std::getenv("CORVANEL_UPDATE_GOLDENS") && std::string(std::getenv("CORVANEL_UPDATE_GOLDENS")) == "1";
  for (const Golden& golden : goldens) {
    golden.reach(game);
    const std::string path = testing_support::TestDataFolder() + "/" + golden.file;
    if (update) {
      ASSERT_TRUE(game.Run().WritePicture(path));
      continue;
    }
    host::PngPicture expected;
    ASSERT_TRUE(host::ReadPng(path, expected)) << path;
    ASSERT_EQ(expected.pixels.size(), 800u * 600u);
    size_t differing = 0;
    for (size_t i = 0; i < expected.pixels.size(); ++i) differing += expected.pixels[i] != (game.Run().Pixels()[i] | 0xFF000000u);
    EXPECT_EQ(differing, 0u) << golden.file;
  }
}
