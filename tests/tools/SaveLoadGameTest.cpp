// Saving and loading the sample game on the headless player: a save taken at a click wait
// loads in a fresh game with the same message, pictures, flags and music; the quick save
// and quick load buttons of the message window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Game.h"
#include "host/Files.h"
#include "host/Png.h"
#include "host/Text.h"
#include "host/Window.h"
#include "program/EntryPoint.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Goldens.h"
#include "tests/tools/StoryGame.h"

namespace {

const std::string kGame = CORVANEL_GAME_FOLDER;
constexpr int32_t kQuickSaveX = 714, kQuickLoadX = 766, kQuickY = 544;

class SampleGame : public testing_support::StoryGame {
 public:
  SampleGame() : StoryGame(StoryOptions(0, "")) {}
  std::string Music() {
    std::string name;
    Game().SoundManager.GetBGMName(name);
    return name;
  }
  // A click and the frame of its release.
  void ClickAt(int32_t x, int32_t y) {
    Click(x, y);
    Run().StepFrame();
  }
  // Clicks through n lines, to the click wait of the next.
  void NextLines(int n) {
    for (int i = 0; i < n; ++i) {
      ClickAt(testing_support::kStoryTextX, testing_support::kStoryTextY);
      ASSERT_TRUE(RunUntil(&CGame::StateMessageEndWait, 200));
    }
  }

};

}  // namespace

TEST(SaveLoadGame, ASaveLoadsInAFreshGameWithItsMessagePicturesFlagsAndMusic) {
  std::string slot;
  std::vector<uint32_t> saved;
  uint32_t savedIconFrame = 0;
  std::string savedText;
  {
    SampleGame game;
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
    game.NextLines(2);
    savedText = game.Text();
    ASSERT_EQ(savedText, "おはようございます、ミナさん。スープの仕込み、もう始めてますよ");
    game.Game().NormalFlags[77] = 5;  // as the story would have set it before its save point
    game.Game().BuildSaveImage(game.Run().Window(), game.Game().SavePointTitle(3));
    saved = game.Picture();
    savedIconFrame = game.Game().Screen.ClickWaitFrame;
    game.Run().Window()->Send(WM_SAVELOAD_SLOT, 4, 0);
    ASSERT_TRUE(host::ReadWholeFile("SaveData/SaveFile4.dat", slot));
    ASSERT_EQ(slot.size(), kSaveImageSize);
    EXPECT_EQ(host::SjisToUtf8(slot.c_str() + 0x30), savedText) << "titled by its line";
  }

  SampleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  ASSERT_TRUE(host::CreateFolder("SaveData"));
  ASSERT_TRUE(host::WriteFileAtomically("SaveData/SaveFile4.dat", slot));
  game.Run().Window()->Send(WM_SAVELOAD_SLOT, 4, 1);
  EXPECT_EQ(game.Game().CurrentState, &CGame::StateTransition);
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 40));
  EXPECT_EQ(game.Text(), savedText);
  EXPECT_EQ(host::SjisToUtf8(game.Game().MessageBuffers.speaker), "サキ");
  EXPECT_EQ(host::SjisToUtf8(game.Game().Screen.BgPart.Group), "店内");
  EXPECT_EQ(host::SjisToUtf8(game.Game().Screen.ChrPart.Group), "サキ・エプロン");
  EXPECT_EQ(game.Game().NormalFlags[77], 5);
  EXPECT_EQ(game.Music(), "BGM/M_01.dat");
  // The corner date comes back with the message and turns its page in again; once it
  // stands, and the click-wait icon shows the frame it showed, the screen is as it was saved.
  const CScreen& screen = game.Game().Screen;
  EXPECT_TRUE(screen.IsDateOverlayRunning());
  for (int i = 0; i < 40 && (screen.DateOverlayFrame <= 16 || screen.ClickWaitFrame != savedIconFrame); ++i) {
    game.Run().StepFrame();
  }
  ASSERT_GT(screen.DateOverlayFrame, 16);
  ASSERT_EQ(screen.ClickWaitFrame, savedIconFrame);
  // The screen as it was saved. Edges of a picture composed over another part of the
  // screen than before may round a channel the other way.
  const std::vector<uint32_t> now = game.Picture();
  size_t apart = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int a = (now[i] >> shift) & 0xFF, b = (saved[i] >> shift) & 0xFF;
      if (a - b > 1 || b - a > 1) ++apart;
    }
  }
  EXPECT_EQ(apart, 0u) << "the screen as it was saved";

  testing_support::ExpectMatchesGolden("loaded-save.png", game.Picture().data(), 800, 600, true);
  EXPECT_EQ(game.Pixel(476, 250), 0xFF2A2430u) << "Saki's side tail, her hair colour";
  EXPECT_EQ(game.Pixel(400, 20), game.Pixel(20, 20)) << "the wall behind her, one colour along a row";

  // The story goes on from there.
  game.NextLines(1);
  EXPECT_EQ(game.Text(), "厨房から、玉ねぎを炒める甘い香りが漂ってくる。");
}

TEST(SaveLoadGame, TheQuickButtonsSaveToSlot98AndLoadItBack) {
  SampleGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  game.NextLines(1);
  const std::string text = game.Text();
  const SaveDialogSettingsRec before = game.Game().Settings.saveDialog;
  game.ClickAt(kQuickSaveX, kQuickY);
  EXPECT_EQ(game.Game().CurrentState, &CGame::StateMessageEndWait) << "saving leaves the game where it is";
  ASSERT_TRUE(host::FileExists("SaveData/SaveFile98.dat"));
  EXPECT_EQ(game.Game().Settings.saveDialog.lastSavedSlot[1], before.lastSavedSlot[1]);
  EXPECT_EQ(game.Game().Settings.saveDialog.lastUsedSlot[1], before.lastUsedSlot[1]);

  game.NextLines(2);
  ASSERT_NE(game.Text(), text);
  game.ClickAt(kQuickLoadX, kQuickY);
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 40));
  EXPECT_EQ(game.Text(), text);
  EXPECT_EQ(game.Game().Backlog.size(), 0u) << "the loaded game starts its own backlog";
}
