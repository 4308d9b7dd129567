/*
 * Runs short scripts through a headless player and checks, frame by frame, how a message is shown,
 * typed, waited on, shaken, hidden, skipped and filed in the backlog. Each test builds one
 * StoryRun, which assembles the script, writes it to a temporary game folder and starts the
 * player. The test then sets game fields or schedules input and runs a counted number of frames,
 * so the order matters: what a frame is to see must be in place before it runs. The results are
 * read from the current state, the message buffers, the skip flags, the menu and the backlog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <memory>
#include <string>

#include "game/Game.h"
#include "host/Menu.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"
#include "tools/assembler/Assembler.h"
#include "tools/player/HeadlessPlayer.h"

namespace fs = std::filesystem;

namespace {

// A game folder with the sample game's pictures and a script of the test's own.
struct StoryRun {
  // Declared before run, so the player is destroyed first and the folder outlives it.
  testing_support::TempFolder folder;
  std::unique_ptr<player::CHeadlessPlayer> run;

  // The body needs no header: the version line and label 0 are put in front of it. Only the
  // pictures are linked in, so a body that names other game files won't find them here. The checks
  // are EXPECTs, so a script that fails to assemble is reported but the constructor still goes on.
  explicit StoryRun(const std::string& body, int speed = 3) {
    fs::create_directories(folder.Path() + "/skr");
    fs::create_directory_symlink(fs::path(CORVANEL_GAME_FOLDER) / "Image", folder.Path() + "/Image");
    const auto result = assembler::AssembleScript("version \"test\"\nlabel 0 start\n" + body);
    EXPECT_TRUE(result.Ok()) << (result.Ok() ? "" : result.errors[0].ToString());
    const auto file = assembler::AssembleToContainer(result.image, container::Format::Stored);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // player starts and reads the script.
    std::ofstream(folder.Path() + "/skr/script.skr", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    player::PlayerOptions options;
    options.gameFolder = folder.Path();
    options.messageSpeed = speed;
    run = std::make_unique<player::CHeadlessPlayer>(options);
    std::string error;
    EXPECT_TRUE(run->Start(&error)) << error;
  }
  CGame& Game() { return run->Game(); }
  bool In(StateHandler state) { return Game().CurrentState == state; }
  void Frames(uint32_t n) { run->RunFrames(n); }
  void Input(const player::InputScript& input) { run->Schedule(input); }
};

// The first line has a speaker before its bracket, the second has none, so the two cover both
// kinds of message.
const std::string kTwoLines =
    "Message \"ミナ「あいうえお」\"\nWaitPage\nMessage \"かきくけこ\"\nWaitPage\n";

}  // namespace

TEST(MessageStates, SpeedZeroShowsTheWholeLineAtOnce) {
  StoryRun s(kTwoLines, 0);
  s.Frames(1);
  EXPECT_TRUE(s.In(&CGame::Op_WaitPage)) << "drawn whole in the first frame";
  s.Frames(1);
  EXPECT_TRUE(s.In(&CGame::StateMessageEndWait));
  EXPECT_EQ(host::SjisToUtf8(s.Game().ExpandedText), "あいうえお");
}

TEST(MessageStates, HeroNamesAreExpandedOutsideDoubleByteCharacters) {
  StoryRun s("Message \"@「$さん、　x」\"\nWaitPage\n", 0);
  // Set before the first frame, which expands the line at speed 0. The $ becomes the surname and
  // the @ the given name; since that name is "@@", a second pass over the result would expand it
  // again.
  std::strcpy(s.Game().HeroSurname, host::Utf8ToSjis("山田").c_str());
  std::strcpy(s.Game().HeroGivenName, "@@");  // a name that holds the mark itself
  s.Frames(1);
  EXPECT_EQ(host::SjisToUtf8(s.Game().ExpandedSpeaker), "@@");
  // The full-width space is 81 40: its second byte is the mark's code and stays as it is.
  EXPECT_EQ(host::SjisToUtf8(s.Game().ExpandedText), "山田さん、　x");
  EXPECT_EQ(std::string(s.Game().MessageBuffers.speaker), "@") << "the buffers stay unexpanded";
}

TEST(MessageStates, PendingShakeShowsTheWholeTextThenShakes) {
  StoryRun s(kTwoLines, 5);
  s.Game().ShakeSettings.direction = 1;
  // A leftover count: finding 1 after the first frame shows that the shake began its own count and
  // did not go on from 9.
  s.Game().ShakeSettings.counter = 9;
  s.Frames(1);
  EXPECT_TRUE(s.In(&CGame::StateShake)) << "the line is shown whole and the shake starts in the same frame";
  EXPECT_EQ(s.Game().ShakeSettings.counter, 1);
  s.Frames(14);
  EXPECT_TRUE(s.In(&CGame::StateMessageEndWait));
  EXPECT_EQ(s.Game().ShakeSettings.direction, 0u);
}

TEST(MessageStates, ClickThatStoppedSkippingIsSpentOnceReleased) {
  StoryRun s(kTwoLines, 0);
  s.Frames(2);
  ASSERT_TRUE(s.In(&CGame::StateMessageEndWait));
  CGame& g = s.Game();
  g.ToggleSkip();
  // Called directly, with no frame between, so skipping stops at once while the click stays
  // pending.
  g.OnDecideDown();  // the click that stops skipping, still held
  ASSERT_EQ(g.SkipState.skipMode, 0);
  s.Frames(1);
  g.ToggleSkip();
  EXPECT_EQ(g.SkipState.skipMode, 0) << "nothing while the click is held";
  g.OnDecideUp();
  s.Frames(1);
  EXPECT_EQ(g.SkipState.clickPending, 0) << "the click wait spent the pending click";
  g.ToggleSkip();
  EXPECT_EQ(g.SkipState.skipMode, 1) << "so the skip command works again";
}

TEST(MessageStates, ResumeFlagShowsOneLineWholeThenTypingResumes) {
  StoryRun s(kTwoLines, 5);
  s.Game().SkipState.resume = 1;
  s.Frames(2);
  EXPECT_TRUE(s.In(&CGame::StateMessageEndWait));
  EXPECT_EQ(s.Game().SkipState.resume, 0);
  player::InputScript click;
  click.Click(s.run->FrameNumber(), 400, 200);
  s.Input(click);
  // The click leaves the first page and the second line begins. The resume flag is 0 by now, so at
  // speed 5 this line is typed and not shown whole.
  s.Frames(2);
  EXPECT_TRUE(s.In(&CGame::StateTypeNamedText));
}

TEST(MessageStates, TextSizeLastsOneMessage) {
  StoryRun s("SetTextSize 1\n" + kTwoLines, 0);
  s.Frames(1);
  EXPECT_EQ(s.Game().MessageBuffers.TextSize, 1u);
  player::InputScript click;
  click.Click(s.run->FrameNumber(), 400, 200);
  s.Input(click);
  s.Frames(2);
  EXPECT_EQ(s.Game().MessageBuffers.TextSize, 0u);
  // Only the page that was left is filed; the second line, now on screen, is not in the backlog
  // yet.
  ASSERT_EQ(s.Game().Backlog.size(), 1u);
  EXPECT_EQ(host::SjisToUtf8(s.Game().Backlog[0].speaker), "ミナ");
}

TEST(MessageStates, SpaceHidesTheWindowAndBringsItBack) {
  StoryRun s(kTwoLines, 0);
  s.Frames(2);
  ASSERT_TRUE(s.In(&CGame::StateMessageEndWait));
  player::InputScript keys;
  const uint32_t f = s.run->FrameNumber();
  // The second press comes three frames after the first, so the two frames run next see only the
  // hiding and the later three see the restoring.
  keys.Key(f, player::KeyScanCode("space")).Key(f + 3, player::KeyScanCode("space"));
  s.Input(keys);
  s.Frames(2);
  EXPECT_TRUE(s.In(&CGame::StateHiddenWindowWait));
  EXPECT_TRUE(s.Game().GetMenu()->IsChecked(MENU_HIDE));
  EXPECT_FALSE(s.Game().IsMenuItemEnabled(MENU_SKIP));
  // The menu command does nothing while the window is being restored.
  s.Game().CurrentState = &CGame::StateUnhideWindow;
  s.Game().ToggleHideWindow(s.run->Window());
  EXPECT_TRUE(s.In(&CGame::StateUnhideWindow));
  // Puts back the state replaced by hand above, so that the second press finds the hidden window
  // waiting.
  s.Game().CurrentState = &CGame::StateHiddenWindowWait;
  s.Frames(3);
  EXPECT_TRUE(s.In(&CGame::StateMessageEndWait)) << "the click wait goes on where it stopped";
  EXPECT_FALSE(s.Game().GetMenu()->IsChecked(MENU_HIDE));
  EXPECT_TRUE(s.Game().IsMenuItemEnabled(MENU_SKIP));
  EXPECT_TRUE(s.Game().Backlog.empty()) << "hiding files nothing";
}

TEST(MessageStates, MenuCommandHidesAndRestores) {
  StoryRun s(kTwoLines, 0);
  s.Frames(2);
  // The command changes the state as it is sent, before any frame runs. Hiding still takes one
  // frame to finish, while the second command goes straight back to the click wait.
  s.run->Window()->Send(host::WM_COMMAND, MENU_HIDE);
  EXPECT_TRUE(s.In(&CGame::StateHideWindow));
  s.Frames(1);
  EXPECT_TRUE(s.In(&CGame::StateHiddenWindowWait));
  s.run->Window()->Send(host::WM_COMMAND, MENU_HIDE);
  EXPECT_TRUE(s.In(&CGame::StateMessageEndWait));
}

TEST(MessageStates, SkippedPagesAreFiledWithoutSpeakerNameAndGreyOnlySaveAndHide) {
  StoryRun s(kTwoLines + "Message \"三行目\"\nWaitPage\n", 0);
  player::InputScript ctrl;
  // Held from frame 0 for as long as the test runs, so the pages are left by skipping and not by
  // clicks.
  ctrl.Hold(0, player::KeyScanCode("ctrl"), 4);
  s.Input(ctrl);
  s.Frames(4);
  ASSERT_GE(s.Game().Backlog.size(), 2u);
  EXPECT_EQ(host::SjisToUtf8(s.Game().Backlog[0].text), "あいうえお");
  EXPECT_TRUE(s.Game().Backlog[0].speakerName.empty());
  EXPECT_FALSE(s.Game().IsMenuItemEnabled(MENU_SAVE));
  EXPECT_FALSE(s.Game().IsMenuItemEnabled(MENU_HIDE));
  EXPECT_TRUE(s.Game().IsMenuItemEnabled(MENU_LOAD)) << "the rest stay as the page end left them";
}

TEST(MessageStates, TextAreaFilesOnlyTheSkippedPages) {
  StoryRun s(kTwoLines, 0);
  CGame& g = s.Game();
  // What the text-area command leaves: the mode, a new page next, and the panel's place.
  g.MessageMode = 1;
  g.JoinMode = 3;
  g.Screen.SetTextArea(s.run->Window(), 100, 100, 700, 500, 0x80000000u, &g.InputState);
  auto runToPageEnd = [&s] {
    // Returns at once if the state is already the page end, and gives up after ten frames so that
    // a stuck state fails the test instead of hanging it.
    for (int i = 0; i < 10 && !s.In(&CGame::StatePageEndWait); ++i) s.Frames(1);
    return s.In(&CGame::StatePageEndWait);
  };
  ASSERT_TRUE(runToPageEnd()) << "the panel fades in, then the line is shown";
  EXPECT_EQ(g.WindowShown, 0u);
  EXPECT_EQ(host::SjisToUtf8(g.MessageBuffers.text), "ミナ「あいうえお」") << "no speaker split here";
  player::InputScript click;
  click.Click(s.run->FrameNumber(), 400, 200);
  s.Input(click);
  // Leaves the first page's end before the helper is called again; otherwise it would report that
  // same page end as the second one.
  s.Frames(1);
  ASSERT_TRUE(runToPageEnd());
  EXPECT_TRUE(g.Backlog.empty()) << "a click at a text-area page end files nothing";
  player::InputScript ctrl;
  ctrl.Hold(s.run->FrameNumber(), player::KeyScanCode("ctrl"), 2);
  s.Input(ctrl);
  s.Frames(1);
  ASSERT_EQ(g.Backlog.size(), 1u) << "the skipped page is filed";
  EXPECT_EQ(host::SjisToUtf8(g.Backlog[0].text), "かきくけこ");
  EXPECT_TRUE(g.Backlog[0].speakerName.empty());
}
