// The save and load screens of the sample game on the headless player: the page of the
// last slot with its NEW mark, the ten tabs, saving and loading from a row by mouse and
// keyboard, the slots that are never saved to from here, and the way back to the game.
#include <gtest/gtest.h>
#include <utime.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "game/Game.h"
#include "host/Files.h"
#include "host/Text.h"
#include "host/Window.h"
#include "tests/platform/InputTestPad.h"
#include "tests/support/Goldens.h"
#include "tests/tools/StoryGame.h"

namespace {

// The two buttons stand in the same columns as the quick save and quick load buttons that
// SaveLoadGameTest.cpp clicks at y 544. Only the y of 512 tells them apart.
constexpr int32_t kSaveButtonX = 714, kLoadButtonX = 766, kScreenButtonY = 512;
constexpr time_t kSavedAt = 1714979289;  // 2024-05-06 07:08:09 UTC

// Rows 0 to 4 fill the left column and 5 to 9 the right one, 390 pixels further on; the last term
// moves from the row's corner to a point inside it. Row 7 gives x 20 + 390 + 185 = 595 and y 76 +
// 2 * 104 + 48 = 332.
int32_t RowX(uint32_t row) { return 20 + static_cast<int32_t>(row / 5) * 390 + 185; }
int32_t RowY(uint32_t row) { return 76 + static_cast<int32_t>(row % 5) * 104 + 48; }
// Tabs are 54 pixels apart and counted from 0: page 2 is clicked at 248 + 108 + 25 = 381.
int32_t TabX(uint32_t page) { return 248 + static_cast<int32_t>(page) * 54 + 25; }
constexpr int32_t kTabY = 38;

class SaveScreenGame : public testing_support::StoryGame {
 public:
  SaveScreenGame() : StoryGame(StoryOptions(0, "")) {
    // A file time shown as local time would differ with the machine's zone and break the golden
    // picture. The setting holds for the whole process and is not put back afterwards.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // A save of the current game in the slot, titled, last written at a known time.
  void SaveAt(uint32_t slot, const char* titleUtf8) {
    // The image has to be built first, as SaveToSlot writes what was built. Saving also moves
    // lastSavedSlot[1] to this slot, which decides the page the screen opens on and the row that
    // gets the NEW mark.
    Game().BuildSaveImage(Run().Window(), host::Utf8ToSjis(titleUtf8));
    ASSERT_TRUE(Game().SaveToSlot(Run().Window(), slot));
    // Access and modification time, set after the write because writing the file would stamp it
    // with the current time.
    struct utimbuf times {kSavedAt, kSavedAt};
    ASSERT_EQ(utime(SaveSlotFileName(slot, 0).c_str(), &times), 0);
  }
  // A click and the frame of its release.
  void Decide(int32_t x, int32_t y) {
    Click(x, y);
    Run().StepFrame();
  }
  // The mouse over a point for a frame, without a click.
  void Hover(int32_t x, int32_t y) {
    player::InputEvent move;
    // Stamped with the current frame number so that the StepFrame below takes it in.
    move.frame = Run().FrameNumber();
    move.kind = player::InputKind::Move;
    move.x = x;
    move.y = y;
    player::InputScript input;
    input.Add(move);
    Run().Schedule(input);
    Run().StepFrame();
  }
  // A key and the frame of its release.
  void Press(const char* key) {
    Key(key);
    Run().StepFrame();
  }
  // Starts from a click wait with the message window's buttons on screen. The result is false when
  // the screen's state has not come within 40 frames, which leave room for the fade.
  bool OpenScreen(bool save) {
    Hover(400, 300);  // the hit under the pointer is found again when the pointer moves
    Decide(save ? kSaveButtonX : kLoadButtonX, kScreenButtonY);
    return RunUntil(save ? &CGame::StateSaveScreen : &CGame::StateLoadScreen, 40);
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    // Converted from Shift-JIS so that the tests can compare with their UTF-8 literals.
    for (const auto& box : host::GetHeadlessBackend().boxes) out.push_back(host::SjisToUtf8(box.text));
    return out;
  }
  bool SoundPlaying() { return Game().SoundManager.SystemChannel().IsPlaying(); }
};

}  // namespace

TEST(SaveScreenGame, APageWithThreeSavesShowsTheirThumbnailsDatesTitlesAndTheNewMark) {
  SaveScreenGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  game.SaveAt(0, "開店前の店内");
  game.SaveAt(1, "ミナのあいさつ");
  // Slot 2 is left out to have an empty row between filled ones, and slot 3 is saved last so that
  // the mark falls on it.
  game.SaveAt(3, "三つめのセーブ、題が長くて二行に折り返される例です");
  ASSERT_TRUE(game.OpenScreen(true));
  CScreen& screen = game.Game().Screen;
  EXPECT_EQ(screen.SaveScreenPage, 0u);
  EXPECT_EQ(screen.SaveScreenLastSlot, 3u);
  EXPECT_NE(screen.SaveThumbParts[0].SpriteId, kNoSpriteId);
  EXPECT_EQ(screen.SaveThumbParts[2].SpriteId, kNoSpriteId) << "an empty slot shows no thumbnail";
  RECT mark{};
  ASSERT_NE(screen.OverlayScene.GetSpriteRect(&mark, screen.SaveNewPart.SpriteId), nullptr);
  // The thumbnail is 80 by 60 with its corner at 28, 406, where 406 is 76 + 18 + 3 * 104. Its
  // middle less half the mark's size, 22 and 9, puts the mark at 46, 427.
  EXPECT_EQ(mark.left, 28 + 40 - 22) << "centred in row 3's thumbnail place";
  EXPECT_EQ(mark.top, 406 + 30 - 9);
  game.Frames(1);
  testing_support::ExpectMatchesGolden("save-screen-page.png", game.Picture().data(), 800, 600, true);
  // Five pixels in from the mark's left edge at 46 and nine down from its top at 427.
  EXPECT_EQ(game.Pixel(51, 436), 0xFFD83A3Au) << "the NEW mark's red";
  std::string slot;
  ASSERT_TRUE(host::ReadWholeFile("SaveData/SaveFile0.dat", slot));
  uint32_t stored = 0;
  // Pixel 10, 10 of the stored thumbnail: 80 pixels to a row, four bytes to a pixel, so 3240 bytes
  // in.
  std::memcpy(&stored, slot.data() + offsetof(SaveImageRecord, thumbnail) + (10 * 80 + 10) * 4, 4);
  // The same pixel on screen, from the thumbnail's corner at 28, 94. The screen's pixels are
  // opaque, so the stored alpha is filled in before comparing.
  EXPECT_EQ(game.Pixel(28 + 10, 76 + 18 + 10), stored | 0xFF000000u) << "row 0 shows its save's thumbnail";
}

TEST(SaveScreenGame, TheScreenOpensOnThePageOfTheLastSlotSavedByHand) {
  SaveScreenGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  // Slot 57 is page 57 / 10 = 5 and row 57 % 10 = 7.
  game.SaveAt(57, "t");
  ASSERT_TRUE(game.OpenScreen(false));
  EXPECT_EQ(game.Game().Screen.SaveScreenPage, 5u);
  EXPECT_EQ(game.Game().SavePage, 5u);
  RECT mark{};
  ASSERT_NE(game.Game().Screen.OverlayScene.GetSpriteRect(&mark, game.Game().Screen.SaveNewPart.SpriteId), nullptr);
  const RECT& place = game.Game().Screen.SaveImageRects[7];
  EXPECT_EQ(mark.left, place.left + 40 - 22) << "on row 7";

  // A stored slot beyond the hundred marks the last one.
  game.Press("space");
  // The screen's button can be clicked again only once the fade back to the message window is
  // over.
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 40));
  game.Game().Settings.saveDialog.lastSavedSlot[1] = 1000;
  ASSERT_TRUE(game.OpenScreen(false));
  // 1000 is taken as slot 99, which is on page 9.
  EXPECT_EQ(game.Game().Screen.SaveScreenPage, 9u);
}

