/*
 * Drives the joystick page of the settings dialog, tab 4, with virtual pads in place of hardware.
 * Each test hands Run a lambda, directly or through ChoosePad, that plays the user while the
 * dialog is open; most assertions follow once Run has returned. Pad input is put before the page
 * by sending its pad timer's tick by hand, so a test changes the pad first and ticks after.
 * ChoosePad with OK stores a pad, which is how a later Run in the same test opens with one in use.
 */
#include <memory>
#include <string>
#include <vector>

#include "host/Text.h"
#include "platform/DialogControls.h"
#include "tests/dialogs/SettingsFixture.h"
#include "tests/platform/InputTestPad.h"

namespace {

// These ids hold for this page alone: on tab 0, for one, 1012 is the list of faces and 1017 the
// message speed.
constexpr uint32_t kDeviceList = 1012;
constexpr uint32_t kDeadZone = 1017;
constexpr uint32_t kReturnLabel = 1024, kReturnList = 1040;
constexpr uint32_t kSaveLabel = 1046;

// Two pads attached before the game starts, so its device list holds them.
class JoystickPage : public dialogs_test::SettingsFixture {
 protected:
  void BeforeStart() override {
    VirtualPad::InitSubsystem();
    // The order of creation gives each pad its place in the list: entry 0 is "not used", Pad One
    // is entry 1 and Pad Two entry 2.
    first = std::make_unique<VirtualPad>(VirtualPad::Options{0x054C, 0x0268, "Pad One", true});
    second = std::make_unique<VirtualPad>(VirtualPad::Options{0x045E, 0x028E, "Pad Two", true});
  }
  CDirectInput& Devices() { return *game.InputDevices; }
  std::string CurrentPad() {
    ProductGuid product;
    char name[kJoystickNameSize] = {};
    return Devices().GetCurrentJoystick(&product, name) ? name : "";
  }
  // Picks a pad on the page and ends the dialog with the button given.
  void ChoosePad(int32_t index, uint32_t button) {
    // Button 1 is OK and stores the choice; button 2 is Cancel.
    Run(4, [=](host::Dialog& d) {
      PageOf(d).UserChoose(kDeviceList, index);
      d.UserClick(button);
    });
  }
  // Created in BeforeStart, after InitSubsystem, and held here so that the pads stay attached from
  // one Run to the next.
  std::unique_ptr<VirtualPad> first;
  std::unique_ptr<VirtualPad> second;
};

std::vector<std::string> Utf8Items(const host::Dialog& page, uint32_t id) {
  std::vector<std::string> out;
  for (const std::string& s : page.Item(id)->items) out.push_back(host::SjisToUtf8(s));
  return out;
}

TEST_F(JoystickPage, PadsAreListedByNameAndAChosenOneIsMadeWithItsDeadZoneAndRumble) {
  std::vector<std::string> pads, buttons;
  int32_t selectedAtOpen = -1;
  uint32_t deadZone = 0;
  bool rumble = false;
  int32_t stick = -1;
  Run(4, [&](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    pads = Utf8Items(page, kDeviceList);
    buttons = Utf8Items(page, kReturnList);
    selectedAtOpen = page.GetSelection(kDeviceList);
    page.UserChoose(kDeviceList, 2);
    // Read before OK is pressed: choosing the entry already makes the pad.
    rumble = Devices().HasRumbleEffect();
    // The slider's 60 is stored as 60 but handed to the device times 100, as 6000.
    page.UserSlide(kDeadZone, 60);
    deadZone = Devices().GetDeadZone();
    second->SetAxis(0, AxisFraction(0.8));
    page.Tick(kPadTimerId);
    stick = Devices().GetJoystickState().x;
    d.UserClick(1);
  });
  ASSERT_EQ(pads, (std::vector<std::string>{"使用しない", "Pad One", "Pad Two"}));
  ASSERT_EQ(buttons.size(), 17u);
  EXPECT_EQ(buttons[1], "BUTTON 1");
  EXPECT_EQ(buttons[16], "BUTTON 16");
  EXPECT_EQ(selectedAtOpen, 0);  // "NO_PAD"
  EXPECT_TRUE(rumble);
  EXPECT_EQ(deadZone, 6000u);
  // The expected value comes from the same scaling function, so this checks that the axis and the
  // new dead zone reach it, not the curve itself.
  EXPECT_EQ(stick, ScaleJoystickAxis(AxisFraction(0.8), 6000));
  EXPECT_EQ(CurrentPad(), "Pad Two");
  const PadConfigRec& pad = game.Settings.pad;
  EXPECT_EQ(pad.inUse, 1);
  EXPECT_EQ(host::FieldText(pad.deviceName), "Pad Two");
  EXPECT_EQ(pad.product, ProductGuidFromUsbIds(0x045E, 0x028E));
  EXPECT_EQ(pad.deadZone, 60u);
  // The rumble made with the pad reaches it.
  EXPECT_TRUE(Devices().StartRumble(10000));
  EXPECT_GT(second->rumbleCalls, 0);
  EXPECT_GT(second->lowMotor, 0);
}

TEST_F(JoystickPage, AButtonHeldWhileAnInputsFieldHasTheFocusIsAssignedToIt) {
  ChoosePad(1, 1);
  struct Case {
    const char* name;
    uint32_t label;
    std::vector<int> buttons;  // held, 0-based
    uint32_t returnCode;       // padCodes[0] afterwards
    uint32_t saveCode;         // padCodes[3]
    int32_t listShows;         // Return's list
  };
  // A code is 48 plus the 0-based button, and a list entry is the button plus 1 because entry 0
  // means no button. Button 2 gives code 50 and entry 3; of 3 and 5 the higher gives 53 and 6.
  // Button 20 gives 68, but the list ends at button 15, so nothing is selected. The last two rows
  // keep Return's stored 48, entry 1.
  const Case cases[] = {
      {"one button", kReturnLabel, {2}, 50, 255, 3},
      {"the higher of two", kReturnLabel, {3, 5}, 53, 255, 6},
      {"a button the list lacks", kReturnLabel, {20}, 68, 255, -1},
      {"Save learns nothing", kSaveLabel, {4}, 48, 255, 1},
      {"no field focused", 0, {4}, 48, 255, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t returnCode = 0, saveCode = 0;
    // Starts at -2 because -1 is a real answer here.
    int32_t shown = -2;
    Run(4, [&](host::Dialog& d) {
      host::Dialog& page = PageOf(d);
      if (c.label) page.UserFocus(c.label);
      for (int b : c.buttons) first->SetButton(b, true);
      page.Tick(kPadTimerId);
      // Let go and ticked again before reading, so the assignment must outlast the press and the
      // next case starts with no button down.
      for (int b : c.buttons) first->SetButton(b, false);
      page.Tick(kPadTimerId);
      returnCode = game.SettingsDialog.Copy().pad.padCodes[0];
      saveCode = game.SettingsDialog.Copy().pad.padCodes[3];
      shown = page.GetSelection(kReturnList);
      // Cancel drops the learned code, so each case starts from the same stored settings.
      d.UserClick(2);
    });
    EXPECT_EQ(returnCode, c.returnCode);
    EXPECT_EQ(saveCode, c.saveCode);
    EXPECT_EQ(shown, c.listShows);
  }
}

TEST_F(JoystickPage, WithoutAFocusedFieldThePadDrivesTheDialog) {
  ChoosePad(1, 1);
  // The lambda clicks nothing, so a result of 1 has to come from the pad's button.
  const intptr_t end = Run(4, [&](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    page.Tick(kPadTimerId);     // a dialog's first look sees no edges
    first->SetButton(0, true);  // assigned to Return
    page.Tick(kPadTimerId);
  });
  EXPECT_EQ(end, 1) << "the pad's Return pressed OK";
  EXPECT_FALSE(host::IsSyntheticKeyDown(host::VK_RETURN));
  first->SetButton(0, false);
}

TEST_F(JoystickPage, NotUsedReleasesThePadAtOnce) {
  ChoosePad(1, 1);
  bool heldDuring = true;
  Run(4, [&](host::Dialog& d) {
    PageOf(d).UserChoose(kDeviceList, 0);
    heldDuring = Devices().HasJoystick();
    d.UserClick(1);
  });
  EXPECT_FALSE(heldDuring);
  EXPECT_EQ(game.Settings.pad.inUse, 0);
  EXPECT_EQ(host::FieldText(game.Settings.pad.deviceName), "NO_PAD");
}

TEST_F(JoystickPage, APadUnpluggedWhileThePageIsOpenIsNotStoredAsInUse) {
  ChoosePad(1, 1);
  int32_t shown = -2;
  Run(4, [&](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    first->Detach();
    page.Tick(kPadTimerId);
    // Moving to entry 0 first makes the next line a new choice of the lost pad; that fails and the
    // list falls back to entry 0.
    page.UserChoose(kDeviceList, 0);
    page.UserChoose(kDeviceList, 1);  // the pad that went
    shown = page.GetSelection(kDeviceList);
    page.Tick(kPadTimerId);
    d.UserClick(1);
  });
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(Devices().HasJoystick());
  EXPECT_EQ(game.Settings.pad.inUse, 0);
  EXPECT_EQ(host::FieldText(game.Settings.pad.deviceName), "NO_PAD");
}

TEST_F(JoystickPage, CancelMakesTheStoredPadAgainOrReleasesThePad) {
  // Nothing stored: the pad chosen in the dialog goes with the cancel.
  ChoosePad(2, 2);
  EXPECT_FALSE(Devices().HasJoystick());
  EXPECT_EQ(game.Settings.pad.inUse, 0);
  // Pad One stored: choosing Pad Two and cancelling brings Pad One back.
  ChoosePad(1, 1);
  ASSERT_EQ(CurrentPad(), "Pad One");
  // Changed in the stored settings and not on the page: getting 4000 after the cancel shows that
  // the pad is made again from what is stored.
  game.Settings.pad.deadZone = 40;
  ChoosePad(2, 2);
  EXPECT_EQ(CurrentPad(), "Pad One");
  EXPECT_EQ(Devices().GetDeadZone(), 4000u);
  EXPECT_TRUE(Devices().HasRumbleEffect());
}

using NoPad = dialogs_test::SettingsFixture;

TEST_F(NoPad, TheListHoldsOnlyNotUsed) {
  std::vector<std::string> pads;
  Run(4, [&](host::Dialog& d) {
    pads = Utf8Items(PageOf(d), kDeviceList);
    d.UserClick(2);
  });
  EXPECT_EQ(pads, std::vector<std::string>{"使用しない"});
}

}  // namespace
