/*
 * Checks the input wrapper from raw state to the answers a game asks for. Tests write keys, mouse
 * and pad states directly, call Poll, and read what changed: pressed and released compare a poll
 * with the one before, held is the current state alone. The raw mouse and keyboard state is one
 * object shared by the whole process, so it is reset around each use. Pads come either from SDL's
 * virtual driver or from injected headless controllers, and pure conversions such as axis scaling
 * and rumble strength are checked by tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "host/Pads.h"
#include "host/RawInput.h"
#include "platform/DirectInput.h"
#include "tests/platform/InputTestPad.h"

namespace {

// Mouse and keyboard as the desktop feeds them, and the device wrapper reading them.
struct Desktop {
  Desktop() {
    // Cleared before Init, so that nothing left by an earlier test counts as input.
    host::GetRawInput().Reset();
    devices.Init(nullptr);
  }
  ~Desktop() { host::GetRawInput().Reset(); }
  host::RawInput& raw = host::GetRawInput();
  CDirectInput devices;
};

}  // namespace

TEST(DirectInput, NothingAnswersBeforeInit) {
  host::GetRawInput().Reset();
  CDirectInput devices;
  // A key is really down, so the negative answers below come from the missing Init and not from an
  // idle keyboard.
  host::GetRawInput().keys[28] = 0x80;
  EXPECT_EQ(devices.Poll(nullptr), POLL_NO_DIRECTINPUT);
  EXPECT_FALSE(devices.KeyHeld(28));
  EXPECT_FALSE(devices.MouseButtonHeld(kMouseButtonLeft));
  EXPECT_EQ(devices.GetWheelDelta(), 0);
  EXPECT_FALSE(devices.EnumerateJoysticks());
  // This test has no Desktop to clean up after it, so the shared state is cleared by hand.
  host::GetRawInput().Reset();
}

TEST(DirectInput, KeyEdgesAcrossPolls) {
  Desktop d;
  // The high bit marks a key as down.
  d.raw.keys[57] = 0x80;
  ASSERT_EQ(d.devices.Poll(nullptr), POLL_OK);
  EXPECT_TRUE(d.devices.KeyPressed(57));
  EXPECT_TRUE(d.devices.KeyHeld(57));
  // Nothing changed since the last poll: the key is still held, but the edge is over.
  d.devices.Poll(nullptr);
  EXPECT_FALSE(d.devices.KeyPressed(57));
  EXPECT_TRUE(d.devices.KeyHeld(57));
  d.raw.keys[57] = 0;
  d.devices.Poll(nullptr);
  EXPECT_TRUE(d.devices.KeyReleased(57));
  EXPECT_FALSE(d.devices.KeyHeld(57));
  EXPECT_FALSE(d.devices.KeyPressed(300));  // no such scan code
}

TEST(DirectInput, ResetHidesTheEdgeOfAKeyThatWentDownInTheSameFrame) {
  Desktop d;
  d.devices.Poll(nullptr);
  // The reset comes before the key goes down, and still the next poll reports it as held without
  // an edge. A key pressed while one screen gives way to another therefore does not trigger in the
  // new one.
  d.devices.ResetDevices();
  d.raw.keys[28] = 0x80;
  d.raw.mouseButtons[0] = 0x80;
  d.devices.Poll(nullptr);
  EXPECT_FALSE(d.devices.KeyPressed(28));
  EXPECT_TRUE(d.devices.KeyHeld(28));
  EXPECT_FALSE(d.devices.MouseButtonPressed(kMouseButtonLeft));
  EXPECT_TRUE(d.devices.MouseButtonHeld(kMouseButtonLeft));
}

TEST(DirectInput, ATapBetweenTwoPollsIsStillOneFrameDown) {
  Desktop d;
  d.devices.Poll(nullptr);
  d.raw.mouseButtons[0] = 0x80;  // touchpad tap: press and release in one go
  // Both writes come before the poll, so the raw state has to remember the press when it is
  // overwritten. With plain bytes the tap would be lost.
  d.raw.mouseButtons[0] = 0;
  d.raw.keys[28] = 0x80;
  d.raw.keys[28] = 0;
  d.devices.Poll(nullptr);
  EXPECT_TRUE(d.devices.MouseButtonPressed(kMouseButtonLeft));
  EXPECT_TRUE(d.devices.KeyPressed(28));
  // The remembered press lasts for one poll only; this one reports the release.
  d.devices.Poll(nullptr);
  EXPECT_TRUE(d.devices.MouseButtonReleased(kMouseButtonLeft));
  EXPECT_TRUE(d.devices.KeyReleased(28));
}

TEST(DirectInput, MouseButtonCodesBeyondTheFourButtonsNameNothing) {
  Desktop d;
  d.raw.mouseButtons[0] = 0x80;
  d.raw.mouseButtons[1] = 0x80;
  d.raw.mouseButtons[3] = 0x80;
  d.devices.Poll(nullptr);
  // Codes start at 12 for the first button, so 13 is index 1 and 15 is index 3.
  EXPECT_TRUE(d.devices.MouseButtonPressed(12));
  EXPECT_TRUE(d.devices.MouseButtonHeld(13));
  EXPECT_TRUE(d.devices.MouseButtonHeld(15));
  // 11 and 16 lie just outside the range on either side; the larger codes must not reach past the
  // button array.
  for (uint32_t code : {11u, 16u, 17u, 43u, 1000u}) {
    EXPECT_FALSE(d.devices.MouseButtonHeld(code)) << code;
    EXPECT_FALSE(d.devices.MouseButtonPressed(code)) << code;
  }
}

TEST(DirectInput, WheelIsTheMovementSinceTheLastPoll) {
  Desktop d;
  d.raw.wheel += 120;
  d.raw.wheel += 120;
  d.devices.Poll(nullptr);
  EXPECT_EQ(d.devices.GetWheelDelta(), 240);
  // Movement is reported once: a poll without new movement gives 0, not 240 again.
  d.devices.Poll(nullptr);
  EXPECT_EQ(d.devices.GetWheelDelta(), 0);
  d.raw.wheel -= 120;
  d.devices.Poll(nullptr);
  EXPECT_EQ(d.devices.GetWheelDelta(), -120);
}

TEST(DirectInput, MouseRectanglesAreHalfOpen) {
  Desktop d;
  // The left edge belongs to the rectangle and the right edge does not: x = 799 is inside, 800 is
  // outside.
  struct Row {
    int32_t x, y;
    bool inside;
  } rows[] = {{0, 0, true}, {799, 0, true}, {800, 0, false}, {-1, 0, false}, {400, -1, false}};
  for (const Row& row : rows) {
    d.raw.mouseX = row.x;
    d.raw.mouseY = row.y;
    d.devices.Poll(nullptr);
    // From the origin 0,0 the far corner and the size are the same numbers, so both forms must
    // give the same answer.
    EXPECT_EQ(d.devices.MouseInRect(0, 0, 800, 1), row.inside) << row.x << "," << row.y;
    EXPECT_EQ(d.devices.MouseInRectWH(0, 0, 800, 1), row.inside) << row.x << "," << row.y;
  }
}

TEST(DirectInput, AxisEdgesCountFrom51) {
  // The threshold lies between 50 and 51: going from 50 to 51 is a press, from 51 to 50 a release.
  // The negative direction mirrors this, and an axis at -60 gives no edge when the positive
  // direction is asked about.
  struct Row {
    int32_t current, previous;
    bool positive, pressed, released;
  } rows[] = {
      {60, 0, true, true, false},   {60, 60, true, false, false}, {40, 60, true, false, true},
      {51, 50, true, true, false},  {50, 51, true, false, true},  {-60, 0, false, true, false},
      {-60, 0, true, false, false}, {0, -51, false, false, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CDirectInput::AxisPressed(r.current, r.previous, r.positive), r.pressed) << r.current << " " << r.previous;
    EXPECT_EQ(CDirectInput::AxisReleased(r.current, r.previous, r.positive), r.released) << r.current << " " << r.previous;
  }
}

TEST(DirectInput, AxisScalingCutsTheDeadZone) {
  // The dead zone counts in ten-thousandths of the travel, and what lies beyond it is stretched to
  // 100. With 3000, 0.4 gives (0.4 - 0.3) / 0.7 = 0.142, so 14; with 5000, 0.6 would be 20 but
  // reads 19, as fractions are cut toward zero. A dead zone of 10000 or more leaves no travel, and
  // the result is 0 even at full deflection.
  struct Row {
    int32_t raw;
    uint32_t deadZone;
    int32_t value;
  } rows[] = {
      {32767, 5000, 100},  {-32768, 5000, -100}, {AxisFraction(0.4), 5000, 0}, {AxisFraction(0.6), 5000, 19},
      {AxisFraction(0.4), 3000, 14}, {AxisFraction(-0.8), 3000, -71}, {AxisFraction(0.29), 3000, 0},
      {16384, 0, 50},               {32767, 10000, 0},  {32767, 20000, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(ScaleJoystickAxis(r.raw, r.deadZone), r.value) << r.raw << " " << r.deadZone;
}

TEST(DirectInput, RumbleStrengthIsClampedBeforeConversion) {
  // 10000 is full strength and 5000 gives 32767, half of 65535 with the fraction cut. The limits
  // have to apply to the double, because converting a value out of range to an integer is
  // undefined in C++. NaN needs its own care, as it fails ordinary comparisons; it counts as 0.
  struct Row {
    double magnitude;
    uint16_t motor;
  } rows[] = {{25000.0, 65535}, {10000.0, 65535}, {5000.0, 32767}, {0.0, 0}, {-5.0, 0},
              {1e12, 65535},    {-1e12, 0},       {std::numeric_limits<double>::quiet_NaN(), 0},
              {std::numeric_limits<double>::infinity(), 65535}};
  for (const Row& r : rows) EXPECT_EQ(RumbleMotorStrength(r.magnitude), r.motor) << r.magnitude;
}

TEST(DirectInput, ProductGuidKeepsTheUsbIdsInTheStoredForm) {
  const ProductGuid guid = ProductGuidFromUsbIds(0x054C, 0x0268);
  // The vendor id is the low word and the product id the high word.
  EXPECT_EQ(guid.Data1, 0x0268054Cu);
  EXPECT_EQ(guid.Data2, 0);
  EXPECT_EQ(guid.Data3, 0);
  // Compared as eight bytes, because the leading zeros would end a string comparison at once.
  EXPECT_EQ(std::memcmp(guid.Data4, "\0\0PIDVID", 8), 0);
}

// ---- Joysticks through SDL's virtual driver ----

namespace {

struct PadDesk : Desktop {
  PadDesk() {
    VirtualPad::InitSubsystem();
    // Counted before any virtual pad exists, so a PadDesk has to be declared ahead of the pads of
    // its test.
    base = SDL_NumJoysticks();
  }
  // Our pads come after any the machine has.
  uint32_t Index(int n) const { return static_cast<uint32_t>(base + n); }
  int base = 0;
};

}  // namespace

TEST(DirectInputPad, ButtonsGiveEdgesAndHeldStates) {
  PadDesk d;
  VirtualPad pad;
  ASSERT_TRUE(d.devices.EnumerateJoysticks());
  ASSERT_TRUE(d.devices.CreateJoystick(nullptr, d.Index(0), false));
  // CreateJoystick takes an index from 0, while the chosen joystick counts from 1 and keeps 0 for
  // none.
  EXPECT_EQ(d.devices.GetChosenJoystick(), d.Index(0) + 1);
  pad.SetButton(0, true);
  pad.SetButton(31, true);
  d.devices.Poll(nullptr);  // first frame of a fresh device: no edges
  EXPECT_FALSE(d.devices.PadPressed(PAD_BUTTON_1));
  EXPECT_TRUE(d.devices.PadHeld(PAD_BUTTON_1));
  // Both changes fall between two polls, so a single poll reports the release of one button and
  // the press of another.
  pad.SetButton(0, false);
  pad.SetButton(2, true);
  ASSERT_EQ(d.devices.Poll(nullptr), POLL_OK);
  EXPECT_TRUE(d.devices.PadReleased(PAD_BUTTON_1));
  EXPECT_TRUE(d.devices.PadPressed(PAD_BUTTON_1 + 2));
  EXPECT_TRUE(d.devices.PadHeld(PAD_BUTTON_32));
  EXPECT_FALSE(d.devices.PadHeld(255));  // unassigned
  EXPECT_FALSE(d.devices.PadHeld(47));
}

TEST(DirectInputPad, StickDirectionsThroughTheDeadZone) {
  PadDesk d;
  VirtualPad pad;
  d.devices.EnumerateJoysticks();
  ASSERT_TRUE(d.devices.CreateJoystick(nullptr, d.Index(0), false));
  d.devices.Poll(nullptr);
  // Opened with a 50 % dead zone: 80 % of the travel is 60 on the -100..100 scale.
  pad.SetAxis(0, AxisFraction(0.8));
  d.devices.Poll(nullptr);
  // (0.8 - 0.5) / 0.5 is 60, cut to 59 by the whole-number steps. That is still beyond the 51 at
  // which a direction counts as pressed.
  EXPECT_EQ(d.devices.GetJoystickState().x, 59);
  EXPECT_TRUE(d.devices.PadPressed(PAD_RIGHT));
  EXPECT_TRUE(d.devices.PadHeld(PAD_RIGHT));
  EXPECT_FALSE(d.devices.PadHeld(PAD_LEFT));
  d.devices.Poll(nullptr);
  EXPECT_FALSE(d.devices.PadPressed(PAD_RIGHT));  // staying there gives no edge
  // Set in percent here, but GetDeadZone returns hundredths of a percent, so 30 reads back as
  // 3000.
  EXPECT_TRUE(d.devices.SetDeadZone(30));
  pad.SetAxis(0, AxisFraction(0.4));  // 14 after a 30 % dead zone
  pad.SetAxis(1, AxisFraction(-0.9));
  d.devices.Poll(nullptr);
  EXPECT_EQ(d.devices.GetJoystickState().x, 14);
  // 14 is below the threshold of 51, so the direction is released although the stick is not
  // centred.
  EXPECT_TRUE(d.devices.PadReleased(PAD_RIGHT));
  // Negative values on axis 1 mean up: (0.9 - 0.3) / 0.7 gives about -85.
  EXPECT_TRUE(d.devices.PadPressed(PAD_UP));
  EXPECT_TRUE(d.devices.PadHeld(PAD_UP));
  EXPECT_FALSE(d.devices.PadHeld(PAD_DOWN));
  pad.SetAxis(1, AxisFraction(0.25));  // inside the dead zone: centred
  d.devices.Poll(nullptr);
  EXPECT_EQ(d.devices.GetJoystickState().y, 0);
  EXPECT_TRUE(d.devices.PadReleased(PAD_UP));
}

TEST(DirectInputPad, StoredIdentityChoosesTheFirstOfTwoIdenticalPads) {
  PadDesk d;
  VirtualPad first;
  VirtualPad second;
  VirtualPad other(VirtualPad::Options{0x045E, 0x028E, "Other Pad", false});
  ASSERT_TRUE(d.devices.EnumerateJoysticks());
  ASSERT_EQ(d.devices.GetJoystickCount(), d.Index(3));
  EXPECT_EQ(d.devices.GetForceFeedbackCount(), static_cast<uint32_t>(d.base) + 2);  // "Other" cannot shake
  const ProductGuid product = ProductGuidFromUsbIds(0x054C, 0x0268);
  // Part of the name is enough. With two pads of the same ids and name, the first in the list is
  // taken.
  ASSERT_TRUE(d.devices.CreateJoystickByGuid(nullptr, product, "Virtual", false));
  EXPECT_EQ(d.devices.GetChosenJoystick(), d.Index(0) + 1);
  ASSERT_TRUE(d.devices.CreateJoystickByGuid(nullptr, ProductGuidFromUsbIds(0x045E, 0x028E), "", false));
  EXPECT_EQ(d.devices.GetChosenJoystick(), d.Index(2) + 1);  // an empty name matches any
  // The ids fit but the name does not, so nothing is found. The pad chosen before stays chosen, as
  // the check of the current joystick below shows.
  EXPECT_FALSE(d.devices.CreateJoystickByGuid(nullptr, product, "Virtual Pad 2", false));

  ProductGuid got;
  char name[263];
  // Filled with other characters, so the comparison only succeeds if the name is written with its
  // terminating zero.
  std::memset(name, 'x', sizeof name);
  ASSERT_TRUE(d.devices.GetCurrentJoystick(&got, name));
  EXPECT_TRUE(got == ProductGuidFromUsbIds(0x045E, 0x028E));
  EXPECT_STREQ(name, "Other Pad");
  EXPECT_FALSE(d.devices.GetJoystickEntry(d.Index(3), &got, name));
}

TEST(DirectInputPad, StoredNameWithoutTerminatorIsReadOnlyToItsField) {
  PadDesk d;
  VirtualPad pad;
  d.devices.EnumerateJoysticks();
  // A damaged settings field: 263 bytes, no zero. Only its first 262 bytes are compared.
  auto field = std::make_unique<char[]>(263);
  std::memset(field.get(), 'V', 263);
  // The limit of 262 is what stops the comparison here, since the field has no zero to stop at.
  EXPECT_FALSE(d.devices.CreateJoystickByGuid(nullptr, ProductGuidFromUsbIds(0x054C, 0x0268), field.get(), false,
                                              262));
  // Copies the eleven letters only; the zero follows separately. The bytes behind it are still 'V'
  // and must not be compared.
  std::memcpy(field.get(), "Virtual Pad", 11);
  field[11] = '\0';
  EXPECT_TRUE(d.devices.CreateJoystickByGuid(nullptr, ProductGuidFromUsbIds(0x054C, 0x0268), field.get(), false,
                                             262));
}

TEST(DirectInputPad, IndexPastTheListLeavesNoJoystickChosen) {
  PadDesk d;
  VirtualPad pad;
  d.devices.EnumerateJoysticks();
  ASSERT_TRUE(d.devices.CreateJoystick(nullptr, d.Index(0), false));
  // Only one pad was added, so this index is one past the end. The failure also drops the joystick
  // that was open, unlike a failed search by ids and name.
  EXPECT_FALSE(d.devices.CreateJoystick(nullptr, d.Index(1), false));
  EXPECT_EQ(d.devices.GetChosenJoystick(), 0);
  EXPECT_FALSE(d.devices.HasJoystick());
  EXPECT_FALSE(d.devices.GetCurrentJoystick(nullptr, nullptr));
}

TEST(DirectInputPad, RumbleReachesTheMotorsClamped) {
  PadDesk d;
  VirtualPad pad;
  d.devices.EnumerateJoysticks();
  ASSERT_TRUE(d.devices.CreateJoystick(nullptr, d.Index(0), false));
  EXPECT_FALSE(d.devices.CreateRumbleEffect(2));  // only the kind the game asks for
  ASSERT_TRUE(d.devices.CreateRumbleEffect(1));
  struct Row {
    double magnitude;
    uint16_t motor;
  } rows[] = {{25000.0, 65535}, {5000.0, 32767}, {-5.0, 0}, {1e12, 65535}, {std::nan(""), 0}};
  for (const Row& r : rows) {
    // A strength out of range is no error: the call succeeds with the limited value, and both
    // motors get the same.
    EXPECT_TRUE(d.devices.StartRumble(r.magnitude));
    EXPECT_EQ(pad.lowMotor, r.motor) << r.magnitude;
    EXPECT_EQ(pad.highMotor, r.motor) << r.magnitude;
  }
  d.devices.StartRumble(3000.0);
  EXPECT_TRUE(d.devices.StopRumble());
  EXPECT_EQ(pad.lowMotor, 0);
  // Stopping silences the motors but keeps the last strength, so a restart needs no value: it
  // returns to 3000.
  EXPECT_TRUE(d.devices.RestartRumble());
  EXPECT_EQ(pad.lowMotor, RumbleMotorStrength(3000.0));
}

TEST(DirectInputPad, NoRumbleWithoutMotors) {
  PadDesk d;
  VirtualPad pad(VirtualPad::Options{0x045E, 0x028E, "Still Pad", false});
  d.devices.EnumerateJoysticks();
  ASSERT_TRUE(d.devices.CreateJoystick(nullptr, d.Index(0), false));
  // With no effect created, the later calls report failure too instead of pretending to shake the
  // pad.
  EXPECT_FALSE(d.devices.CreateRumbleEffect(1));
  EXPECT_FALSE(d.devices.StartRumble(5000.0));
  EXPECT_FALSE(d.devices.StopRumble());
  EXPECT_FALSE(d.devices.RestartRumble());
}

TEST(DirectInputPad, RecreatedJoystickKeepsItsRumbleAndDeadZone) {
  PadDesk d;
  VirtualPad pad;
  d.devices.EnumerateJoysticks();
  ASSERT_TRUE(d.devices.CreateJoystick(nullptr, d.Index(0), false));
  d.devices.SetDeadZone(30);
  ASSERT_TRUE(d.devices.CreateRumbleEffect(1));
  // The device is opened anew, which would start it with the 50 % dead zone and no effect; both
  // settings have to be carried over.
  d.devices.ReacquireJoystick(nullptr);
  ASSERT_TRUE(d.devices.HasJoystick());
  EXPECT_EQ(d.devices.GetDeadZone(), 3000u);
  ASSERT_TRUE(d.devices.HasRumbleEffect());
  // The effect must work on the new device, not merely be remembered, so the motor is checked.
  d.devices.StartRumble(5000.0);
  EXPECT_EQ(pad.lowMotor, 32767);
  // The same after a full re-initialisation.
  d.devices.Reinit(nullptr);
  EXPECT_TRUE(d.devices.HasJoystick());
  EXPECT_TRUE(d.devices.HasRumbleEffect());
  EXPECT_EQ(d.devices.GetDeadZone(), 3000u);
}

TEST(DirectInputPad, UnpluggedPadFailsThePollAndIsFoundAgainWhenBack) {
  PadDesk d;
  // Held by pointer so that the pad can be unplugged in the middle of the test.
  auto pad = std::make_unique<VirtualPad>();
  d.devices.EnumerateJoysticks();
  ASSERT_TRUE(d.devices.CreateJoystick(nullptr, d.Index(0), false));
  ASSERT_EQ(d.devices.Poll(nullptr), POLL_OK);
  pad.reset();  // unplugged
  EXPECT_EQ(d.devices.Poll(nullptr), POLL_PAD_FAILED);
  // Plugged in again before the frame makes it anew: found by product and name.
  pad = std::make_unique<VirtualPad>();
  d.devices.ReacquireJoystick(nullptr);
  EXPECT_TRUE(d.devices.HasJoystick());
  // This is also the first frame of the new device, which gives no edges; button 4 is pressed
  // after it.
  EXPECT_EQ(d.devices.Poll(nullptr), POLL_OK);
  pad->SetButton(4, true);
  d.devices.Poll(nullptr);
  EXPECT_TRUE(d.devices.PadPressed(PAD_BUTTON_1 + 4));
  // Gone for good: the re-creation fails and the pad is dropped.
  pad.reset();
  EXPECT_EQ(d.devices.Poll(nullptr), POLL_PAD_FAILED);
  d.devices.ReacquireJoystick(nullptr);
  EXPECT_FALSE(d.devices.HasJoystick());
  // Without a joystick the poll covers mouse and keyboard alone, so a missing pad is no longer a
  // failure.
  EXPECT_EQ(d.devices.Poll(nullptr), POLL_OK);
}

TEST(DirectInputPad, ReleaseKeepsTheListAndTheChoice) {
  PadDesk d;
  VirtualPad pad;
  d.devices.EnumerateJoysticks();
  ASSERT_TRUE(d.devices.CreateJoystick(nullptr, d.Index(0), false));
  // Closes the device but forgets neither the list nor the choice. Reinit relies on both to open
  // the same pad again.
  d.devices.Release();
  EXPECT_FALSE(d.devices.HasJoystick());
  EXPECT_EQ(d.devices.GetJoystickCount(), d.Index(1));
  EXPECT_EQ(d.devices.GetChosenJoystick(), d.Index(0) + 1);
  d.devices.Reinit(nullptr);
  EXPECT_TRUE(d.devices.HasJoystick());
}

// The controllers a headless run injects go the same way as the desktop's.
TEST(DirectInputHeadlessPad, InjectedControllerIsListedReadShakenAndUnplugged) {
  // The order of these three matters: they are destroyed in reverse, so the wrapper closes its pad
  // while the injected pads are still installed and alive.
  host::HeadlessPads pads;
  host::ScopedPads installed(pads);
  Desktop d;
  EXPECT_FALSE(d.devices.EnumerateJoysticks()) << "none attached yet";
  const auto pad = pads.Attach(0x054C, 0x0268, "Injected Pad", true);
  pads.Attach(0x045E, 0x028E, "Quiet Pad", false);
  ASSERT_TRUE(d.devices.EnumerateJoysticks());
  // Absolute counts, without the offset for the machine's own pads: only injected ones are listed
  // here.
  EXPECT_EQ(d.devices.GetJoystickCount(), 2u);
  EXPECT_EQ(d.devices.GetForceFeedbackCount(), 1u);
  ASSERT_TRUE(d.devices.CreateJoystickByGuid(nullptr, ProductGuidFromUsbIds(0x054C, 0x0268), "Injected", false));
  // Takes up the fresh device's first frame, so the changes below show as edges.
  d.devices.Poll(nullptr);
  pad->buttons[4] = true;
  // With the 50 % dead zone this is about -80, well beyond the threshold for left.
  pad->axes[0] = AxisFraction(-0.9);
  ASSERT_EQ(d.devices.Poll(nullptr), POLL_OK);
  EXPECT_TRUE(d.devices.PadPressed(PAD_BUTTON_1 + 4));
  EXPECT_TRUE(d.devices.PadPressed(PAD_LEFT));
  ASSERT_TRUE(d.devices.CreateRumbleEffect(1));
  EXPECT_TRUE(d.devices.StartRumble(5000));
  EXPECT_EQ(pad->lowMotor, 32767);  // half of 10000, as half of 65535
  EXPECT_EQ(pad->highMotor, 32767);
  // Detached while the wrapper still has it open; the next poll is where the loss is noticed.
  pads.Detach(pad);
  EXPECT_EQ(d.devices.Poll(nullptr), POLL_PAD_FAILED);
}
