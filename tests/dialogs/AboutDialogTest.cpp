/*
 * Drives the about box with scripted user actions and checks what it shows, opens and returns. The
 * tests that open it queue a lambda in backend.dialogScripts first, because the box runs and
 * closes within the Send or DoModal call. The lambda copies what it sees into locals, which are
 * checked afterwards along with the backend's record of dialogs and opened addresses.
 */
#include <string>

#include "dialogs/AboutDialog.h"
#include "host/Text.h"
#include "platform/DialogControls.h"
#include "program/EntryPoint.h"
#include "resources/About.h"
#include "resources/DialogResources.h"
#include "tests/dialogs/SettingsFixture.h"
#include "tests/platform/InputTestPad.h"

namespace {

using AboutBox = dialogs_test::SettingsFixture;

TEST_F(AboutBox, OpensFromTheMenuWithTheScriptsVersionAndThePicture) {
  std::string version, programLine;
  int32_t pictureWidth = 0, pictureHeight = 0;
  backend.dialogScripts.push_back([&](host::Dialog& d) {
    d.GetItemText(1106, version);
    d.GetItemText(1105, programLine);
    pictureWidth = d.Item(1004)->pixelWidth;
    pictureHeight = d.Item(1004)->pixelHeight;
    d.UserClick(1004);  // the page opens; the box stays
    EXPECT_FALSE(d.Ended());
    d.UserKey(host::VK_RETURN, true);
  });
  started.window->Send(host::WM_COMMAND, CMD_ABOUT);
  ASSERT_EQ(backend.dialogs.size(), 1u);
  EXPECT_EQ(backend.dialogs[0].templateId, 115);
  EXPECT_EQ(host::SjisToUtf8(backend.dialogs[0].caption), "バージョン情報");
  EXPECT_EQ(backend.dialogs[0].endCode, 1);
  EXPECT_EQ(version, "test");  // string 0 of the start script
  EXPECT_EQ(programLine, "Prog. Skrc2.9.8   ver 1.21");
  EXPECT_EQ(pictureWidth, 200);
  EXPECT_EQ(pictureHeight, 40);
  // Comparing the whole list also proves that the single click opened the address just once.
  EXPECT_EQ(backend.shownUris, std::vector<std::string>{resources::kTitleWebAddress});
}

TEST_F(AboutBox, TheAddressItShowsIsTheOneItOpens) {
  const std::string ui(resources::FindDialogResource(kAboutTemplate));
  // The enclosing > and < make the address match an element's entire text, not a part of a longer
  // one.
  EXPECT_NE(ui.find(std::string(">") + resources::kTitleWebAddress + "<"), std::string::npos);
}

TEST_F(AboutBox, AScriptWithoutStringsShowsNoVersion) {
  CAboutDialog about;
  // Starts out non-empty, so the final check shows that the dialog really delivered an empty text.
  std::string shown = "unchanged";
  backend.dialogScripts.push_back([&](host::Dialog& d) {
    d.GetItemText(1106, shown);
    d.UserClick(1);
  });
  about.DoModal(started.window, kAboutTemplate, nullptr, "");
  EXPECT_EQ(shown, "");
}

class AboutBoxWithPad : public dialogs_test::SettingsFixture {
 protected:
  // Creates the virtual pad ahead of the test body, where CreateJoystick needs a pad to open.
  void BeforeStart() override {
    VirtualPad::InitSubsystem();
    pad = std::make_unique<VirtualPad>();
  }
  std::unique_ptr<VirtualPad> pad;
};

TEST_F(AboutBoxWithPad, ThePadsReturnClosesItAndIsLetGoAndItsOtherButtonsDoNothing) {
  ASSERT_TRUE(game.InputDevices->CreateJoystick(started.window, 0, false));
  bool openAfterSpace = false;
  // Taken from the settings, so the test follows the assigned button: a code of 50 would give
  // button 2.
  const uint32_t spaceButton = game.Settings.pad.padCodes[1] - 48;
  backend.dialogScripts.push_back([&](host::Dialog& d) {
    d.Tick(kPadTimerId);  // the first look sees no edges
    // The box looks at the pad on its timer, so the press and the release each need a tick of
    // their own to be noticed.
    pad->SetButton(static_cast<int>(spaceButton), true);
    d.Tick(kPadTimerId);
    pad->SetButton(static_cast<int>(spaceButton), false);
    d.Tick(kPadTimerId);  // a Space pressed and let go would press OK
    // Noted while the script still runs, since the later Return press closes the box and would
    // hide an early end.
    openAfterSpace = !d.Ended();
    pad->SetButton(0, true);  // Return
    d.Tick(kPadTimerId);
  });
  started.window->Send(host::WM_COMMAND, CMD_ABOUT);
  // Released only after the box has gone, so no tick of the box can see it.
  pad->SetButton(0, false);
  EXPECT_TRUE(openAfterSpace);
  ASSERT_EQ(backend.dialogs.size(), 1u);
  EXPECT_EQ(backend.dialogs[0].endCode, 1);
  // The box went on the press; its release never came, so the box let the key go.
  EXPECT_FALSE(host::IsSyntheticKeyDown(host::VK_RETURN));
}

}  // namespace
