// After a load: the saved message shown again, at once and whole, or the script going on
// at a map move's save point, or the text area of a text-area message restored.
#include <string>

#include "tests/game/SaveTestGame.h"

using namespace save_test;

namespace {

// Each test plays a script up to a wait, writes a save slot, swaps in a fresh game with Restart
// and loads the slot, so whatever is then found in the game came through the save. The test of the
// hidden window leaves the swap out on purpose.
class LoadResumeTest : public SaveGameTest {
 protected:
  // Leaves the first instruction fetched but no frame run. A failed ASSERT in here returns from
  // this helper alone and the calling test carries on, so later checks can fail as a consequence.
  void Start(const std::string& script) {
    const assembler::AssemblyResult result = assembler::AssembleScript(script);
    ASSERT_TRUE(result.Ok()) << result.errors[0].ToString();
    source = result.image;
    ASSERT_TRUE(game->Script.LoadImage(source));
    ASSERT_TRUE(game->Script.JumpToLabel(0));
    game->FetchNextOpcode();
  }
  // A fresh game on the same script.
  void Restart() {
    // Only the image is loaded: no jump to a label and no fetch, because the position has to come
    // from the slot that the test loads next.
    NewGame();
    ASSERT_TRUE(game->Script.LoadImage(source));
  }
  bool RunUntil(StateHandler state, int frames = 60) {
    // The state is looked at before each frame, so a game already in the wanted state runs none,
    // and the return line looks once more after the last frame.
    for (int i = 0; i < frames && game->CurrentState != state; ++i) game->Frame(nullptr);
    return game->CurrentState == state;
  }
  std::string Text() const { return host::SjisToUtf8(game->MessageBuffers.text); }
  std::vector<uint8_t> source;
};

// The first save point stands before the first WaitPage, so by the time a test reaches that wait
// the script itself has built a save image. The message splits into the speaker ミナ and the text
// 朝ですよ.
const char kMessages[] =
    "version \"1\"\n"
    "label 0 start\n"
    "  LabelHeader start, \"start\"\n"
    "  SavePoint 0, entry, 1\n"
    "  PlayBgm (\"5\")\n"
    "  Message \"ミナ「朝ですよ」\"\n"
    "  entry\n"
    "  SavePoint 3, entry, 2\n"
    "  WaitPage\n"
    "  Message \"次の行\"\n"
    "  entry\n"
    "  SavePoint 3, entry, 3\n"
    "  WaitPage\n";

}  // namespace

TEST_F(LoadResumeTest, TheSavedMessageIsShownAgainWholeWithItsMusic) {
  game->Settings.text.messageSpeed = 5;
  Start(kMessages);
  // The wait is reached by typing the text out frame by frame, hence the larger frame limit of
  // 200.
  ASSERT_TRUE(RunUntil(&CGame::StateMessageEndWait, 200));
  ASSERT_EQ(Text(), "朝ですよ");
  EXPECT_EQ(host::SjisToUtf8(game->MessageBuffers.speaker), "ミナ");
  EXPECT_EQ(host::SjisToUtf8(FixedText(game->SaveImage.title)), "朝ですよ");
  ASSERT_TRUE(game->SaveToSlot(nullptr, 1));

  Restart();
  // The settings belong to the game object that Restart replaced.
  game->Settings.text.messageSpeed = 5;
  ASSERT_TRUE(game->LoadFromSlot(nullptr, 1));
  bool typed = false;
  // RunUntil would not do here: it looks only for the final state, while a typing state passed on
  // the way has to be noticed and remembered.
  for (int i = 0; i < 30 && game->CurrentState != &CGame::StateMessageEndWait; ++i) {
    game->Frame(nullptr);
    typed = typed || game->CurrentState == &CGame::StateTypeNamedText;
  }
  ASSERT_EQ(game->CurrentState, &CGame::StateMessageEndWait);
  EXPECT_FALSE(typed) << "the first message after a load is shown whole";
  EXPECT_EQ(Text(), "朝ですよ");
  EXPECT_EQ(host::SjisToUtf8(game->ExpandedSpeaker), "ミナ");
  EXPECT_EQ(Music(), "BGM/M_05.dat");
  EXPECT_EQ(game->SkipState.resume, 0) << "the resume flag is spent";
}

