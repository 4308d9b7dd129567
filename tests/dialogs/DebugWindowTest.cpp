/*
 * Plays short scripts in a started game and checks the debug window from both sides: what its
 * pages show of the game, and what its controls change in it. Most tests build a DebugStory from
 * script text, run frames or clicks to reach a known message, pick a tab and then read fields or
 * work controls by id. The tab comes before the field, since only the shown page exists. Values
 * the game reports are kept by the window itself, flags are read from the game's arrays, and the
 * jump page moves the script. Shift-JIS text is turned into UTF-8 before it is compared with the
 * literals here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/DebugWindow.h"
#include "host/Text.h"
#include "tests/dialogs/DebugStory.h"

using debug_test::DebugStory;

namespace {

using Info = CDebugInfoPage;
// Short names for the file page's field ids. Background, character and info take several fields
// with consecutive ids, so the tests reach the further ones by adding to the first, as in
// ID_CHARACTER + 1.
constexpr uint32_t ID_SOURCE_NAME = Info::ID_SOURCE_NAME, ID_LINE = Info::ID_LINE, ID_INDEX = Info::ID_INDEX,
                   ID_LABEL = Info::ID_LABEL, ID_BACKGROUND = Info::ID_BACKGROUND, ID_CHARACTER = Info::ID_CHARACTER,
                   ID_EVENT = Info::ID_EVENT, ID_VOICE = Info::ID_VOICE, ID_KIND = Info::ID_KIND, ID_BGM = Info::ID_BGM,
                   ID_INFO = Info::ID_INFO, ID_PLAYING_VOICE = Info::ID_PLAYING_VOICE;

// Each instruction before the first WaitPage feeds a field that a test reads, and the values
// differ so that a mix-up shows. The second message has no Line, picture, voice or music of its
// own, which shows what stays and what is emptied after the click.
const char* const kMorning = R"(version "test"
label 0 start
  LabelHeader start, "開店前"
  SavePoint 3, entry, 12
  Line 14
  ShowImage 0, ("店内", "昼")
  ShowImage 1, ("ミナ", "制服", "笑顔")
  PrepareVoice ("mina001")
  PlayBgm ("3")
  Message "ミナ「おはよう」"
  WaitPage
  ClearCharacters
  StopBgm
  Message "二行目"
  WaitPage
)";

struct FieldCase {
  uint32_t id;
  const char* text;
};

// Uses EXPECT and not ASSERT, so one wrong field does not hide the others. The field id and the
// moment go into the message because the failing line is the same for each caller.
void ExpectFields(DebugStory& s, const std::vector<FieldCase>& fields, const char* when) {
  for (const FieldCase& f : fields) EXPECT_EQ(s.Field(f.id), f.text) << "field " << f.id << " " << when;
}

// The id must belong to a control of the dialog as it is now: the result of Item is used without a
// check, so the right tab has to be open first.
std::vector<std::string> Items(const host::Dialog* dialog, uint32_t id) {
  std::vector<std::string> out;
  for (const std::string& item : dialog->Item(id)->items) out.push_back(host::SjisToUtf8(item));
  return out;
}

// The game's position, to show that something left it as it was.
struct GameMark {
  // Copies the values instead of keeping a reference to the game. A mark taken before an action
  // therefore still holds the old position when it is compared with a fresh one afterwards.
  explicit GameMark(CGame& g)
      : state(g.CurrentState), cursor(g.Script.Cursor()), label(g.ScriptPosition.label), text(g.ExpandedText) {}
  // All four must match: a jump could move the cursor while the old text still stands, or change
  // the state before the label.
  bool operator==(const GameMark& o) const {
    return state == o.state && cursor == o.cursor && label == o.label && text == o.text;
  }
  StateHandler state;
  uint32_t cursor;
  uint32_t label;
  std::string text;
};

}  // namespace

TEST(DebugWindow, OpensBesideTheMainWindowWithThreeTabsOneTabPageAtATime) {
  // Any value of the key turns the option on, "0" too.
  DebugStory s(kMorning, "[DEBUG]\nDEBUG_WINDOW=0\n");
  // Asserted before use, because the rest of the test works through this pointer.
  host::Dialog* window = s.Container();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->TemplateId(), 126);
  EXPECT_FALSE(window->IsPage()) << "a window of its own, not modal";
  EXPECT_EQ(host::TopModalDialog(), nullptr);
  EXPECT_EQ(window->Owner().window, s.Run().Window());
  EXPECT_TRUE(window->IsShown());
  EXPECT_TRUE(window->IsBesideOwner());
  EXPECT_EQ(window->Rect().left, 800) << "to the right of the 800-pixel main window";
  EXPECT_EQ(Items(window, CDebugWindow::kTabId), (std::vector<std::string>{"ファイル", "フラグ", "ラベルジャンプ"}));
  EXPECT_EQ(s.Window().CurrentPage(), 0);
  EXPECT_EQ(s.PageTemplate(), 127);

  // The order visits each page and then goes 0 to 2 again, so a page is also made anew after it
  // has been left.
  const struct {
    int tab;
    uint16_t page;
  } tabs[] = {{1, 128}, {2, 129}, {0, 127}, {2, 129}};
  for (const auto& t : tabs) {
    s.Tab(t.tab);
    EXPECT_EQ(s.Window().CurrentPage(), t.tab);
    EXPECT_EQ(s.PageTemplate(), t.page);
    // A page that was only hidden would still count as a child, so this shows that changing tabs
    // removes the old one.
    EXPECT_EQ(window->Children().size(), 1u) << "one page window at a time";
  }

  // It goes with the main window it belongs to.
  s.Run().Window()->Destroy();
  EXPECT_EQ(s.Container(), nullptr);
  EXPECT_EQ(s.Page(), nullptr);
}

TEST(DebugWindow, NoWindowWithoutTheOption) {
  // Three ways to have no window: no settings at all, the key with the text NODATA1, which counts
  // as not set, and a different key in the same section.
  for (const char* ini : {"", "[DEBUG]\nDEBUG_WINDOW=NODATA1\n", "[DEBUG]\nLABEL_JUMP=1\n"}) {
    DebugStory s(kMorning, ini);
    EXPECT_EQ(s.Container(), nullptr) << ini;
    s.Frames(1);
    // The frame has run the LabelHeader by now, so an empty name means the feeder kept nothing,
    // not that it had no chance to run.
    EXPECT_TRUE(s.Window().InfoValues().sourceName.empty()) << "nothing is told: " << ini;
  }
}

TEST(DebugWindow, TheFilePageFollowsTheStory) {
  DebugStory s(kMorning);
  // One frame runs the script up to the first WaitPage, so all the feeders before it have been
  // called, while ClearCharacters and StopBgm have not.
  s.Frames(1);
  ASSERT_EQ(s.Text(), "おはよう");
  // Some values are changed on the way: the music "3" is shown as the file BGM/M_03.dat, and the
  // character's first two names are joined in one field while the third gets the next. The playing
  // voice shows the speaker's name, not the voice's file name.
  ExpectFields(s,
               {{ID_SOURCE_NAME, "開店前"},
                {ID_LINE, "14"},
                {ID_LABEL, "0"},
                {ID_KIND, "3"},
                {ID_INDEX, "0"},
                {ID_BACKGROUND, "店内"},
                {ID_BACKGROUND + 1, "昼"},
                {ID_CHARACTER, "ミナ・制服"},
                {ID_CHARACTER + 1, "笑顔"},
                {ID_EVENT, ""},
                {ID_VOICE, "mina001"},
                {ID_PLAYING_VOICE, "ミナ"},
                {ID_BGM, "BGM/M_03.dat"}},
               "at the first line");
  s.Click();
  ASSERT_EQ(s.Text(), "二行目");
  // The background stays because nothing in the script removes it. The voice was prepared for the
  // first message only, so both voice fields are empty at the second.
  ExpectFields(s,
               {{ID_BACKGROUND, "店内"},
                {ID_CHARACTER, ""},
                {ID_CHARACTER + 1, ""},
                {ID_VOICE, ""},
                {ID_PLAYING_VOICE, ""},
                {ID_BGM, ""}},
               "once the page is clicked away");
}

TEST(DebugWindow, FeedersRedrawOnlyTheShownPageWhichShowsTheirLatestValuesWhenItReturns) {
  DebugStory s(kMorning);
  // The flag page is up before the first frame, so the feeders run while there is no file page to
  // draw on.
  s.Tab(1);
  s.Frames(1);
  ASSERT_EQ(s.Text(), "おはよう");
  EXPECT_EQ(s.PageTemplate(), 128) << "no file page while the flags are shown";
  EXPECT_EQ(host::SjisToUtf8(s.Window().InfoValues().sourceName), "開店前") << "but the value is kept";
  s.Click();
  // The file page is built again here and has to fill itself from the kept values. The empty
  // character field shows that it takes the latest ones, from after the click, and not those of
  // the first message.
  s.Tab(0);
  ExpectFields(s, {{ID_SOURCE_NAME, "開店前"}, {ID_LINE, "14"}, {ID_BACKGROUND, "店内"}, {ID_CHARACTER, ""}},
               "back on the file page");
}

TEST(DebugWindow, TheFlagPageIsRedrawnAfterAFlagChangesOnlyWhileItIsUp) {
  // Push and PopFlag store a number in flag 3 before each message: 5, then 9, then 4. Each click
  // thus changes the flag once, and the tests between the clicks choose which page is up at that
  // moment.
  DebugStory f(R"(version "test"
label 0 start
  Push 5
  PopFlag 3
  Message "一"
  WaitPage
  Push 9
  PopFlag 3
  Message "二"
  WaitPage
  Push 4
  PopFlag 3
  Message "三"
  WaitPage
)");
  f.Tab(1);
  f.Frames(1);
  EXPECT_EQ(f.Field(CDebugFlagPage::EditId(3)), "5");
  f.Tab(2);
  f.Click();
  ASSERT_EQ(f.Text(), "二");
  // Field gives "(none)" when the shown page has no such control, which is the case on the jump
  // page.
  EXPECT_EQ(f.Field(CDebugFlagPage::EditId(3)), "(none)");
  f.Tab(1);
  EXPECT_EQ(f.Field(CDebugFlagPage::EditId(3)), "9") << "filled from the flags when it comes back";
  f.Page()->UserType(CDebugFlagPage::EditId(5), "77");  // typed, no arrow: not stored
  // The script now stores 4 in flag 3, and the redraw fills all fifteen rows from the flags. That
  // also replaces the 77 typed into row 5, whose flag is still 0.
  f.Click();
  EXPECT_EQ(f.Field(CDebugFlagPage::EditId(3)), "4") << "and redrawn at once while it is up";
  EXPECT_EQ(f.Field(CDebugFlagPage::EditId(5)), "0") << "every row shows its flag again";
  EXPECT_EQ(f.Game().NormalFlags[5], 0);
}

TEST(DebugWindow, TheFlagPageShowsEachKindFifteenAtATimeToItsLastFlag) {
  DebugStory s(kMorning);
  CGame& g = s.Game();
  // The last start is the count less fifteen: 6000 flags give 400 starts ending at 5985, and 12000
  // give 800 ending at 11985. Both counts divide evenly, so the last start still has fifteen full
  // rows.
  const struct {
    uint32_t radio;
    int32_t* flags;
    int32_t count;
    const char* last;
  } kinds[] = {{1087, g.NormalFlags, 6000, "5985 ～"},
               {1088, g.Settings.PersistentFlags, 6000, "5985 ～"},
               {1089, g.LabelFlags, 12000, "11985 ～"}};
  s.Tab(1);
  for (const auto& k : kinds) {
    // Marks the two ends of the last fifteen, for 6000 flags numbers 5999 and 5985, so that a
    // block shifted by one row shows up.
    k.flags[k.count - 1] = -42;
    k.flags[k.count - 15] = 123456;  // beyond the arrows' old reach: shown as it is
    // Choosing a kind refills the list of starts and goes back to the first fifteen, so the start
    // has to be chosen after the radio button and not before.
    s.Page()->UserClick(k.radio);
    const std::vector<std::string> starts = Items(s.Page(), 1012);
    ASSERT_EQ(starts.size(), static_cast<size_t>(k.count / 15)) << k.radio;
    EXPECT_EQ(starts.front(), "0 ～");
    EXPECT_EQ(starts.back(), k.last);
    EXPECT_EQ(s.Field(CDebugFlagPage::IndexId(14)), "14") << "the first fifteen first";
    s.Page()->UserChoose(1012, static_cast<int32_t>(starts.size()) - 1);
    // Row 0 must carry the start itself and row 14 the last flag: for the label flags that is
    // 11985 to 11999.
    for (int32_t row = 0; row < 15; ++row)
      EXPECT_EQ(s.Field(CDebugFlagPage::IndexId(row)), std::to_string(k.count - 15 + row));
    EXPECT_EQ(s.Field(CDebugFlagPage::EditId(0)), "123456");
    EXPECT_EQ(s.Field(CDebugFlagPage::EditId(14)), "-42");
    // An arrow on the last row writes the fifteen values back as shown: nothing is cut.
    s.Page()->UserSpin(CDebugFlagPage::UpDownId(14), -41);
    // The arrow's own row takes the new value, and the row at the other end keeps 123456 although
    // it was written back from its field too.
    EXPECT_EQ(k.flags[k.count - 1], -41);
    EXPECT_EQ(k.flags[k.count - 15], 123456);
  }
}

TEST(DebugWindow, AFlagEditedInTheWindowIsTheFlagTheVmReads) {
  // Each kind has its own instruction to read it and its own radio button, so a page that edits
  // the wrong array would leave the script's flag at 0.
  const struct {
    const char* read;
    uint32_t radio;
  } kinds[] = {{"PushFlag 100", 1087}, {"PushPerFlag 100", 1088}, {"PushLabelFlag 100", 1089}};
  for (const auto& k : kinds) {
    // The run without an edit proves that the script does not reach label seven by itself; without
    // it the other run would show little.
    for (const bool edit : {true, false}) {
      // The script reads flag 100 only after the first click, which leaves time to edit it. If it
      // equals 7 the script goes to label seven; a flag still at 0 falls through to the other
      // message.
      DebugStory s(std::string(R"(version "test"
label 0 start
  Message "一"
  WaitPage
  )") + k.read + R"(
  Push 7
  EQUAL
  IFTRUE
  GoLabel seven
  Message "違う"
  WaitPage
label 2 seven
  Message "七"
  WaitPage
)");
      s.Frames(1);
      ASSERT_EQ(s.Text(), "一");
      if (edit) {
        s.Tab(1);
        s.Page()->UserClick(k.radio);
        // The list counts in blocks of fifteen, so entry 6 starts at flag 90. Row 10 is then flag
        // 100, and row 2 is flag 92.
        s.Page()->UserChoose(1012, 6);  // flags 90 to 104
        ASSERT_EQ(s.Field(CDebugFlagPage::IndexId(10)), "100");
        s.Page()->UserType(CDebugFlagPage::EditId(2), "11");  // typed: stored with the next arrow
        s.Page()->UserSpin(CDebugFlagPage::UpDownId(10), 7);
      }
      s.Click();
      EXPECT_EQ(s.Text(), edit ? "七" : "違う") << k.read;
      if (!edit) continue;
      CGame& g = s.Game();
      // Picks the array that belongs to the radio button, so that the values are checked in the
      // game itself and not through the window.
      int32_t* flags = k.radio == 1087 ? g.NormalFlags : k.radio == 1088 ? g.Settings.PersistentFlags : g.LabelFlags;
      EXPECT_EQ(flags[100], 7) << k.read;
      EXPECT_EQ(flags[92], 11) << "all fifteen shown are written at once: " << k.read;
    }
  }
}

TEST(DebugWindow, TypedTextThatIsNoFlagValueIsRefusedAndTheFlagStays) {
  // The refused texts are no number, empty, partly a number, or just outside 32 bits on either
  // side. The accepted ones show that spaces around the number, a plus sign and both limits are
  // fine. The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int.
  const struct {
    const char* typed;
    bool taken;
    int32_t value;
  } cases[] = {
      {"abc", false, 0},         {"", false, 0},           {"12abc", false, 0},          {"1.5", false, 0},
      {"--3", false, 0},         {"2147483648", false, 0}, {"-2147483649", false, 0},    {"99999999999", false, 0},
      {" -12 ", true, -12},      {"+2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
  };
  DebugStory s(kMorning);
  s.Tab(1);
  for (const auto& c : cases) {
    // The flag is put back to 33 in each round, and choosing the first block again redraws the row
    // from it, so one case does not depend on the one before.
    s.Game().NormalFlags[4] = 33;
    s.Page()->UserChoose(1012, 0);
    s.Page()->UserType(CDebugFlagPage::EditId(4), c.typed);
    // Typing alone stores nothing. The arrow of the next row makes the page take all its fields,
    // including the text in row 4.
    s.Page()->UserSpin(CDebugFlagPage::UpDownId(5), 1);
    EXPECT_EQ(s.Game().NormalFlags[4], c.taken ? c.value : 33) << "typed \"" << c.typed << "\"";
    if (!c.taken) {
      EXPECT_EQ(s.Field(CDebugFlagPage::EditId(4)), "33") << "the field shows the flag again";
    }
    // A refused row does not hold back the others: the arrow's own row is still stored.
    EXPECT_EQ(s.Game().NormalFlags[5], 1);
  }
}

namespace {

// The labels stand in the order 0, 9, 5, so a sorted list would differ from the table's. Label
// five has two messages, which lets a test see that the story goes on after a jump.
const char* const kThreeLabels = R"(version "test"
label 0 start
  LabelHeader start, "はじめ"
  Message "ゼロ"
  WaitPage
  Message "ゼロの二"
  WaitPage
label 9 nine
  LabelHeader nine, "九"
  Message "九"
  WaitPage
label 5 five
  LabelHeader five, "五"
  Message "五の一"
  WaitPage
  Message "五の二"
  WaitPage
)";

}  // namespace

TEST(DebugWindow, TheLabelJumpLandsOnTheLabelAndTheStoryGoesOnFromThere) {
  DebugStory s(kThreeLabels);
  s.Frames(1);
  ASSERT_EQ(s.Text(), "ゼロ");
  s.Tab(2);
  EXPECT_EQ(Items(s.Page(), 1012), (std::vector<std::string>{"LABEL : 0", "LABEL : 9", "LABEL : 5"}))
      << "in the order of the label table, not sorted";
  // Entry 2 is label 5, the third in the table. Choosing it does nothing to the game yet; the
  // button clicked next makes the jump.
  s.Page()->UserChoose(1012, 2);
  s.Page()->UserClick(1011);
  // The jump has already moved the script before any frame runs. The message and the reported
  // position follow with the next frame, when the label's LabelHeader runs.
  EXPECT_EQ(s.Game().Script.CurrentLabel(), 5u);
  EXPECT_EQ(s.Game().CurrentState, &CGame::Op_LabelHeader) << "the label's first instruction is next";
  s.Frames(1);
  EXPECT_EQ(s.Text(), "五の一");
  EXPECT_EQ(s.Game().ScriptPosition.label, 5u);
  s.Tab(0);
  ExpectFields(s, {{ID_SOURCE_NAME, "五"}, {ID_LABEL, "5"}}, "after the jump");
  s.Click();
  EXPECT_EQ(s.Text(), "五の二");
}

TEST(DebugWindow, JumpsTheGameCannotTakeAreRefusedAndLeaveItAsItWas) {
  // The script's table also holds a label beyond the numbers the script's jumps take.
  DebugStory s(kThreeLabels, debug_test::kWindowOn, [](std::vector<uint8_t>& image) {
    const size_t tableEnd = image.size() - 8;
    const uint32_t firstRecord = DecodeU32LE(&image[image.size() - 4]);
    // Borrows the entry point of the first label, so the new record points at real code and the
    // number 12000 is the only reason to refuse it.
    const uint32_t entry0 = DecodeU32LE(&image[firstRecord + 8]);
    std::vector<uint8_t> record;
    // A record is four 32-bit numbers with the lowest byte first. 12000 is 0x2EE0, so its bytes
    // are E0, 2E, 00, 00.
    for (uint32_t v : {12000u, 1u, entry0, 0u})
      for (int i = 0; i < 4; ++i) record.push_back(static_cast<uint8_t>(v >> (8 * i)));
    image.insert(image.begin() + static_cast<std::ptrdiff_t>(tableEnd), record.begin(), record.end());
  });
  s.Frames(1);
  ASSERT_EQ(s.Text(), "ゼロ");
  s.Tab(2);
  ASSERT_EQ(Items(s.Page(), 1012).back(), "LABEL : 12000");
  host::HeadlessBackend& backend = host::GetHeadlessBackend();
  // Taken after the tab change and before the first attempt, so all three refusals are measured
  // against the same position.
  const GameMark before(s.Game());

  // The added label is fourth, after the three of the script. This refusal also shows a message
  // box, which is checked below.
  s.Page()->UserChoose(1012, 3);
  s.Page()->UserClick(1011);
  EXPECT_TRUE(GameMark(s.Game()) == before) << "label 12000";
  ASSERT_FALSE(backend.boxes.empty());
  EXPECT_EQ(host::SjisToUtf8(backend.boxes.back().text), "指定番号不良");

  // A selection of -1 means that no line is chosen, so the button has no label to send.
  s.Page()->SetSelection(1012, -1);
  s.Page()->UserClick(1011);
  EXPECT_TRUE(GameMark(s.Game()) == before) << "no label chosen";

  // A number the script has no label for, sent as the window sends it.
  s.Run().Window()->Send(host::WM_COMMAND, 1101, 777);
  EXPECT_TRUE(GameMark(s.Game()) == before) << "label 777";

  // Frames alone must not move the story on. The click then brings the second message of label 0,
  // so the refused jumps have not disturbed the wait.
  s.Frames(3);
  EXPECT_EQ(s.Text(), "ゼロ") << "still waiting for the click";
  s.Click();
  EXPECT_EQ(s.Text(), "ゼロの二");
}

TEST(DebugWindow, NeitherJumpNorFlagEditWhileADialogHoldsTheGame) {
  DebugStory s(kThreeLabels);
  s.Frames(1);
  host::HeadlessBackend& backend = host::GetHeadlessBackend();
  // Opens a modal box and runs the given step while it is up. The script is queued first because
  // DialogBox does not return until the box ends, and the step is copied into it so that the
  // queued script owns what it calls.
  auto runBox = [&](const std::function<void()>& meanwhile) {
    backend.dialogScripts.push_back([meanwhile](host::Dialog& box) {
      meanwhile();
      // Ends the box after the step, so that DialogBox returns and the test can look at the game.
      box.End(host::IDOK);
    });
    host::DialogBox(LoadDialogTemplate(139), s.Run().Window(), [](host::Dialog*, uint32_t, uintptr_t, intptr_t) {
      return intptr_t{0};
    });
  };
  s.Tab(2);
  s.Page()->UserChoose(1012, 2);
  // The label is chosen before the mark is taken, so just the click on the button happens under
  // the box.
  const GameMark before(s.Game());
  runBox([&] { s.Page()->UserClick(1011); });
  EXPECT_TRUE(GameMark(s.Game()) == before);

  s.Tab(1);
  runBox([&] { s.Page()->UserSpin(CDebugFlagPage::UpDownId(3), 8); });
  EXPECT_EQ(s.Game().NormalFlags[3], 0);
  // The field must show the flag again as well; an 8 left there would be stored with the next
  // arrow.
  EXPECT_EQ(s.Field(CDebugFlagPage::EditId(3)), "0");

  // Once the box is gone both work.
  s.Page()->UserSpin(CDebugFlagPage::UpDownId(3), 8);
  EXPECT_EQ(s.Game().NormalFlags[3], 8);
  s.Tab(2);
  s.Page()->UserChoose(1012, 2);
  s.Page()->UserClick(1011);
  EXPECT_EQ(s.Game().Script.CurrentLabel(), 5u);
}

TEST(DebugWindow, EnterOrEscapeClosesItForTheRestOfTheRun) {
  for (const uint32_t key : {host::VK_RETURN, host::VK_ESCAPE}) {
    DebugStory s(kMorning);
    // Takes away what was already waiting to be repainted, so that the damage found after the key
    // comes from closing the window.
    s.Run().Window()->TakeDamage();
    s.Container()->UserKey(key, true);
    // The key ends the dialog but its object can still be reached here, unlike when the main
    // window is destroyed. The feeders are still called afterwards, and the story must run on.
    EXPECT_TRUE(s.Container()->Ended());
    EXPECT_NE(RectWidth(s.Run().Window()->TakeDamage()), 0) << "the main window repaints";
    s.Frames(1);
    s.Click();
    EXPECT_EQ(s.Text(), "二行目") << "the story goes on without it";
  }
}

// Calls the feeders directly, without a script that reaches them. The cases share one game and run
// in order, so those that empty fields follow others that filled them.
TEST(DebugWindow, TheFeedersOfTheStatesToComeFillTheirFields) {
  DebugStory s(kMorning);
  s.Frames(1);
  CGame& g = s.Game();
  // Needs a name of its own because the date feeder takes the group by address, and a null pointer
  // there means no date. With a null group the other three texts are ignored and the fields stay
  // empty.
  const std::string group = host::Utf8ToSjis("日付");
  const struct {
    const char* what;
    std::function<void()> call;
    std::vector<FieldCase> fields;
  } cases[] = {
      {"map music", [&] { g.ShowDebugMusic("BGM/M55.dat"); }, {{ID_BGM, "BGM/M55.dat"}}},
      {"voice of the system command", [&] { g.ShowDebugVoice("saki002"); }, {{ID_VOICE, "saki002"}}},
      {"the date",
       [&] { g.ShowDebugDate(&group, host::Utf8ToSjis("4月"), "1", host::Utf8ToSjis("月")); },
       {{ID_INFO, "日付"}, {ID_INFO + 1, ""}, {ID_INFO + 2, "4月"}, {ID_INFO + 3, "1"}, {ID_INFO + 4, "月"}}},
      {"no date", [&] { g.ShowDebugDate(nullptr, "x", "y", "z"); }, {{ID_INFO, ""}, {ID_INFO + 2, ""}, {ID_INFO + 4, ""}}},
      {"the simulation's pictures", [&] { g.ClearDebugPictures(); }, {{ID_BACKGROUND, ""}, {ID_CHARACTER + 1, ""}}},
      {"a load's position",
       [&] {
         // The name is a fixed array in the position, so the copy is limited to its size and ends
         // with a zero. ShowDebugPosition takes no arguments and reads what is stored here, so it
         // comes last.
         std::snprintf(g.ScriptPosition.labelName, sizeof g.ScriptPosition.labelName, "%s",
                       host::Utf8ToSjis("続き").c_str());
         g.ScriptPosition.label = 40;
         g.ScriptPosition.kind = 6;
         g.ScriptPosition.entry = 2;
         g.ScriptPosition.line = 77;
         g.ShowDebugPosition();
       },
       {{ID_SOURCE_NAME, "続き"}, {ID_LABEL, "40"}, {ID_KIND, "6"}, {ID_INDEX, "2"}, {ID_LINE, "77"}}},
  };
  for (const auto& c : cases) {
    c.call();
    ExpectFields(s, c.fields, c.what);
  }
  EXPECT_EQ(host::SjisToUtf8(g.DebugTexts.info[2]), "") << "no date leaves the game's texts empty too";
}

TEST(DebugWindow, WithoutAScriptTheJumpPageSaysSoAndWithoutFlagsNoRowIsInside) {
  // Made first and so destroyed last: the windows below need the host for as long as they live.
  testing_support::HeadlessHost hostEnv;
  host::Window main("main", [](host::Window*, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  CDebugWindow window;
  // Uses the window without a game, with an empty script and no flag arrays. The second call must
  // fail while the first window is up.
  ASSERT_TRUE(window.Create(&main, kDebugWindowTemplate, nullptr, {}, DebugFlagArrays{}));
  EXPECT_FALSE(window.Create(&main, kDebugWindowTemplate, nullptr, {}, DebugFlagArrays{})) << "one window a run";
  CDebugWindow::Container()->UserSelectTab(CDebugWindow::kTabId, 2);
  ASSERT_EQ(hostEnv.backend.boxes.size(), 1u);
  EXPECT_EQ(host::SjisToUtf8(hostEnv.backend.boxes[0].text), "データエラー");
  EXPECT_EQ(host::SjisToUtf8(hostEnv.backend.boxes[0].caption), "確認");
  CDebugWindow::PageWindow()->UserClick(1011);
  // The count is still one, so the button neither jumps nor repeats the message from when the page
  // opened.
  EXPECT_EQ(hostEnv.backend.boxes.size(), 1u) << "nothing to jump to";

  CDebugWindow::Container()->UserSelectTab(CDebugWindow::kTabId, 1);
  host::Dialog* page = CDebugWindow::PageWindow();
  EXPECT_TRUE(page->Item(1012)->items.empty());
  std::string index;
  page->GetItemText(CDebugFlagPage::IndexId(0), index);
  // The row still exists but has no flag behind it, which it shows as -1. Its arrow is then held
  // at 0 instead of taking the 5.
  EXPECT_EQ(index, "-1");
  page->UserSpin(CDebugFlagPage::UpDownId(0), 5);
  EXPECT_EQ(page->GetPosition(CDebugFlagPage::UpDownId(0)), 0) << "a row outside the flags has no range";
  window.DestroyWindow();
  EXPECT_EQ(CDebugWindow::Container(), nullptr);
  // After the window is gone its static pointer is null and its page number is -1, which is
  // different from 0, the first tab.
  EXPECT_EQ(window.CurrentPage(), -1);
}
