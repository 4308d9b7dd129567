// The choice screen on the headless player with the sample game's pictures: its opening
// by the number of choices, the keys over the enabled entries, the mouse, and the value.
#include <gtest/gtest.h>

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

// Index into ChoiceScreenParts. Button 4 below uses parts 9 to 11, so at three parts a button ten
// buttons take 0 to 29 and the frame comes right after them.
constexpr uint32_t kFramePart = 30;
constexpr uint32_t kOpeningFrames = 7;  // the frame slides in over seven frames

// n choices with values 10, 11, ...; the value into flag 11, then the mark.
std::string Choices(int n, const std::string& then = "PopFlag 11\n") {
  // The list is emptied first, so n = 0 really shows a screen with no entries. Values start at 10
  // to keep them apart from entry numbers: entry 4 gives 13, not 4 or 3.
  std::string body = "ClearChoices\n";
  for (int i = 0; i < n; ++i) body += "AddChoice " + std::to_string(10 + i) + ", \"選択" + std::to_string(i + 1) + "\"\n";
  // The value is left on the stack by the screen, and `then` takes it off. A test that expects no
  // value passes an empty `then`.
  return body + "AltChoices (\"10\")\n" + then + kResumeMark;
}

// The middle of button k (1..10).
int32_t ButtonY(int k) { return 42 + 33 * (k - 1) + 16; }

// The boxes hold Shift-JIS text. It is converted so that it compares equal to the UTF-8 literals
// in this source.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> out;
  for (const auto& box : host::GetHeadlessBackend().boxes) out.push_back(host::SjisToUtf8(box.text));
  return out;
}

RECT SpriteRect(CGame& g, uint32_t id) {
  RECT r{};
  g.Screen.MainScene.GetSpriteRect(&r, id);
  return r;
}

}  // namespace

// A count without a frame of its own gets the next larger one: 2 uses the frame for 3, 6 the one
// for 8. The bottom is 47 + 33 * size, so 6 choices give 47 + 33 * 8 = 311.
TEST(ChoiceScreen, OpeningAndFrameFollowTheNumberOfChoices) {
  const struct {
    int count;
    int32_t frameBottom;  // of the frame for 1, 3, 5, 8 or 10 buttons
  } cases[] = {{1, 80}, {2, 146}, {3, 146}, {4, 212}, {5, 212}, {6, 311}, {8, 311}, {9, 377}, {10, 377}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    ScriptedRun s(Choices(c.count));
    ASSERT_TRUE(s.Started()) << s.Error();
    s.Frames(1);
    ASSERT_TRUE(s.In(&CGame::StateChoiceScreenIntro));
    EXPECT_NE(s.Game().Screen.AnimeId, kNoSpriteId) << "the opening plays";
    // One frame has already run, so the screen must be reached at frame 8: the one that starts the
    // opening and seven of sliding.
    ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceScreen, kOpeningFrames + 1));
    EXPECT_EQ(s.Frame(), kOpeningFrames + 1);
    CGame& g = s.Game();
    EXPECT_EQ(g.Screen.AnimeId, kNoSpriteId) << "the opening is gone";
    EXPECT_EQ(SpriteRect(g, g.Screen.ChoiceScreenParts[kFramePart].SpriteId).bottom, c.frameBottom);
    size_t buttons = 0;
    // Only ids 1 to 10 are buttons; other hit areas on the screen are left out of the count.
    for (const HitArea& a : g.InputState.GetHitAreas()) buttons += a.id >= 1 && a.id <= 10;
    EXPECT_EQ(buttons, static_cast<size_t>(c.count));
    for (uint32_t id : {MENU_SAVE, MENU_LOAD, MENU_HIDE, MENU_TITLE, MENU_START_OVER}) {
      EXPECT_TRUE(g.IsMenuItemEnabled(id)) << id;
    }
    EXPECT_FALSE(g.IsMenuItemEnabled(MENU_SKIP));
  }
}

// Button 10 begins at 42 + 33 * 9 = 339, and its text two pixels lower, at 341.
TEST(ChoiceScreen, TheLastOfTenTextsStandsAtItsPlace) {
  ScriptedRun s(Choices(10));
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceScreen));
  const RECT r = SpriteRect(s.Game(), s.Game().Screen.ChoiceScreenTextIds[9]);
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.top, 341);
  EXPECT_EQ(r.right, 192);
  EXPECT_EQ(r.bottom, 369);
}

