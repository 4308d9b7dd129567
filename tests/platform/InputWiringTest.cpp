#include <gtest/gtest.h>

#include <cstring>

#include "game/Game.h"
#include "host/RawInput.h"
#include "host/Window.h"
#include "program/EntryPoint.h"
#include "tests/platform/InputTestPad.h"
#include "tests/support/StartScript.h"
#include "tests/support/TestSupport.h"

namespace {

// The main window and the game as the program makes them, driven frame by frame.
struct Fixture {
  Fixture() {
    host::GetRawInput().Reset();
    testing_support::WriteStartScript();
    window = CreateMainWindow(game);
  }
  ~Fixture() {
    if (window && window->IsAlive()) window->Destroy();
    game.Release();
    host::GetRawInput().Reset();
  }
  // What a frame does before its states run: poll, then update the input state.
  void Poll() {
    game.PreFrame(window);
    game.InputState.Update(true);
  }

  testing_support::HeadlessHost hostEnv;
  CGame game;
  host::Window* window = nullptr;
  host::RawInput& raw = host::GetRawInput();
};

}  // namespace

TEST(InputWiring, ActivationLeavesNoEdgeForAKeyAlreadyDown) {
  for (bool activate : {false, true}) {
    Fixture f;
    ASSERT_NE(f.window, nullptr);
    f.Poll();
    f.raw.keys[28] = 0x80;
    if (activate) f.window->Send(host::WM_ACTIVATEAPP, 1);
    f.Poll();
    EXPECT_EQ(f.game.InputState.PressedBy(28), activate ? INPUT_DEVICE_NONE : INPUT_DEVICE_KEYBOARD) << activate;
    EXPECT_EQ(f.game.InputState.HeldBy(28), INPUT_DEVICE_KEYBOARD) << activate;
    g_appActive = 0;
  }
}

TEST(InputWiring, MenuLoopShowsTheCursor) {
  Fixture f;
  for (int frame = 0; frame < 12; ++frame) {
    f.raw.mouseX = 400;
    f.raw.mouseY = 300;
    f.Poll();
  }
  ASSERT_FALSE(f.game.InputState.IsCursorShown());
  f.window->Send(host::WM_ENTERMENULOOP);
  EXPECT_TRUE(f.game.InputState.IsCursorShown());
  EXPECT_TRUE(f.window->IsCursorVisible());
}

TEST(InputWiring, StoredPadIsOpenedAtStartOrMarkedAbsent) {
  VirtualPad::InitSubsystem();
  VirtualPad pad;
  Fixture f;
  PadConfigRec& stored = f.game.Settings.pad;
  StorePad(stored, "Virtual", ProductGuidFromUsbIds(0x054C, 0x0268));
  f.game.OpenStoredJoystick(f.window);
  EXPECT_EQ(stored.inUse, 1);
  EXPECT_STREQ(stored.deviceName, "Virtual Pad");  // the full name written back
  EXPECT_TRUE(f.game.InputDevices->HasJoystick());
  EXPECT_EQ(f.game.InputDevices->GetDeadZone(), 3000u);
  EXPECT_TRUE(f.game.InputDevices->HasRumbleEffect());

  StorePad(stored, "Virtual", ProductGuidFromUsbIds(0x1234, 0x5678));  // no such product attached
  f.game.OpenStoredJoystick(f.window);
  EXPECT_EQ(stored.inUse, 0);
  EXPECT_STREQ(stored.deviceName, "NO_PAD");

  StorePad(stored, "Virtual", ProductGuidFromUsbIds(0x054C, 0x0268));
  stored.inUse = 0;  // the player turned the pad off
  f.game.OpenStoredJoystick(f.window);
  EXPECT_STREQ(stored.deviceName, "NO_PAD");
}

TEST(InputWiring, PadHotKeysBecomeMenuCommands) {
  VirtualPad::InitSubsystem();
  VirtualPad pad;
  struct Row {
    int slot;           // index into the pad assignment
    bool frameGoesOn;   // CheckPadHotkeys' answer
  } rows[] = {{7, true}, {3, false}, {4, false}, {8, false}, {6, false}};
  for (const Row& r : rows) {
    Fixture f;
    f.game.Settings.text.confirmClose = 0;
    StorePad(f.game.Settings.pad, "Virtual", ProductGuidFromUsbIds(0x054C, 0x0268));
    // Only this slot on button 11 (a System.dat left by another test may hold others).
    for (uint32_t& code : f.game.Settings.pad.padCodes) code = 255;
    f.game.Settings.pad.padCodes[r.slot] = PAD_BUTTON_1 + 10;
    f.game.OpenStoredJoystick(f.window);
    ASSERT_TRUE(f.game.InputDevices->HasJoystick());
    f.Poll();
    pad.SetButton(10, true);
    f.Poll();
    EXPECT_TRUE(f.game.CheckPadHotkeys(f.window)) << r.slot;  // a press does nothing
    pad.SetButton(10, false);
    f.Poll();
    EXPECT_EQ(f.game.CheckPadHotkeys(f.window), r.frameGoesOn) << r.slot;
    if (r.slot == 7) {
      EXPECT_EQ(f.game.GetScreenMode(), SCREEN_FULL);  // F4
    }
    if (r.slot == 6) {
      EXPECT_FALSE(f.window->IsAlive());  // Esc closes
    }
  }
}
