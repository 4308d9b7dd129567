// The window choices on the headless player with the sample game's pictures: the frame
// opens, the player picks a row with the mouse or the keys, the value goes on the stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "host/Backend.h"
#include "host/Text.h"
#include "tests/tools/ScriptedPad.h"
#include "tests/tools/ScriptedRun.h"

using testing_support::kResumeMark;
using testing_support::kSavePointMark;
using testing_support::ScriptedPad;
using testing_support::ScriptedRun;

namespace {

// Has to be the flag number that PopFlag names in the script of ThreeChoices.
constexpr uint32_t kValueFlag = 11;
constexpr uint32_t kOpeningFrames = 16;  // the frame opens over 16 frames; the choices stand in the 16th
// Counted from the decision: the fifth frame takes the choice frame away, and the story goes on in
// the one after it.
constexpr uint32_t kFadeFrames = 5;

// Three choices (values 7, 8 and 200), the value into flag 11, then the mark.
std::string ThreeChoices(const std::string& before = "") {
  // The values differ from the row ids 1 to 3, so a pushed id cannot pass for a pushed value. 200
  // does not fit a signed byte and would come back as -56 if it were read as one.
  return before + "ClearChoices\nAddChoice 7, \"一つ目\"\nAddChoice 8, \"二つ目\"\nAddChoice 200, \"三つ目\"\n" +
         "ShowChoices\nPopFlag 11\n" + kResumeMark;
}

// The middle of row 0..2 in StartMode 1.
int32_t RowY(int row) { return 313 + 40 * row; }

// The boxes hold Shift-JIS text; converting it lets the tests compare with their UTF-8 literals,
// in the order in which the boxes appeared.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> out;
  for (const auto& box : host::GetHeadlessBackend().boxes) out.push_back(host::SjisToUtf8(box.text));
  return out;
}

}  // namespace

TEST(WindowChoices, OpenInSixteenFramesAndPushTheDecidedValue) {
  const struct {
    const char* what;
    std::vector<std::string> keys;  // pressed one per frame before Return; none: a click on the row
    // Used only for the clicks; in the key cases the presses alone lead to the row.
    int row;
    int32_t value;
  } cases[] = {
      {"a click on row 1", {}, 0, 7},
      {"a click on row 2", {}, 1, 8},
      {"a click on row 3 gives the byte whole", {}, 2, 200},
      {"Down, Return", {"down"}, 0, 7},
      {"Down twice, Return", {"down", "down"}, 1, 8},
      {"Up wraps to the last", {"up"}, 2, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRun s(ThreeChoices());
    ASSERT_TRUE(s.Started()) << s.Error();
    // Stops one frame short of the end, where the choices must not yet be open to the mouse: there
    // are no hit areas until the sixteenth frame.
    s.Frames(kOpeningFrames - 1);
    EXPECT_TRUE(s.In(&CGame::StateShowChoices)) << "still opening";
    EXPECT_TRUE(s.Game().InputState.GetHitAreas().empty());
    s.Frames(1);
    ASSERT_TRUE(s.In(&CGame::StateChoiceSelect));
    // Part 1 belongs to the frame itself; part 0 is the bar under the selected row.
    EXPECT_EQ(s.Game().Screen.ChoiceFrameParts[1].SpriteId != kNoSpriteId, true) << "the frame is up";
    for (const std::string& key : c.keys) {
      s.Key(key.c_str());
      // Two frames pass before the next key is sent, so that presses do not run together.
      s.Frames(2);
    }
    if (c.keys.empty()) {
      s.Click(400, RowY(c.row));
    } else {
      s.Key("return");
    }
    s.Frames(2);  // the press, then the release decides
    ASSERT_TRUE(s.In(&CGame::StateCloseChoices));
    // The value is on the stack as soon as the choice is decided. PopFlag moves it to the flag
    // only when the script runs again after the fade, which is why the flag is checked last.
    EXPECT_EQ(s.Game().ValueStack, std::vector<int32_t>{c.value});
    EXPECT_FALSE(s.Game().IsMenuItemEnabled(MENU_SAVE)) << "the choice's menus are off again";
    s.Frames(kFadeFrames - 1);
    EXPECT_TRUE(s.In(&CGame::StateCloseChoices)) << "fading";
    EXPECT_FALSE(s.Resumed());
    s.Frames(1);
    EXPECT_FALSE(s.Resumed()) << "the fifth fade frame ends the frame";
    EXPECT_EQ(s.Game().Screen.ChoiceFrameParts[1].SpriteId, kNoSpriteId);
    s.Frames(1);
    EXPECT_TRUE(s.Resumed());
    EXPECT_EQ(s.Game().NormalFlags[kValueFlag], c.value);
  }
}

TEST(WindowChoices, MenusWhileChoosingAreAllButSkip) {
  ScriptedRun s(ThreeChoices());
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceSelect));
  CGame& g = s.Game();
  for (uint32_t id : {MENU_SAVE, MENU_LOAD, MENU_HIDE, MENU_TITLE, MENU_START_OVER}) EXPECT_TRUE(g.IsMenuItemEnabled(id)) << id;
  EXPECT_FALSE(g.IsMenuItemEnabled(MENU_SKIP));
}

