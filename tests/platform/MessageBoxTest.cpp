/*
 * Runs the yes/no message box, and the game's close question, on a headless host. A test queues a
 * dialog script or a ready answer in the backend, shows the box, then compares the returned value
 * and the box's result field with what was expected. The backend also records each box and dialog
 * shown, so the tests can check texts, owner and count afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/Game.h"
#include "host/Text.h"
#include "host/Window.h"
#include "platform/DialogControls.h"
#include "platform/frame/MessageBox.h"
#include "tests/platform/DialogTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// The host is declared before the window, so it exists when the window is made and outlives it.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { dialog_test::ClearDialogRecords(hostEnv.backend); }
  // A null parent stands for the fixture's window; a test passes another owner to try a failing
  // one. The texts go in as Shift-JIS, which is why the checks convert their UTF-8 literals first.
  intptr_t Ask(MyMessageBox& box, host::DialogOwner parent = {}) {
    return box.Show(parent.IsNull() ? host::DialogOwner(&window) : parent, kMessageBoxTemplate, nullptr,
                    SJ("上書きセーブしますか？"), SJ("確認"));
  }
  testing_support::HeadlessHost hostEnv;
  host::Window window{"main", [](host::Window*, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; }};
};

}  // namespace

TEST_F(MessageBoxTest, YesNoAndClosePaths) {
  using Script = std::function<void(host::Dialog&)>;
  struct Case {
    const char* name;
    Script script;
    int32_t answer;
  } cases[] = {
      {"yes button", [](host::Dialog& d) { d.UserClick(1); }, MYMB_YES},
      {"no button", [](host::Dialog& d) { d.UserClick(2); }, MYMB_NO},
      {"closing the box", [](host::Dialog& d) { d.UserClose(); }, MYMB_NO},
      {"Enter on a fresh box", [](host::Dialog& d) { d.UserKey(host::VK_RETURN, true); }, MYMB_YES},
      {"Esc", [](host::Dialog& d) { d.UserKey(host::VK_ESCAPE, true); }, MYMB_NO},
      {"arrow to no, then Enter",
       [](host::Dialog& d) {
         d.UserKey(host::VK_RIGHT, true);
         d.UserKey(host::VK_RETURN, true);
       },
       MYMB_NO},
      {"the pad's Return",
       [](host::Dialog& d) {
         SendPadKeys(&d, [](uint16_t code) { return code == 28; }, [](uint16_t) { return false; });
       },
       MYMB_YES},
  };
  // One box serves every row, so each run must overwrite the result the previous one left.
  MyMessageBox box;
  for (const Case& c : cases) {
    hostEnv.backend.dialogScripts.push_back(c.script);
    EXPECT_EQ(Ask(box), c.answer) << c.name;
    EXPECT_EQ(box.result, c.answer) << c.name;
  }
  // Scripted answers as for the plain box.
  struct Answer {
    int32_t given;
    int32_t answer;
  } answers[] = {{host::IDYES, MYMB_YES}, {host::IDNO, MYMB_NO}, {host::IDCANCEL, MYMB_NO}};
  // These answers are queued as ready values instead of scripts: cancel has to come back as no,
  // just like closing the box.
  for (const Answer& a : answers) {
    hostEnv.backend.boxAnswers.push_back(a.given);
    EXPECT_EQ(Ask(box), a.answer) << a.given;
  }
  // Seven scripted rows and three ready answers make 10. Both lists must reach that number, so a
  // ready answer still goes through a real dialog.
  const size_t shown = std::size(cases) + std::size(answers);
  ASSERT_EQ(hostEnv.backend.boxes.size(), shown);
  for (const host::HeadlessBackend::Box& b : hostEnv.backend.boxes) {
    EXPECT_EQ(b.text, host::Utf8ToSjis("上書きセーブしますか？"));
    EXPECT_EQ(b.caption, host::Utf8ToSjis("確認"));
    EXPECT_EQ(b.templateId, kMessageBoxTemplate);
    EXPECT_EQ(b.owner, &window);
  }
  EXPECT_EQ(hostEnv.backend.dialogs.size(), shown);
}

TEST_F(MessageBoxTest, OpensCentredOnTopWithYesFocusedAndThePadTimerRunning) {
  MyMessageBox box;
  hostEnv.backend.dialogScripts.push_back([](host::Dialog& d) {
    // Control 1 is the yes button, the one whose click gives yes in the test above.
    EXPECT_EQ(d.Focus(), 1u);
    EXPECT_EQ(d.Timers().at(202), 50u);
    EXPECT_TRUE(d.IsTopmost());
    // 202 x 64 pixels centred on the 800 x 600 window: integer halves.
    EXPECT_EQ(d.Rect().left, 400 - 101);
    EXPECT_EQ(d.Rect().top, 300 - 32);
    EXPECT_EQ(RectWidth(d.Rect()), 202);
    EXPECT_EQ(d.Caption(), host::Utf8ToSjis("確認"));
    d.UserClick(2);
    EXPECT_TRUE(d.Timers().empty() || d.Ended());
  });
  // Discards the damage gathered so far, so the check after the box sees only what the box caused.
  window.TakeDamage();
  Ask(box);
  // The game screen under the box is repainted.
  EXPECT_FALSE(RectIsEmpty(window.TakeDamage()));
}

TEST_F(MessageBoxTest, ABoxThatCannotBeShownNeverAnswersYes) {
  MyMessageBox box;
  EXPECT_EQ(Ask(box), MYMB_YES);  // an empty answer queue says yes
  // The starting point matters: the failing calls below must replace this yes, or a caller reading
  // the field would take the old answer for a new one.
  ASSERT_EQ(box.result, MYMB_YES);
  host::Window gone("gone", [](host::Window*, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  gone.Destroy();
  // A destroyed owner gives 0 and a missing template gives -1, but the result field is none in
  // both cases.
  EXPECT_EQ(Ask(box, &gone), 0);
  EXPECT_EQ(box.result, MYMB_NONE);
  EXPECT_EQ(box.Show(&window, 29999, nullptr, "t", "c"), -1);  // no such template
  EXPECT_EQ(box.result, MYMB_NONE);
  // Only the first call was recorded; neither failed call counts as a shown box.
  EXPECT_EQ(hostEnv.backend.boxes.size(), 1u);
}

TEST_F(MessageBoxTest, NoKeyStaysDownAfterTheBoxCloses) {
  MyMessageBox box;
  hostEnv.backend.dialogScripts.push_back([](host::Dialog& d) {
    // The pad presses Space and Up (the focus moves to no), then Return answers; none is
    // released before the end.
    SendPadKeys(&d, [](uint16_t code) { return code == 57 || code == 200; }, [](uint16_t) { return false; });
    SendPadKeys(&d, [](uint16_t code) { return code == 28; }, [](uint16_t) { return false; });
    // Proves that Return really is down inside the box, so the loop after the close checks a
    // release and not a key that was never pressed.
    EXPECT_TRUE(host::IsSyntheticKeyDown(host::VK_RETURN));
  });
  EXPECT_EQ(Ask(box), MYMB_NO);
  for (const PadKeyPair& pair : kPadKeyPairs) EXPECT_FALSE(host::IsSyntheticKeyDown(pair.vk)) << pair.vk;
}

TEST_F(MessageBoxTest, CloseAsksOnlyWhenTheSettingSaysSo) {
  // The close writes the system data first: into a folder of its own.
  testing_support::TempFolder folder;
  // The working directory belongs to the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  struct Case {
    uint8_t confirm;
    std::deque<int32_t> answers;
    bool closes;
    // With the setting at 0 the game closes without a box. With it at 1 one box appears, and its
    // answer decides.
    size_t boxes;
  } cases[] = {{0, {}, true, 0}, {1, {host::IDYES}, true, 1}, {1, {host::IDNO}, false, 1}};
  for (const Case& c : cases) {
    CGame game;
    game.SetDefaultSettings();
    game.Settings.text.confirmClose = c.confirm;
    // Drops the previous row's records, so the count and boxes[0] belong to this row alone.
    hostEnv.backend.boxes.clear();
    hostEnv.backend.boxAnswers = c.answers;
    EXPECT_EQ(game.OnClose(&window), c.closes);
    // Has to stop the test on a mismatch, because boxes[0] is read next.
    ASSERT_EQ(hostEnv.backend.boxes.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(hostEnv.backend.boxes[0].text, host::Utf8ToSjis("終了しますか？"));
      EXPECT_EQ(hostEnv.backend.boxes[0].caption, host::Utf8ToSjis("確認"));
    }
  }
  std::filesystem::current_path(previous);
}