TEST(ChoiceScreen, PressedFaceWhileHeldAndTheValueOnRelease) {
  ScriptedRun s(Choices(5));
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceScreen));
  CGame& g = s.Game();
  s.Move(100, ButtonY(4));
  s.Frames(1);
  // Button k's parts start at 3 * (k - 1), here 9. That slot owns the sprite, while the picture it
  // shows comes from part 10 when hovered and part 11 when held.
  const uint32_t hover = g.Screen.ChoiceScreenParts[9].SpriteId;  // button 4's hover sprite
  ASSERT_NE(hover, kNoSpriteId);
  const SpriteRec* shown = nullptr;
  for (const SpriteRec& r : g.Screen.MainScene.GetSprites()) {
    if (r.id == hover) shown = &r;
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->image, &g.Screen.ChoiceScreenParts[10].Image) << "sct04 while only pointed at";
  s.Press(100, ButtonY(4));
  s.Frames(2);
  for (const SpriteRec& r : g.Screen.MainScene.GetSprites()) {
    // The id is read from the part again instead of reusing `hover`, so the check also holds if
    // the press gave the button a new sprite.
    if (r.id == g.Screen.ChoiceScreenParts[9].SpriteId) shown = &r;
  }
  EXPECT_EQ(shown->image, &g.Screen.ChoiceScreenParts[11].Image) << "clc04 while held";
  EXPECT_TRUE(s.In(&CGame::StateChoiceScreen));
  s.Release(100, ButtonY(4));
  s.Frames(1);
  EXPECT_TRUE(s.In(&CGame::StateChoiceScreenEnd));
  // The value is pushed at the decision, before the fade. The script's PopFlag moves it into flag
  // 11 only once the story resumes.
  EXPECT_EQ(g.ValueStack, std::vector<int32_t>{13});
  EXPECT_FALSE(g.IsMenuItemEnabled(MENU_SAVE));
  // Five fade frames follow the decision. The fifth removes the frame sprite, and the story goes
  // on one frame later, which is why the mark is checked three times.
  s.Frames(4);
  EXPECT_FALSE(s.Resumed()) << "fading";
  s.Frames(1);
  EXPECT_FALSE(s.Resumed()) << "the fifth fade frame ends the frame";
  EXPECT_EQ(g.Screen.ChoiceScreenParts[kFramePart].SpriteId, kNoSpriteId);
  s.Frames(1);
  EXPECT_TRUE(s.Resumed());
  EXPECT_EQ(g.NormalFlags[11], 13);
}

// The steps of a case build on each other. With five enabled, Down from no selection gives 1, then
// 2, Up gives 1, Up again wraps to 5 and Down wraps back to 1.
TEST(ChoiceScreen, KeysWalkOverTheEnabledEntriesAndWrap) {
  const struct {
    const char* what;
    int count;
    std::vector<int> disabled;  // entries 1..n
    std::vector<std::pair<const char*, int32_t>> steps;
  } cases[] = {
      {"all enabled", 5, {}, {{"down", 1}, {"down", 2}, {"up", 1}, {"up", 5}, {"down", 1}}},
      {"the second disabled", 3, {2}, {{"down", 1}, {"down", 3}, {"down", 1}, {"up", 3}, {"up", 1}}},
      {"only the last enabled", 4, {1, 2, 3}, {{"down", 4}, {"down", 4}, {"up", 4}}},
      {"none enabled: the cursor stays", 3, {1, 2, 3}, {{"down", -2}, {"up", -2}}},  // -2: as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRun s(Choices(c.count));
    ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceScreen));
    // Entries are disabled once the screen is up, by writing to the choice list, so the keys must
    // consult the list at each press. Entry k is at index k - 1.
    for (int k : c.disabled) s.Game().Choices[static_cast<size_t>(k) - 1].enabled = 0;
    const int32_t before = s.Game().InputState.GetSelectedId();
    for (const auto& [key, id] : c.steps) {
      s.Key(key);
      s.Frames(2);
      EXPECT_EQ(s.Game().InputState.GetSelectedId(), id == -2 ? before : id) << key;
    }
  }
}

TEST(ChoiceScreen, DisabledEntryCannotBeDecided) {
  ScriptedRun s(Choices(3));
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceScreen));
  s.Game().Choices[1].enabled = 0;
  // The refused click still leaves the cursor on entry 2, and the Down below starts from there.
  s.Click(100, ButtonY(2));
  s.Frames(4);
  EXPECT_TRUE(s.In(&CGame::StateChoiceScreen)) << "a click on it";
  EXPECT_TRUE(s.Game().ValueStack.empty());
  s.Key("down");
  s.Frames(2);
  s.Key("return");
  s.Frames(2);
  EXPECT_TRUE(s.In(&CGame::StateChoiceScreenEnd)) << "Down went from 2 to 3, which Return takes";
  EXPECT_EQ(s.Game().ValueStack, std::vector<int32_t>{12});
}