TEST(SaveScreenGame, TheTabsTurnThePagesAndTheCurrentTabDoesNothing) {
  SaveScreenGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  game.SaveAt(24, "page 3");
  // SaveAt has just made 24 the last slot, which would open the screen on page 2; 0 brings it up
  // on the first page.
  game.Game().Settings.saveDialog.lastSavedSlot[1] = 0;
  ASSERT_TRUE(game.OpenScreen(true));
  game.Frames(10);  // the opening sound is long over
  game.Decide(TabX(0), kTabY);
  EXPECT_EQ(game.State(), &CGame::StateSaveScreen) << "the current page: no fade";
  EXPECT_FALSE(game.SoundPlaying()) << "and no sound";
  game.Decide(TabX(2), kTabY);
  EXPECT_EQ(game.Game().SavePage, 2u);
  EXPECT_EQ(game.Game().Screen.SaveScreenPage, 2u);
  EXPECT_EQ(game.Game().Screen.FadeFrames, 2);
  EXPECT_TRUE(game.SoundPlaying());
  EXPECT_TRUE(game.RunUntil(&CGame::StateSaveScreen, 4)) << "a short fade";
  EXPECT_NE(game.Game().Screen.SaveThumbParts[4].SpriteId, kNoSpriteId) << "slot 24 on row 4";
  // Page 2 is showing when the loop starts at 0, so no round clicks the current tab and each one
  // really turns a page.
  for (uint32_t page = 0; page < 10; ++page) {
    game.Decide(TabX(page), kTabY);
    ASSERT_TRUE(game.RunUntil(&CGame::StateSaveScreen, 6));
    EXPECT_EQ(game.Game().Screen.SaveScreenPage, page);
  }
}