TEST_F(LoadResumeTest, AMapMoveSavePointGoesOnWithTheScript) {
  // Label 1 is not reached before the save, since the WaitPage of label 0 holds the script. Flag 7
  // can therefore be 1 only if the instructions behind the save point of label 1 ran after the
  // load.
  Start(
      "version \"1\"\n"
      "label 0 start\n"
      "  LabelHeader start, \"start\"\n"
      "  Message \"前の行\"\n"
      "  SavePoint 6, 0, 1\n"
      "  WaitPage\n"
      "label 1 after\n"
      "  LabelHeader after, \"after\"\n"
      "  SavePoint 6, entry, 1\n"
      "  Push 1\n"
      "  PopFlag 7\n"
      "  Message \"地図の後\"\n"
      "  WaitPage\n");
  ASSERT_TRUE(RunUntil(&CGame::StateMessageEndWait, 200));
  // Moves the position by hand to the first entry of label 1 and builds the image anew, otherwise
  // the slot would hold the place in label 0.
  game->ScriptPosition.label = 1;
  game->ScriptPosition.entry = 0;
  game->BuildSaveImage(nullptr, game->SavePointTitle(6));
  ASSERT_TRUE(game->SaveToSlot(nullptr, 2));

  Restart();
  ASSERT_TRUE(game->LoadFromSlot(nullptr, 2));
  // The state the load's fade returns to is the no-op instruction, from which the script runs on,
  // instead of one that shows a message.
  EXPECT_EQ(game->StateReturnStack.back(), &CGame::Op_Nop);
  ASSERT_TRUE(RunUntil(&CGame::StateMessageEndWait));
  EXPECT_EQ(game->NormalFlags[7], 1);
  EXPECT_EQ(Text(), "地図の後") << "no message re-shown, the script's next one";
}

TEST_F(LoadResumeTest, ATextAreaMessageComesBackInItsArea) {
  Start(kMessages);
  ASSERT_TRUE(RunUntil(&CGame::StateMessageEndWait, 200));
  // The script showed an ordinary message, so the text-area values are put in by hand. They must
  // stand before BuildSaveImage, which takes them into the image.
  game->MessageMode = 1;
  game->JoinMode = 3;
  game->TextAreaRect = RECT{50, 40, 750, 400};
  game->TextAreaColor = 0x80000040u;
  game->ScriptPosition.kind = 8;
  game->BuildSaveImage(nullptr, "t");
  ASSERT_TRUE(game->SaveToSlot(nullptr, 3));

  Restart();
  ASSERT_TRUE(game->LoadFromSlot(nullptr, 3));
  ASSERT_TRUE(RunUntil(&CGame::StatePageEndWait)) << "the text-area message waits at its page end";
  EXPECT_EQ(game->WindowShown, 0u);
  EXPECT_EQ(Text(), "朝ですよ");
  EXPECT_TRUE(game->Screen.HasTextArea());
  EXPECT_EQ(game->Screen.TextAreaRect.left, 50);
  EXPECT_EQ(game->Screen.TextAreaRect.bottom, 400);
  EXPECT_EQ(game->Screen.TextAreaColor, 0x80000040u);
}

TEST_F(LoadResumeTest, ASaveOfAnotherVariantComesBackInThatVariantsLayout) {
  Start(kMessages);
  ASSERT_TRUE(RunUntil(&CGame::StateMessageEndWait, 200));
  game->StartMode = 2;
  game->BuildSaveImage(nullptr, "t");
  ASSERT_TRUE(game->SaveToSlot(nullptr, 4));

  Restart();
  // A value unlike the saved one, so that the 2 found below can only come from the slot.
  game->StartMode = 0;
  ASSERT_TRUE(game->LoadFromSlot(nullptr, 4));
  EXPECT_EQ(game->StartMode, 2u);
  RECT text{};
  ASSERT_NE(game->Screen.MainScene.GetSpriteRect(&text, game->Screen.TextSpriteId), nullptr);
  EXPECT_EQ(text.left, 83) << "the text of variant 2 stands at (83, 460)";
  EXPECT_EQ(text.top, 460);
}