TEST(WindowChoices, KeysWrapAndStayInsideTheRows) {
  const struct {
    const char* what;
    int count;
    // Ids count from 1. The first step starts with nothing selected: up then gives the last row
    // and down the first. From there three rows run 3, 2, 3, then wrap to 1 and back to 3.
    std::vector<std::pair<const char*, int32_t>> steps;  // key, selected id after it
  } cases[] = {
      {"three rows", 3, {{"up", 3}, {"up", 2}, {"down", 3}, {"down", 1}, {"up", 3}, {"down", 1}, {"down", 2}}},
      {"two rows", 2, {{"down", 1}, {"down", 2}, {"down", 1}, {"up", 2}, {"up", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string body = "ClearChoices\nAddChoice 1, \"あ\"\nAddChoice 2, \"い\"\n";
    // With two rows, up from row 1 has to give 2; an id of 3 would mean that the wrap ignores the
    // count.
    if (c.count == 3) body += "AddChoice 3, \"う\"\n";
    ScriptedRun s(body + "ShowChoices\n");
    ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceSelect));
    for (const auto& [key, id] : c.steps) {
      s.Key(key);
      s.Frames(2);
      EXPECT_EQ(s.Game().InputState.GetSelectedId(), id) << key;
    }
  }
}

TEST(WindowChoices, PointingOutsideTheRowsGivesNoBarAndDecidesNothing) {
  ScriptedRun s(ThreeChoices());
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceSelect));
  // Brings the bar up first, so that its absence later is the effect of pointing elsewhere.
  s.Move(400, RowY(1));
  s.Frames(1);
  EXPECT_NE(s.Game().Screen.ChoiceFrameParts[0].SpriteId, kNoSpriteId) << "the bar under row 2";
  s.Click(400, 100);  // above the frame
  // Twice the two frames in which a click on a row decides, so a late decision would be caught
  // too.
  s.Frames(4);
  EXPECT_EQ(s.Game().Screen.ChoiceFrameParts[0].SpriteId, kNoSpriteId);
  EXPECT_TRUE(s.In(&CGame::StateChoiceSelect));
  EXPECT_TRUE(s.Game().ValueStack.empty());
}