TEST(SaveScreenGame, ARowSavesByMouseAndKeyboardAndAsksBeforeOverwriting) {
  SaveScreenGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  game.SaveAt(0, "old");
  // The file's bytes before the screen is used, to tell later whether the slot was written again.
  const std::string old = [] {
    std::string b;
    host::ReadWholeFile("SaveData/SaveFile0.dat", b);
    return b;
  }();
  ASSERT_TRUE(game.OpenScreen(true));
  game.Decide(RowX(2), RowY(2));  // empty: saved without a question
  EXPECT_TRUE(host::FileExists("SaveData/SaveFile2.dat"));
  EXPECT_EQ(game.Game().Settings.saveDialog.lastSavedSlot[1], 2u);
  EXPECT_TRUE(game.BoxTexts().empty());
  ASSERT_TRUE(game.RunUntil(&CGame::StateSaveScreen, 4));
  EXPECT_EQ(game.Game().Screen.SaveScreenLastSlot, 2u) << "the mark moved to the saved row";

  // Queued before the click, because the box opens and takes its answer while the click's frames
  // run.
  host::GetHeadlessBackend().boxAnswers.push_back(host::IDNO);
  game.Decide(RowX(0), RowY(0));
  EXPECT_EQ(game.BoxTexts(), std::vector<std::string>{"1番に上書きしますか？"}) << "slots are counted from 1";
  std::string now;
  host::ReadWholeFile("SaveData/SaveFile0.dat", now);
  // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
  EXPECT_TRUE(now == old) << "no keeps the old save";

  // The keyboard decides on the row under the pointer.
  game.Hover(RowX(4), RowY(4));
  game.Press("return");
  EXPECT_TRUE(host::FileExists("SaveData/SaveFile4.dat"));
}

TEST(SaveScreenGame, TheQuickAndAutosaveSlotsAreNeverSavedToFromTheScreen) {
  SaveScreenGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  // Slot 90 opens the screen straight on page 9, whose rows 8 and 9 are slots 98 and 99.
  game.Game().Settings.saveDialog.lastSavedSlot[1] = 90;
  ASSERT_TRUE(game.OpenScreen(true));
  EXPECT_EQ(game.Game().SavePage, 9u);
  game.Decide(RowX(8), RowY(8));
  game.Decide(RowX(9), RowY(9));
  // Both slots are empty, and an ordinary empty row saves without asking. The missing files
  // together with the missing question show that the click itself was refused.
  EXPECT_FALSE(host::FileExists("SaveData/SaveFile98.dat"));
  EXPECT_FALSE(host::FileExists("SaveData/SaveFile99.dat"));
  EXPECT_TRUE(game.BoxTexts().empty());
  EXPECT_EQ(game.State(), &CGame::StateSaveScreen);
}

TEST(SaveScreenGame, CancelFadesBackToTheGameAsItWas) {
  SaveScreenGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  // The same two frames are run after the return, so that anything moving on the screen is
  // compared at the same point.
  game.Frames(2);
  const std::vector<uint32_t> before = game.Picture();
  // The screen puts its own hit areas in place of the window's; an equal count afterwards shows
  // that none was lost or left behind.
  const size_t hits = game.Game().InputState.GetHitAreas().size();
  ASSERT_TRUE(game.OpenScreen(true));
  EXPECT_FALSE(game.Game().IsMenuItemEnabled(MENU_LOAD));
  EXPECT_FALSE(game.Game().IsMenuItemEnabled(MENU_SKIP));
  game.Press("space");
  EXPECT_EQ(game.State(), &CGame::StateSaveLoadExitToGame);
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 40));
  EXPECT_EQ(game.Game().InputState.GetHitAreas().size(), hits) << "the window's buttons again";
  EXPECT_TRUE(game.Game().IsMenuItemEnabled(MENU_LOAD));
  // An entry left here would mean that the state to return to was never taken off the stack.
  EXPECT_TRUE(game.Game().StateReturnStack.empty());
  game.Frames(2);
  EXPECT_TRUE(game.Picture() == before) << "the game screen as it was";
  game.Click();
  EXPECT_EQ(game.Game().Backlog.size(), 1u) << "the click wait goes on";
}