TEST_F(LoadResumeTest, ALoadFromTheHiddenWindowLeavesNothingOfItBehind) {
  Start(kMessages);
  ASSERT_TRUE(RunUntil(&CGame::StateMessageEndWait, 200));
  // Saved before the window is hidden, so the menu state and the return state pushed below exist
  // in the running game alone.
  ASSERT_TRUE(game->SaveToSlot(nullptr, 5));
  // The window hidden over the wait, as the hide key leaves it.
  game->PushMenuState();
  game->StateReturnStack.push_back(game->CurrentState);
  game->CurrentState = &CGame::StateHiddenWindowWait;
  // Loaded without Restart: the load itself has to drop what the running game had stacked up.
  ASSERT_TRUE(game->LoadFromSlot(nullptr, 5));
  EXPECT_TRUE(game->MenuStateStack.empty()) << "no menu state of the hidden window to restore later";
  ASSERT_EQ(game->StateReturnStack.size(), 1u) << "only the load's own fade";
  EXPECT_TRUE(RunUntil(&CGame::StateMessageEndWait));
}

TEST_F(LoadResumeTest, TheCornerDateComesBackAtTheKindsThatShowIt) {
  // Kinds 4 and 8 bring the date back in both message modes, kind 3 in mode 0 but not in mode 1; 5
  // and 6 stand for the kinds that don't.
  const struct {
    uint32_t messageMode;
    uint8_t kind;
    bool shown;
  } cases[] = {{0, 3, true}, {0, 4, true}, {0, 8, true}, {0, 5, false},
               {1, 3, false}, {1, 4, true}, {1, 8, true}, {1, 6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.messageMode) + "/" + std::to_string(c.kind));
    NewGame();
    Start(kMessages);
    ASSERT_TRUE(RunUntil(&CGame::StateMessageEndWait, 200));
    game->Screen.SetupDateOverlay(host::Utf8ToSjis("日付表示"), host::Utf8ToSjis("6月"), "9", host::Utf8ToSjis("日"));
    game->MessageMode = c.messageMode;
    game->ScriptPosition.kind = c.kind;
    game->BuildSaveImage(nullptr, "t");
    ASSERT_TRUE(game->SaveToSlot(nullptr, 6));

    Restart();
    ASSERT_TRUE(game->LoadFromSlot(nullptr, 6));
    // A fixed number of frames, as the cases don't all end in the same wait state.
    for (int i = 0; i < 30; ++i) game->Frame(nullptr);
    const CImagePart* parts = game->Screen.DateParts;
    EXPECT_EQ(host::SjisToUtf8(parts[0].Group), c.shown ? "日付表示" : "");
    EXPECT_EQ(host::SjisToUtf8(parts[2].Name), c.shown ? "6月" : "");
    EXPECT_EQ(parts[3].Name, c.shown ? "9" : "");
    EXPECT_EQ(host::SjisToUtf8(parts[4].Name), c.shown ? "日" : "");
  }
}

TEST_F(LoadResumeTest, ATextAreaWiderThanNumbersGoComesBackWithoutOverflowing) {
  // The saved rectangle is taken as the file has it; its width and height may not fit in
  // 32 bits, and the area is still laid out without overflowing (the sanitizer build
  // ends the run on an overflow).
  const RECT rects[] = {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MIN, 100, 700, 500},
                        {100, INT32_MIN, 700, 500}};
  for (const RECT& r : rects) {
    NewGame();
    Start(kMessages);
    ASSERT_TRUE(RunUntil(&CGame::StateMessageEndWait, 200));
    game->MessageMode = 1;
    game->JoinMode = 3;
    game->TextAreaRect = r;
    game->TextAreaColor = 0x80000040u;
    game->ScriptPosition.kind = 8;
    game->BuildSaveImage(nullptr, "t");
    ASSERT_TRUE(game->SaveToSlot(nullptr, 3));

    Restart();
    ASSERT_TRUE(game->LoadFromSlot(nullptr, 3));
    ASSERT_TRUE(RunUntil(&CGame::StatePageEndWait)) << r.left << " " << r.top;
    // The edges come back as saved, not clamped to the screen.
    EXPECT_EQ(game->Screen.TextAreaRect.left, r.left);
    EXPECT_EQ(game->Screen.TextAreaRect.bottom, r.bottom);
  }
}