TEST(ChoiceScreen, ThePadWalksTheEnabledEntriesAndDecidesOnlyThose) {
  ScriptedRun s(Choices(3));
  ScriptedPad pad(s);
  ASSERT_TRUE(pad.Attached());
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceScreen));
  pad.Stick(0.9);
  pad.Stick(0.9);
  ASSERT_EQ(s.Game().InputState.GetSelectedId(), 2);
  // Disabled only after the cursor stands on it, because the stick would skip a disabled entry and
  // Decide could not be tried there.
  s.Game().Choices[1].enabled = 0;
  pad.Decide();
  EXPECT_TRUE(s.In(&CGame::StateChoiceScreen)) << "the entry under the cursor is disabled";
  EXPECT_TRUE(s.Game().ValueStack.empty());
  pad.Stick(0.9);
  ASSERT_EQ(s.Game().InputState.GetSelectedId(), 3) << "down passes over nothing but enabled entries";
  pad.Stick(-0.9);
  ASSERT_EQ(s.Game().InputState.GetSelectedId(), 1) << "and up too";
  pad.Decide();
  EXPECT_TRUE(s.In(&CGame::StateChoiceScreenEnd));
  EXPECT_EQ(s.Game().ValueStack, std::vector<int32_t>{10});
}

TEST(ChoiceScreen, CountsOutsideTheTableAreRefusedAndTheStoryGoesOn) {
  for (int n : {0, 11, 20}) {
    SCOPED_TRACE(n);
    // No PopFlag here: a refused screen pushes no value for it to take.
    ScriptedRun s(Choices(n, ""));
    s.Frames(1);
    EXPECT_TRUE(s.Resumed()) << "in the same frame, after the box";
    // The second box comes from the script running out after the mark, which shows that the story
    // ran on past the refused screen.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>({"選択肢数不良", "シナリオファイル終端"}));
    EXPECT_TRUE(s.Game().ValueStack.empty());
    EXPECT_TRUE(s.Game().InputState.GetHitAreas().empty());
    EXPECT_EQ(s.Game().Screen.AnimeId, kNoSpriteId);
    EXPECT_EQ(s.Game().Screen.ChoiceScreenParts[kFramePart].SpriteId, kNoSpriteId);
  }
}

TEST(ChoiceScreen, OnlyTheTenthFormIsTheScreenAndAnAutosaveComesFirst) {
  {
    // One choice would be a valid count, so it is the form name alone that makes the script pass
    // over the screen, and no autosave is made.
    ScriptedRun s(kSavePointMark + "ClearChoices\nAddChoice 1, \"a\"\nAltChoices (\"5\")\n" + kResumeMark);
    s.Frames(1);
    EXPECT_TRUE(s.Resumed()) << "another form: the next instruction";
    EXPECT_FALSE(s.Autosaved());
  }
  ScriptedRun s(kSavePointMark + Choices(2));
  s.Frames(1);
  EXPECT_TRUE(s.Autosaved());
}

TEST(ChoiceScreen, ComesBackAfterAnOverlayAndTheHiddenWindow) {
  ScriptedRun s(Choices(4));
  ASSERT_TRUE(s.RunUntil(&CGame::StateChoiceScreen));
  CGame& g = s.Game();
  // Imitates an overlay closing: its hit areas are gone, the choice screen waits on the return
  // stack, and the pop state must bring it back with its buttons.
  g.InputState.ClearHitAreas();
  g.StateReturnStack.push_back(&CGame::StateChoiceScreen);
  g.CurrentState = &CGame::PopStateAndRedisplay;
  s.Frames(1);
  EXPECT_TRUE(s.In(&CGame::StateChoiceScreen));
  size_t buttons = 0;
  for (const HitArea& a : g.InputState.GetHitAreas()) buttons += a.id >= 1 && a.id <= 10;
  EXPECT_EQ(buttons, 4u) << "the buttons are placed again";
  s.Key("space");
  s.Frames(2);
  EXPECT_TRUE(s.In(&CGame::StateHiddenWindowWait));
  s.Key("space");
  s.Frames(3);
  EXPECT_TRUE(s.In(&CGame::StateChoiceScreen));
  // A click, not a key, decides here, so the buttons must also have been placed again after the
  // hidden window.
  s.Click(100, ButtonY(1));
  s.Frames(2);
  EXPECT_EQ(g.ValueStack, std::vector<int32_t>{10});
}