TEST(SaveScreenGame, TheLoadScreenLoadsARowAfterItsQuestionAndAnEmptyRowDoesNothing) {
  SaveScreenGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  game.SaveAt(1, "first line");
  // Moves on from the saved line, so that the text checked at the end can only come from the load.
  game.NextPage();
  ASSERT_TRUE(game.OpenScreen(false));
  game.Decide(RowX(5), RowY(5));
  EXPECT_TRUE(game.BoxTexts().empty());
  EXPECT_EQ(game.State(), &CGame::StateLoadScreen) << "an empty slot loads nothing";
  host::GetHeadlessBackend().boxAnswers.push_back(host::IDYES);
  game.Decide(RowX(1), RowY(1));
  EXPECT_EQ(game.BoxTexts(), std::vector<std::string>{"2番をロードしますか？"});
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 60));
  EXPECT_EQ(game.Text(), "開店前の店内に、朝の光が差し込んでいる。") << "the loaded game's line";
  // Loading leaves the screen without going through its cancel, so its sprites have to be released
  // on this way out too.
  EXPECT_EQ(game.Game().Screen.SaveBasePart.SpriteId, kNoSpriteId) << "the screen's parts are gone";
}

TEST(SaveScreenGame, ThePadDecidesOnTheRowUnderThePointerAndCancels) {
  // The subsystem comes up before the pad, and the pad before the game that looks for it. Being
  // declared first, the pad also outlives the game.
  VirtualPad::InitSubsystem();
  VirtualPad pad;
  SaveScreenGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  // The stored pad is what OpenStoredJoystick looks for, so the settings are filled in before that
  // call.
  StorePad(game.Game().Settings.pad, "Virtual", ProductGuidFromUsbIds(0x054C, 0x0268));
  game.Game().OpenStoredJoystick(game.Run().Window());
  ASSERT_TRUE(game.Game().InputDevices->HasJoystick());
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  ASSERT_TRUE(game.OpenScreen(true));
  game.Hover(RowX(6), RowY(6));
  // The release needs a frame of its own, or the next press would not be seen as a new one.
  auto button = [&](int index) {  // down for a frame, up in the next
    pad.SetButton(index, true);
    game.Frames(1);
    pad.SetButton(index, false);
    game.Frames(1);
  };
  button(0);  // the pad's decide
  EXPECT_TRUE(host::FileExists("SaveData/SaveFile6.dat"));
  // The save ends in a short fade; cancel is pressed only when the screen takes input again.
  ASSERT_TRUE(game.RunUntil(&CGame::StateSaveScreen, 4));
  button(1);  // the pad's cancel
  EXPECT_EQ(game.State(), &CGame::StateSaveLoadExitToGame);
  EXPECT_TRUE(game.RunUntil(&CGame::StateMessageEndWait, 40));
}

TEST(SaveScreenGame, AFailedSaveShowsItsBoxAndTheMarkStaysPut) {
  SaveScreenGame game;
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntil(&CGame::StateMessageEndWait));
  game.SaveAt(1, "kept");
  ASSERT_TRUE(game.OpenScreen(true));
  // Set after SaveAt and after the screen has opened, so that the fault meets the row's save and
  // not the preparation.
  host::InjectWriteFault(host::WriteFault::DiskFull);
  game.Decide(RowX(5), RowY(5));
  EXPECT_EQ(game.BoxTexts(), std::vector<std::string>{"セーブデータを書き込めませんでした"});
  // The failed write leaves no partial file that would make the slot look used.
  EXPECT_FALSE(host::FileExists("SaveData/SaveFile5.dat"));
  EXPECT_EQ(game.Game().Settings.saveDialog.lastSavedSlot[1], 1u);
  EXPECT_EQ(game.Game().Screen.SaveScreenLastSlot, 1u) << "the mark stays on the slot saved last";
  // Checked without waiting: a failed save stays in the screen's state, while a successful one
  // passes through a short fade first.
  EXPECT_EQ(game.State(), &CGame::StateSaveScreen);
}
