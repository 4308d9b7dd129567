/*
 * Drives modal dialogs, tab pages and dialog keys on a headless host and checks which object hears
 * which message. A test queues a script in the backend, then calls DoModal; the script plays the
 * user while the dialog is open, and the dialog's procedure answers by logging the message and,
 * where it wants to close, calling End. DoModal then returns the end code, and the test compares
 * the log with the expected order. Scripts are used up in the order they were queued, so they have
 * to be pushed before the DoModal calls they belong to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Window.h"
#include "platform/DialogControls.h"
#include "platform/ModalDialog.h"
#include "platform/TabPageDialog.h"
#include "platform/frame/MessageBox.h"
#include "tests/platform/DialogTestSupport.h"
#include "tests/support/TestSupport.h"

using dialog_test::Child;

namespace {

constexpr uint16_t kPlainTemplate = 30001;
constexpr uint16_t kHostTemplate = 30002;
constexpr uint16_t kPageTemplate = 30003;

// Templates of the tests: a dialog with OK, Cancel and a button that asks a question; a
// host with a tab control; a page with a check box.
void AddTestTemplates() {
  // The order of the controls matters to the keyboard test. From button 2, Tab goes on to check
  // box 1014 and the left arrow goes back to button 1, so moving or inserting a control here
  // changes the end codes expected there.
  AddDialogTemplate(dialog_test::Template(
      kPlainTemplate, dialog_test::DialogUi(Child(R"(<object class="GtkButton" id="1">
          <property name="has-default">True</property></object>)") +
                                            Child(R"(<object class="GtkButton" id="2"/>)") +
                                            Child(R"(<object class="GtkCheckButton" id="1014"/>)") +
                                            Child(R"(<object class="GtkButton" id="1011"/>)"))));
  AddDialogTemplate(dialog_test::Template(
      kHostTemplate, dialog_test::DialogUi(Child(R"(<object class="GtkButton" id="1"/>)") +
                                           Child(R"(<object class="GtkNotebook" id="1010"/>)"))));
  AddDialogTemplate(
      dialog_test::Template(kPageTemplate, dialog_test::PageUi(Child(R"(<object class="GtkCheckButton" id="1014"/>)"))));
}

// Records the messages its procedure receives; OK and Cancel end it, 1011 asks a question.
class RecordingDialog : public CModalDialog {
 public:
  explicit RecordingDialog(std::string name) : name_(std::move(name)) {}
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) override {
    // Logged before the message is handled, so the command that ends the dialog is in the log too.
    log.push_back(name_ + ":" + std::to_string(message));
    if (message == host::WM_COMMAND) {
      // The control id is the low word of wParam; the high word carries the notification code and
      // must be cut off before comparing.
      uint32_t id = host::LowWord(wParam);
      if (id == 1011) {
        // The question runs inside this call, while the dialog is still handling its own command.
        // The result is therefore ready on the next line.
        box.Show(dialog, kMessageBoxTemplate, nullptr, "q", "c");
        answers.push_back(box.result);
      } else if (id == 1 || id == 2) {
        // The id becomes the return value of DoModal: 1 for OK, 2 for Cancel.
        dialog->End(id);
      }
    }
    return 0;
  }
  std::vector<std::string> log;
  std::vector<int32_t> answers;
  MyMessageBox box;

 private:
  std::string name_;
};

// Builds the same "name:number" text as RecordingDialog::DlgProc, so the two formats have to
// change together.
std::string Msg(const char* name, uint32_t message) { return std::string(name) + ":" + std::to_string(message); }

class DialogFramework : public ::testing::Test {
 protected:
  void SetUp() override {
    // A script left in the queue would be played on the first dialog of this test, shifting the
    // later scripts by one.
    dialog_test::ClearDialogRecords(hostEnv.backend);
    AddTestTemplates();
  }
  // Declared before the window, so the host exists when the window is made and is still there when
  // the window is destroyed.
  testing_support::HeadlessHost hostEnv;
  host::Window window{"main", [](host::Window*, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; }};
};

}  // namespace

TEST_F(DialogFramework, EachModalDialogIsServedByItsOwnObject) {
  RecordingDialog about("about"), settings("settings");
  hostEnv.backend.dialogScripts.push_back([](host::Dialog& d) { d.UserClick(1); });
  // Closing the window takes the same path as Cancel: the procedure gets a WM_COMMAND with id 2
  // and ends the dialog with it.
  hostEnv.backend.dialogScripts.push_back([](host::Dialog& d) { d.UserClose(); });
  EXPECT_EQ(about.DoModal(&window, kPlainTemplate), 1);
  EXPECT_EQ(settings.DoModal(&window, kPlainTemplate), 2);
  // A whole run gives four messages: initialise, paint, the one command, destroy. The name in
  // front shows that none of them went to the other object.
  const std::vector<std::string> aboutLog = {Msg("about", host::WM_INITDIALOG), Msg("about", host::WM_PAINT),
                                             Msg("about", host::WM_COMMAND), Msg("about", host::WM_DESTROY)};
  EXPECT_EQ(about.log, aboutLog);
  ASSERT_EQ(settings.log.size(), 4u);
  EXPECT_EQ(settings.log[2], Msg("settings", host::WM_COMMAND));
  ASSERT_EQ(hostEnv.backend.dialogs.size(), 2u);
  EXPECT_EQ(hostEnv.backend.dialogs[0].endCode, 1);
  EXPECT_EQ(hostEnv.backend.dialogs[1].endCode, 2);
}

TEST_F(DialogFramework, ABoxOverAModalDialogLeavesTheDialogLinked) {
  RecordingDialog dialog("d");
  // The single answer for the question box. The box hands it back as MYMB_NO in its result.
  hostEnv.backend.boxAnswers = {host::IDNO};
  hostEnv.backend.dialogScripts.push_back([](host::Dialog& d) {
    d.UserClick(1011);  // the box opens over the dialog and is answered no
    d.UserKey(host::VK_RETURN, true);
  });
  EXPECT_EQ(dialog.DoModal(&window, kPlainTemplate), 1);
  EXPECT_EQ(dialog.answers, std::vector<int32_t>{MYMB_NO});
  // Every message of the dialog, before and after the box, reached the dialog's object.
  ASSERT_EQ(dialog.log.size(), 5u);
  // The five entries are initialise, paint, the command of 1011, the command of Return and
  // destroy. Index 3 is thus the first command after the box closed, the one that would be lost if
  // the box had broken the dialog's link.
  EXPECT_EQ(dialog.log[3], Msg("d", host::WM_COMMAND));
  ASSERT_EQ(hostEnv.backend.boxes.size(), 1u);
  EXPECT_EQ(hostEnv.backend.boxes[0].owner, &window);  // the main window under the dialog
}

TEST_F(DialogFramework, NoLinkNoDialog) {
  RecordingDialog dialog("d");
  // A destroyed parent cannot carry the link: nothing is shown.
  host::Window gone("gone", [](host::Window*, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  gone.Destroy();
  // The result is 0 here, while a template that does not exist gives -1.
  EXPECT_EQ(dialog.DoModal(&gone, kPlainTemplate), 0);
  EXPECT_TRUE(dialog.log.empty());
  EXPECT_TRUE(hostEnv.backend.dialogs.empty());
  // A dialog whose link goes away destroys itself at its next message.
  hostEnv.backend.dialogScripts.push_back([this](host::Dialog& d) {
    // The link between the window and the dialog object is this property on the owner. The script
    // runs after initialise and paint were delivered, so those two are in the log, but the click
    // finds no object to go to.
    host::RemoveProperty(&window, "MyDlgStr");
    d.UserClick(1);
  });
  // The dialog goes without End having been called, so the result is 0 and neither the command nor
  // WM_DESTROY reaches the object.
  EXPECT_EQ(dialog.DoModal(&window, kPlainTemplate), 0);
  const std::vector<std::string> beforeTheLinkWent = {Msg("d", host::WM_INITDIALOG), Msg("d", host::WM_PAINT)};
  EXPECT_EQ(dialog.log, beforeTheLinkWent);
}

TEST_F(DialogFramework, ADialogThatNeverEndsIsAbandoned) {
  class Stubborn : public CModalDialog {
    intptr_t DlgProc(host::Dialog*, uint32_t, uintptr_t, intptr_t) override { return 0; }
  } stubborn;
  // No script is queued and the procedure never calls End. The headless backend gives up instead
  // of waiting for ever, and marks its record as abandoned.
  EXPECT_EQ(stubborn.DoModal(&window, kPlainTemplate), -1);
  ASSERT_EQ(hostEnv.backend.dialogs.size(), 1u);
  EXPECT_TRUE(hostEnv.backend.dialogs[0].abandoned);
  EXPECT_EQ(stubborn.DoModal(&window, 29999), -1);  // no such template
}

TEST_F(DialogFramework, TimersTickOnlyWhileSet) {
  class Ticking : public CModalDialog {
   public:
    intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) override {
      // Set while the dialog initialises, so the timer is already listed when the script looks at
      // it.
      if (message == host::WM_INITDIALOG) dialog->SetTimer(kPadTimerId, kPadTimerMs);
      // The increment stands last in the condition, so only ticks of this timer are counted. At
      // the second one the timer is removed.
      if (message == host::WM_TIMER && wParam == kPadTimerId && ++ticks == 2) dialog->KillTimer(kPadTimerId);
      if (message == host::WM_COMMAND) dialog->End(1);
      return 0;
    }
    int ticks = 0;
  } ticking;
  hostEnv.backend.dialogScripts.push_back([](host::Dialog& d) {
    EXPECT_EQ(d.Timers().at(kPadTimerId), kPadTimerMs);
    // Five ticks are tried and two arrive: the second kills the timer, and the remaining three
    // find none. Without the kill the count would be 5.
    for (int i = 0; i < 5; ++i) d.Tick(kPadTimerId);
    d.UserClick(1);
  });
  ticking.DoModal(&window, kPlainTemplate);
  EXPECT_EQ(ticking.ticks, 2);
}

namespace {

// The settings-dialog pattern: a host whose tab changes destroy the page and create the
// next one; each page object hears its own page's messages.
class RecordingPage : public CTabPageDialog {
 public:
  // Both pages write to the host's log by reference. One shared list is what makes the order
  // between the pages visible.
  RecordingPage(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  intptr_t DlgProc(host::Dialog* page, uint32_t message, uintptr_t, intptr_t) override {
    if (message == host::WM_INITDIALOG || message == host::WM_DESTROY)
      log_.push_back(name_ + (message == host::WM_INITDIALOG ? " init" : " destroy"));
    // The check box has to be read now, while the page's controls still exist. A settings page
    // that stores its values on leaving depends on the same order.
    if (message == host::WM_DESTROY) storedCheck = DlgIsChecked(page, 1014);
    return 0;
  }
  bool storedCheck = false;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class TabHost : public CModalDialog {
 public:
  TabHost() : first("first", log), second("second", log) {}
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    if (message == host::WM_INITDIALOG) {
      dialog->InsertItem(1010, -1, "a");
      dialog->InsertItem(1010, -1, "b");
      dialog->SetSelection(1010, 0);
      // Selecting a tab from code does not bring up its page, so the first page is shown by hand.
      // The expected logs hold just one "first init"; a notification from SetSelection would add a
      // second.
      ShowPage(dialog, 0);
    } else if (message == host::WM_NOTIFY) {
      auto* header = reinterpret_cast<const host::NotifyHeader*>(lParam);
      // The control already holds the new selection when the notification arrives, so asking it
      // gives the tab to show.
      if (header->idFrom == 1010 && header->code == host::TCN_SELCHANGE) ShowPage(dialog, dialog->GetSelection(1010));
      return 1;
    } else if (message == host::WM_COMMAND && host::LowWord(wParam) == 1) {
      // Called on first whichever tab is showing, and before End, so the page is taken down while
      // its host is still open.
      first.Destroy();
      dialog->End(1);
    }
    return 0;
  }
  void ShowPage(host::Dialog* dialog, int tab) {
    // The old page goes before the new one is made, so two pages never exist side by side. On the
    // first call there is no page yet and nothing is logged.
    first.Destroy();
    (tab == 0 ? first : second).CreateTabPage(dialog, kPageTemplate, 12, 35, 200, 100);
  }
  // Declared before the pages, which keep a reference to it, so it is built before them and
  // outlives them.
  std::vector<std::string> log;
  RecordingPage first, second;
};

}  // namespace

TEST_F(DialogFramework, TabPagesAreCreatedAndDestroyedOneAtATime) {
  TabHost host;
  hostEnv.backend.dialogScripts.push_back([](host::Dialog& d) {
    // A failed ASSERT only leaves the script, not the test. The click on OK would then be missing
    // and DoModal would not return 1.
    ASSERT_EQ(d.Children().size(), 1u);
    host::Dialog* page = d.Children()[0];
    EXPECT_EQ(page->Rect().left, 12);
    EXPECT_EQ(RectWidth(page->Rect()), 200);
    EXPECT_TRUE(page->IsShown());
    // Turns the check box on, which the page must still be able to read when it is destroyed by
    // the tab change.
    page->UserClick(1014);
    // The change is handled within this call: on return the first page is gone and the second is
    // the only child.
    d.UserSelectTab(1010, 1);
    ASSERT_EQ(d.Children().size(), 1u);
    EXPECT_EQ(CTabPageDialog::Page(), d.Children()[0]);
    d.UserClick(1);
  });
  EXPECT_EQ(host.DoModal(&window, kHostTemplate), 1);
  const std::vector<std::string> expected = {"first init", "first destroy", "second init", "second destroy"};
  EXPECT_EQ(host.log, expected);
  EXPECT_TRUE(host.first.storedCheck);  // the page left stored its control first
  EXPECT_EQ(CTabPageDialog::Page(), nullptr);
}

TEST_F(DialogFramework, ThePageOfAClosedHostGoesWithIt) {
  TabHost host;
  // End is called from outside the procedure, so the branch of TabHost that destroys the page on
  // OK does not run. The page must still get its WM_DESTROY and the shared page pointer must be
  // cleared.
  hostEnv.backend.dialogScripts.push_back([](host::Dialog& d) { d.End(2); });  // ends without destroying its page
  EXPECT_EQ(host.DoModal(&window, kHostTemplate), 2);
  const std::vector<std::string> expected = {"first init", "first destroy"};
  EXPECT_EQ(host.log, expected);
  EXPECT_EQ(CTabPageDialog::Page(), nullptr);
}

TEST_F(DialogFramework, TheDialogKeyboard) {
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, bool>> keys;
    intptr_t endCode;
  } cases[] = {
      {"Return presses the focused button", {{host::VK_RETURN, true}}, 2},
      {"Return on a non-button presses the default", {{host::VK_TAB, true}, {host::VK_RETURN, true}}, 1},
      {"Esc cancels", {{host::VK_ESCAPE, true}}, 2},
      {"Space presses on release", {{host::VK_SPACE, true}, {host::VK_SPACE, false}}, 2},
      {"an arrow moves the focus", {{host::VK_LEFT, true}, {host::VK_RETURN, true}}, 1},
  };
  for (const Case& c : cases) {
    RecordingDialog dialog("d");
    hostEnv.backend.dialogScripts.push_back([&c](host::Dialog& d) {
      // Starting on Cancel tells the two outcomes apart: 2 means the focused button was pressed, 1
      // means the default button or the neighbour reached by an arrow.
      d.SetFocus(2);
      for (const auto& key : c.keys) {
        d.UserKey(key.first, key.second);
        // Space acts when it comes up, Return when it goes down. After the press alone the dialog
        // must still be open.
        if (key.first == host::VK_SPACE && key.second) {
          EXPECT_FALSE(d.Ended()) << c.name;
        }
      }
    });
    EXPECT_EQ(dialog.DoModal(&window, kPlainTemplate), c.endCode) << c.name;
  }
}

TEST(DialogSyntheticKeys, ReleaseGoesWhereThePressWentAndLeavesNoKeyDown) {
  testing_support::HeadlessHost hostEnv;
  AddTestTemplates();
  const host::DialogProc proc;  // a dialog with no procedure of its own
  host::Dialog* dialog = host::CreateDialog(LoadDialogTemplate(kPlainTemplate), host::DialogOwner(), proc);
  ASSERT_NE(dialog, nullptr);
  dialog->SetFocus(1011);
  // Return is not sent, since it presses a button as soon as it goes down, while Space waits for
  // its release.
  for (const PadKeyPair& pair : kPadKeyPairs)
    if (pair.vk != host::VK_RETURN) host::SendSyntheticKey(dialog, pair.vk, true);
  for (const PadKeyPair& pair : kPadKeyPairs) {
    if (pair.vk != host::VK_RETURN) {
      EXPECT_TRUE(host::IsSyntheticKeyDown(pair.vk)) << pair.vk;
    }
  }
  // Takes no dialog: the keys that are down and where they were pressed are remembered outside it.
  ReleaseSyntheticKeys();
  for (const PadKeyPair& pair : kPadKeyPairs) EXPECT_FALSE(host::IsSyntheticKeyDown(pair.vk)) << pair.vk;
  host::DestroyDialog(dialog);
  // A release after its dialog has gone reaches nothing and leaves nothing down.
  host::Dialog* other = host::CreateDialog(LoadDialogTemplate(kPlainTemplate), host::DialogOwner(), proc);
  host::SendSyntheticKey(other, host::VK_SPACE, true);
  // Space is still down when its dialog goes. The release that follows must not touch the
  // destroyed dialog, yet must clear the key.
  host::DestroyDialog(other);
  ReleaseSyntheticKeys();
  EXPECT_FALSE(host::IsSyntheticKeyDown(host::VK_SPACE));
}

TEST(DialogSyntheticKeys, PadEdgesBecomeKeysInPairOrder) {
  testing_support::HeadlessHost hostEnv;
  AddTestTemplates();
  host::Dialog* dialog = host::CreateDialog(LoadDialogTemplate(kPlainTemplate), host::DialogOwner(), nullptr);
  ASSERT_NE(dialog, nullptr);
  // The cases run one after another on the same dialog, so each starts with the keys the one
  // before left down. Up, pressed in the first, is still down after the second and is released in
  // the third.
  struct Case {
    std::vector<uint16_t> pressed, released;
    std::vector<uint32_t> down;  // keys down afterwards
    size_t pairs;
  } cases[] = {
      {{57, 200}, {}, {host::VK_SPACE, host::VK_UP}, kPadKeyCount},
      {{}, {57}, {host::VK_UP}, kPadKeyCount},
      {{208}, {200, 208}, {host::VK_DOWN}, kPadKeyCount},  // a press wins over a release
      {{28, 57}, {208}, {host::VK_RETURN, host::VK_DOWN}, 1},  // the About box maps Return only
  };
  for (const Case& c : cases) {
    auto has = [](const std::vector<uint16_t>& codes, uint16_t code) {
      return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    // In the last case only the first pair, Return, is looked at. The press of 57 is ignored, and
    // so is the release of 208, which is why Down stays down.
    SendPadKeys(
        dialog, [&](uint16_t code) { return has(c.pressed, code); }, [&](uint16_t code) { return has(c.released, code); },
        c.pairs);
    std::vector<uint32_t> down;
    // Collected in pair order, so the expected lists must follow that order as well: Return, then
    // Space, then the arrows.
    for (const PadKeyPair& pair : kPadKeyPairs)
      if (host::IsSyntheticKeyDown(pair.vk)) down.push_back(pair.vk);
    EXPECT_EQ(down, c.down);
  }
  // The key states do not belong to the dialog and would otherwise stay down for the next test.
  ReleaseSyntheticKeys();
  host::DestroyDialog(dialog);
}

// The arrows walk a radio group and select as they go; a focused radio button that was
// disabled meanwhile has no group to walk, and the arrows move the focus instead.
TEST(DialogRadioKeys, ArrowsWalkTheGroupOrMoveOnFromADisabledButton) {
  testing_support::HeadlessHost hostEnv;
  // Radio buttons 1029 to 1031 form one group, led by 1029. 1040 stands alone, and the button
  // gives the focus somewhere to move to.
  const std::string ui = dialog_test::DialogUi(
      Child(R"(<object class="GtkRadioButton" id="1029"/>)") +
      Child(R"(<object class="GtkRadioButton" id="1030"><property name="group">1029</property></object>)") +
      Child(R"(<object class="GtkRadioButton" id="1031"><property name="group">1029</property></object>)") +
      Child(R"(<object class="GtkRadioButton" id="1040"/>)") + Child(R"(<object class="GtkButton" id="1"/>)"));
  host::Dialog* dialog = host::CreateDialog(dialog_test::Template(121, ui), host::DialogOwner(), nullptr);
  ASSERT_NE(dialog, nullptr);
  dialog->SetFocus(1031);
  dialog->UserKey(host::VK_DOWN, true);  // round to the first of the group
  EXPECT_EQ(dialog->Focus(), 1029u);
  EXPECT_EQ(dialog->GetCheck(1029), host::BST_CHECKED);
  // Going up from the first wraps to the last, and selecting 1031 clears 1029.
  dialog->UserKey(host::VK_UP, true);
  EXPECT_EQ(dialog->Focus(), 1031u);
  EXPECT_EQ(dialog->GetCheck(1031), host::BST_CHECKED);
  EXPECT_EQ(dialog->GetCheck(1029), host::BST_UNCHECKED);

  dialog->SetFocus(1040);
  // Disabled after it took the focus, so the key arrives at a button that can no longer be chosen.
  dialog->EnableItem(1040, false);
  dialog->UserKey(host::VK_DOWN, true);
  EXPECT_NE(dialog->Focus(), 1040u);
  EXPECT_EQ(dialog->GetCheck(1040), host::BST_UNCHECKED);
  host::DestroyDialog(dialog);
}

// A backend that cannot build the dialog's window (a template the toolkit refuses).
struct UnbuildableDialogs : host::HeadlessBackend {
  // Fails at once: no script is played and no message is sent, and DoModal has to pass the -1 on.
  intptr_t RunModalDialog(host::Dialog&) override { return -1; }
};

// A dialog whose window was never made was never initialised: its procedure gets no
// WM_DESTROY either, so nothing reads controls that were never filled.
TEST_F(DialogFramework, ADialogThatCannotBeShownIsNeverDestroyedToItsProcedure) {
  UnbuildableDialogs unbuildable;
  host::SetBackend(&unbuildable);
  RecordingDialog dialog("d");
  const intptr_t code = dialog.DoModal(&window, kPlainTemplate);
  // The failing backend is a local of this test, so the fixture's one is put back before it goes
  // out of scope. The result was kept so that the checks can wait until then.
  host::SetBackend(&hostEnv.backend);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(dialog.log, std::vector<std::string>{});
}