TEST(WindowChoices, DisabledEntryCannotBeDecidedByMouseOrKeys) {
  ScriptedRun s(ThreeChoices());
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceSelect));
  // Choices counts from 0 while the row ids count from 1: this is row id 2, with value 8.
  s.Game().Choices[1].enabled = 0;  // as a save file may hold it
  s.Click(400, RowY(1));
  s.Frames(4);
  EXPECT_TRUE(s.In(&CGame::StateChoiceSelect)) << "the click on the disabled row";
  // Up and then down returns to where the selection was. It ends on 2 only because the refused
  // click left row 2 selected (2, 1, 2); from no selection it would be 3, then 1.
  s.Key("up");
  s.Frames(2);
  s.Key("down");
  s.Frames(2);
  ASSERT_EQ(s.Game().InputState.GetSelectedId(), 2) << "the keys still reach it";
  s.Key("return");
  s.Frames(4);
  EXPECT_TRUE(s.In(&CGame::StateChoiceSelect)) << "Return on the disabled row";
  EXPECT_TRUE(s.Game().ValueStack.empty());
  // Asks the deciding method directly, without any mouse or key, so the refusal cannot rest on the
  // input handling alone.
  EXPECT_FALSE(s.Game().TakeChoice(nullptr, 2, 3)) << "refused whatever the device";
  s.Click(400, RowY(2));
  s.Frames(2);
  EXPECT_TRUE(s.In(&CGame::StateCloseChoices));
  // 200 has to stand alone on the stack, which shows that the refused attempts pushed nothing.
  EXPECT_EQ(s.Game().ValueStack, std::vector<int32_t>{200});
}

TEST(WindowChoices, ThePadWalksTheRowsAndDecidesAllButTheDisabledOne) {
  ScriptedRun s(ThreeChoices());
  ScriptedPad pad(s);
  ASSERT_TRUE(pad.Attached());
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceSelect));
  s.Game().Choices[1].enabled = 0;
  // From no selection the first push down selects row 1, the second row 2.
  pad.Stick(0.9);
  pad.Stick(0.9);
  ASSERT_EQ(s.Game().InputState.GetSelectedId(), 2) << "down twice";
  pad.Decide();
  EXPECT_TRUE(s.In(&CGame::StateChoiceSelect)) << "the disabled row is refused";
  EXPECT_TRUE(s.Game().ValueStack.empty());
  // The refusal leaves row 2 selected, so two pushes up give 1 and then 3.
  pad.Stick(-0.9);
  pad.Stick(-0.9);
  ASSERT_EQ(s.Game().InputState.GetSelectedId(), 3) << "up from 1 wraps to the last";
  pad.Decide();
  EXPECT_TRUE(s.In(&CGame::StateCloseChoices));
  EXPECT_EQ(s.Game().ValueStack, std::vector<int32_t>{200});
}

TEST(WindowChoices, CountsWithoutRowsAreRefusedAndTheStoryGoesOn) {
  // 0, 1 and 4 lie just outside the two and three rows that other tests open; 11 lies well beyond.
  const int counts[] = {0, 1, 4, 11};
  for (int n : counts) {
    SCOPED_TRACE(n);
    std::string body = "ClearChoices\n";
    for (int i = 0; i < n; ++i) body += "AddChoice " + std::to_string(i) + ", \"x\"\n";
    // The script has no PopFlag, because a refused choice pushes no value for it to take.
    ScriptedRun s(body + "ShowChoices\n" + kResumeMark);
    s.Frames(1);
    EXPECT_TRUE(s.Resumed()) << "in the same frame";
    // The first box complains about the number of choices. The second reports the end of the
    // scenario file, which the script reaches in the same frame only because the refusal did not
    // stop it.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>({"選択肢数不良", "シナリオファイル終端"}));
    EXPECT_TRUE(s.Game().ValueStack.empty());
    EXPECT_TRUE(s.Game().InputState.GetHitAreas().empty());
  }
}

TEST(WindowChoices, RowsFollowTheLayoutOfTheStartMode) {
  // StartMode 2 shows the layout of StartMode 0, so its rows are those of StartMode 0.
  const struct {
    uint32_t mode;
    int32_t firstTop;
  } cases[] = {{0, 333}, {1, 296}, {2, 333}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ScriptedRun s(ThreeChoices(), 0, c.mode);
    ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceSelect));
    std::vector<RECT> rows;
    for (const HitArea& a : s.Game().InputState.GetHitAreas()) {
      // Ids 1 to 3 are the rows; hit areas with other ids are left out of the count.
      if (a.id >= 1 && a.id <= 3) rows.push_back(a.rect);
    }
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[i].left, 136);
      // Rows are 34 high at a pitch of 40, which leaves gaps of 6. In StartMode 1 the tops are
      // 296, 336 and 376, and 296 + 17 is the 313 from which RowY starts; the other modes need
      // firstTop instead.
      EXPECT_EQ(rows[i].top, c.firstTop + 40 * i);
      EXPECT_EQ(rows[i].right, 664);
      EXPECT_EQ(rows[i].bottom, c.firstTop + 40 * i + 34);
    }
    // The bar stands under the row pointed at, from the layout's own picture.
    s.Move(400, c.firstTop + 40 * 2 + 17);
    s.Frames(1);
    RECT bar{};
    s.Game().Screen.MainScene.GetSpriteRect(&bar, s.Game().Screen.ChoiceFrameParts[0].SpriteId);
    EXPECT_EQ(bar.top, c.firstTop + 80);
  }
}

TEST(WindowChoices, AutosaveComesBeforeTheChoices) {
  ScriptedRun s(ThreeChoices(kSavePointMark));
  // One frame is enough for the save, long before the choices stand in the sixteenth.
  s.Frames(1);
  EXPECT_TRUE(s.Autosaved());
}

TEST(WindowChoices, ComeBackAfterAnOverlayAndAfterTheHiddenWindow) {
  ScriptedRun s(ThreeChoices());
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceSelect));
  CGame& g = s.Game();
  // An overlay that took the hit areas away returns through the redisplay.
  g.InputState.ClearHitAreas();
  // The state to return to must be on the stack before PopStateAndRedisplay runs. Since the hit
  // areas were cleared first, the three rows counted below can only come from the redisplay.
  g.StateReturnStack.push_back(&CGame::StateChoiceSelect);
  g.CurrentState = &CGame::PopStateAndRedisplay;
  s.Frames(1);
  EXPECT_TRUE(s.In(&CGame::StateChoiceSelect));
  size_t rows = 0;
  for (const HitArea& a : g.InputState.GetHitAreas()) rows += a.id >= 1 && a.id <= 3;
  EXPECT_EQ(rows, 3u);
  // Space hides the window over the choice and brings it back.
  s.Key("space");
  s.Frames(2);
  EXPECT_TRUE(s.In(&CGame::StateHiddenWindowWait));
  s.Key("space");
  s.Frames(3);
  EXPECT_TRUE(s.In(&CGame::StateChoiceSelect));
  // A last click shows that the rows still decide after both returns.
  s.Click(400, RowY(0));
  s.Frames(2);
  EXPECT_EQ(g.ValueStack, std::vector<int32_t>{7});
}

TEST(WindowChoices, TextWithoutTerminatorIsReadWithinItsField) {
  // A save file may hold a choice text that fills its field without a terminator.
  ChoiceRecord record;
  record.enabled = 1;
  // Differs from the 7 it replaces, so the final check proves that this record was the one
  // decided.
  record.value = 0x5A;
  std::fill(std::begin(record.text), std::end(record.text), 'i');
  EXPECT_EQ(ChoiceText(record), std::string(128, 'i'));
  ScriptedRun s(ThreeChoices());
  ASSERT_TRUE(s.RunUntil(&CGame::StateShowChoices));
  // Put in while the frame is still opening, so the choices come up with the unterminated text in
  // place.
  s.Game().Choices[0] = record;
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceSelect));
  s.Click(400, RowY(0));
  s.Frames(2);
  EXPECT_EQ(s.Game().ValueStack, std::vector<int32_t>{0x5A});
}
