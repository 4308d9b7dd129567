/*
 * Drives the input frame by frame and checks what it reports: edges and held states per device,
 * the hit area under the pointer, the selected and decided items, and the hiding of an idle
 * cursor. Data goes from the host's raw input through the device poll into the input state's
 * update, so a test changes the raw state, runs a frame and then asks. HitTest gives -1 outside
 * the client area, 0 inside it over no area, and otherwise the area's id. The raw input is shared
 * by the process, so the fixture resets it at both ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Image.h"
#include "host/RawInput.h"
#include "host/Window.h"
#include "platform/DirectInput.h"
#include "platform/frame/AppFrame.h"
#include "platform/frame/InputState.h"
#include "tests/platform/InputTestPad.h"
#include "tests/support/TestSupport.h"

namespace {

// The game's input as one frame after another sees it: the desktop's mouse and keyboard
// (and a virtual pad when a test makes one), polled, then the input state updated.
struct Game {
  // The reset comes first so that a key left down by an earlier test is not seen here. Bind
  // receives the devices after their Init, and MoveTo then runs a first frame with nothing
  // pressed, which gives later presses a state to differ from.
  Game() {
    host::GetRawInput().Reset();
    devices.Init(nullptr);
    input.Bind(nullptr, &devices, RECT{0, 0, 800, 600}, pad);
    MoveTo(400, 300);
  }
  ~Game() { host::GetRawInput().Reset(); }
  // The poll has to come before the update, which works on the polled states. An edge lasts for
  // one such frame, so a test must ask about a press or release before it runs the next.
  void Frame(bool manageCursor = true) {
    devices.Poll(nullptr);
    input.Update(manageCursor);
  }
  void MoveTo(int32_t x, int32_t y) {
    raw.mouseX = x;
    raw.mouseY = y;
    Frame();
  }
  void Left(bool down) {
    // As in DirectInput, the high bit of the byte means down.
    raw.mouseButtons[0] = down ? 0x80 : 0;
    Frame();
  }
  void Key(uint8_t scan, bool down) {
    raw.keys[scan] = down ? 0x80 : 0;
    Frame();
  }
  // Keeps the order of the list, so that tests can check the sorting as well as the contents.
  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (const HitArea& area : input.GetHitAreas()) ids.push_back(area.id);
    return ids;
  }

  // A reference to the shared state, not a copy: what a test writes here is what the next poll
  // reads.
  host::RawInput& raw = host::GetRawInput();
  // Return, Space, Ctrl, Save, Load, Tab, Esc, F4, Dialog.
  uint32_t pad[kPadAssignmentSize] = {48, 49, 50, 51, 52, 53, 54, 55, 56};
  // Declared before the input state, which is bound to it, and therefore destroyed after it.
  CDirectInput devices;
  CInputState input;
};

}  // namespace

TEST(InputState, UnboundAnswersNothing) {
  CDirectInput devices;
  CInputState input;
  // A refused Bind leaves the object unbound. The ids then read -1, which differs from the 0 for
  // no item.
  EXPECT_FALSE(input.Bind(nullptr, nullptr, RECT{0, 0, 800, 600}, nullptr));
  input.ResetEdges();  // before binding: nothing to reset, and no harm
  EXPECT_FALSE(input.Update(true));
  EXPECT_EQ(input.GetSelectedId(), -1);
  EXPECT_EQ(input.GetHoverId(), -1);
  EXPECT_EQ(input.HitTest(), -1);
  EXPECT_EQ(input.PressedBy(INPUT_CODE_RETURN), INPUT_DEVICE_NONE);
  EXPECT_EQ(input.GetDecidedId(INPUT_DEVICE_MOUSE), -1);
  EXPECT_EQ(input.GetWheelDelta(), 0);
}

TEST(InputState, EdgesPerDeviceInAskingOrder) {
  Game g;
  g.Left(true);
  EXPECT_EQ(g.input.PressedBy(INPUT_CODE_RETURN), INPUT_DEVICE_MOUSE);
  EXPECT_EQ(g.input.HeldBy(INPUT_CODE_RETURN), INPUT_DEVICE_MOUSE);
  EXPECT_FALSE(g.input.IsPressed(INPUT_CODE_RETURN));  // keyboard and pad only
  g.Left(false);
  EXPECT_EQ(g.input.ReleasedBy(INPUT_CODE_RETURN), INPUT_DEVICE_MOUSE);

  g.Key(156, true);  // keypad Enter answers the decide code
  EXPECT_EQ(g.input.PressedBy(INPUT_CODE_RETURN), INPUT_DEVICE_KEYBOARD);
  EXPECT_TRUE(g.input.IsPressed(INPUT_CODE_RETURN));
  g.Key(156, false);
  EXPECT_EQ(g.input.ReleasedBy(INPUT_CODE_RETURN), INPUT_DEVICE_KEYBOARD);

  // Both are set directly and not through the helpers, which would run a frame after each. This
  // way the two presses fall into the same frame and the order of asking decides.
  g.raw.mouseButtons[1] = 0x80;
  g.raw.keys[57] = 0x80;
  g.Frame();
  EXPECT_EQ(g.input.PressedBy(INPUT_CODE_SPACE), INPUT_DEVICE_MOUSE);  // mouse first
  EXPECT_TRUE(g.input.KeyPressed(INPUT_CODE_SPACE));
  EXPECT_FALSE(g.input.MousePressed(INPUT_CODE_ESCAPE));  // the mouse answers 28 and 57 only

  // The low byte of this code picks an ordinary key. Holding that key shows that the code is not
  // cut down to a scan code when the keyboard is asked.
  g.raw.keys[INPUT_CODE_SAVE & 0xFF] = 0x80;
  g.Frame();
  EXPECT_FALSE(g.input.KeyHeld(INPUT_CODE_SAVE));  // pad-only code
}

TEST(InputState, ActivationResetLeavesHeldStatesOnly) {
  Game g;
  // Takes away the edges of the next update: the keys and the button go down in the very first
  // frame after it, yet only their held state is reported.
  g.input.ResetEdges();
  g.raw.keys[28] = 0x80;
  g.raw.mouseButtons[0] = 0x80;
  g.raw.keys[1] = 0x80;
  g.Frame();
  for (InputCode code : {INPUT_CODE_RETURN, INPUT_CODE_ESCAPE}) {
    EXPECT_EQ(g.input.PressedBy(code), INPUT_DEVICE_NONE) << code;
    EXPECT_EQ(g.input.ReleasedBy(code), INPUT_DEVICE_NONE) << code;
  }
  EXPECT_EQ(g.input.HeldBy(INPUT_CODE_RETURN), INPUT_DEVICE_MOUSE);
  EXPECT_EQ(g.input.HeldBy(INPUT_CODE_ESCAPE), INPUT_DEVICE_KEYBOARD);
}

TEST(InputState, ClientTestIsStrictOnAllFourSides) {
  Game g;
  // The client area is 800 by 600 and a point has to satisfy 0 < x < 800 and 0 < y < 600. So 1 and
  // 799 are inside, while 0 is outside, unlike with PtInRect, which includes the left and top
  // edges.
  struct Row {
    int32_t x, y, hit;
  } rows[] = {{0, 300, -1}, {1, 300, 0}, {799, 300, 0}, {800, 300, -1}, {400, 0, -1},
              {400, 1, 0},  {400, 599, 0}, {400, 600, -1}, {-5, -5, -1}};
  for (const Row& r : rows) {
    g.MoveTo(r.x, r.y);
    EXPECT_EQ(g.input.HitTest(), r.hit) << r.x << "," << r.y;
  }
}

TEST(InputState, ClickOnTheTopRowLeavesTheTurnToKeyboard) {
  Game g;
  // Row 0 is outside the strict client test, so the click does not count for the mouse. PressedBy
  // then goes on to the keyboard, whose Return went down in the same frame.
  g.MoveTo(400, 0);
  g.raw.keys[28] = 0x80;
  g.raw.mouseButtons[0] = 0x80;
  g.Frame();
  EXPECT_FALSE(g.input.MousePressed(INPUT_CODE_RETURN));
  EXPECT_EQ(g.input.PressedBy(INPUT_CODE_RETURN), INPUT_DEVICE_KEYBOARD);
}

TEST(InputState, RectangleAreasAreStrictAndTheLowestIdWins) {
  Game g;
  g.input.AddHitRect(7, 100, 100, 200, 200);
  // Position 150 plus size 100 puts the far edges at 250, so 249 hits and 250 does not. At (160,
  // 160) both areas match, and 3 wins over 7 although it was added later.
  g.input.AddHitRectWH(3, 150, 150, 100, 100);  // overlaps 7 from (150, 150)
  struct Row {
    int32_t x, y, hit;
  } rows[] = {{100, 150, 0}, {101, 150, 7}, {199, 120, 7}, {200, 120, 0}, {120, 100, 0},
              {120, 101, 7}, {120, 199, 7}, {120, 200, 0}, {160, 160, 3}, {249, 249, 3}, {250, 249, 0}};
  for (const Row& r : rows) {
    g.MoveTo(r.x, r.y);
    EXPECT_EQ(g.input.HitTest(), r.hit) << r.x << "," << r.y;
    EXPECT_EQ(g.input.GetHoverId(), r.hit) << r.x << "," << r.y;
  }
}

TEST(InputState, ImageAreasByPixelsOrByRectangle) {
  Game g;
  CMemImage image;
  image.Create(10, 10);
  image.rect = RECT{100, 100, 110, 110};
  uint32_t* pixels = image.GetBits();
  ASSERT_NE(pixels, nullptr);
  for (int i = 0; i < 100; ++i) pixels[i] = 0xFF00FF00;
  // Row 5 times width 10 plus column 5 is index 55, counted from the corner of the image's
  // rectangle. The colour is white and only the alpha is 0, so it is the alpha that makes the
  // point miss.
  pixels[5 * 10 + 5] = 0x00FFFFFF;  // a transparent hole at (105, 105)
  pixels[0] = 0xFF000000;           // the top-left pixel never hits: outside the strict test
  g.input.AddHitImage(5, &image, true);
  struct Row {
    int32_t x, y, hit;
  } rows[] = {{101, 101, 5}, {105, 105, 0}, {100, 105, 0}, {105, 100, 0}, {109, 109, 5}, {110, 105, 0}};
  for (const Row& r : rows) {
    g.MoveTo(r.x, r.y);
    EXPECT_EQ(g.input.HitTest(), r.hit) << r.x << "," << r.y;
  }
  // By rectangle: the hole hits, and the rectangle is the one at the time of adding.
  g.input.AddHitImage(5, &image, false);
  g.MoveTo(105, 105);
  EXPECT_EQ(g.input.HitTest(), 5);
  // Moving the image does not move the area added before: (106, 106) still hits, and (305, 305),
  // inside the new rectangle, does not.
  image.rect = RECT{300, 300, 310, 310};
  g.MoveTo(106, 106);
  EXPECT_EQ(g.input.HitTest(), 5);
  g.MoveTo(305, 305);
  EXPECT_EQ(g.input.HitTest(), 0);
}

TEST(InputState, AreasStayInAscendingIdOrder) {
  Game g;
  g.input.AddHitRect(3, 0, 0, 10, 10);
  g.input.AddHitRect(1, 0, 0, 10, 10);
  g.input.AddHitRect(2, 0, 0, 10, 10);
  EXPECT_EQ(g.Ids(), (std::vector<uint32_t>{1, 2, 3}));
  g.input.AddHitRect(2, 500, 500, 600, 600);  // replaced in place
  EXPECT_EQ(g.Ids(), (std::vector<uint32_t>{1, 2, 3}));
  // Index 1 is id 2, now with the new rectangle: adding a known id overwrites its entry and makes
  // no second one.
  EXPECT_EQ(g.input.GetHitAreas()[1].rect.left, 500);
  g.input.AddHitRect(10, 0, 0, 1, 1);
  // Goes between 3 and 10, so the place is found by id and not by the order of adding.
  g.input.AddHitRect(5, 0, 0, 1, 1);
  EXPECT_EQ(g.Ids(), (std::vector<uint32_t>{1, 2, 3, 5, 10}));
}

TEST(InputState, SavedSetsPushAndPop) {
  Game g;
  g.input.PopHitAreas();  // empty stack: the list stays
  g.input.AddHitRect(1, 0, 0, 100, 100);
  g.input.PopHitAreas();
  EXPECT_EQ(g.Ids(), (std::vector<uint32_t>{1}));
  // Saves the list and leaves an empty one. The pop below drops area 200, added in between, and
  // brings area 1 back.
  g.input.PushHitAreas();
  EXPECT_TRUE(g.input.GetHitAreas().empty());
  g.input.AddHitRect(200, 0, 0, 100, 100);
  g.input.PopHitAreas();
  EXPECT_EQ(g.Ids(), (std::vector<uint32_t>{1}));
  g.input.PushHitAreas();
  // With the saved set gone, the pop finds an empty stack and changes nothing, so the list stays
  // as empty as the push left it.
  g.input.ClearSavedHitAreas();
  g.input.PopHitAreas();
  EXPECT_TRUE(g.input.GetHitAreas().empty());
}

TEST(InputState, RemovingTheSelectedAreaClearsTheIds) {
  Game g;
  g.input.AddHitRect(4, 100, 100, 200, 200);
  g.MoveTo(150, 150);
  ASSERT_EQ(g.input.GetSelectedId(), 4);
  g.input.RemoveHitArea(9);  // absent: nothing
  EXPECT_EQ(g.input.GetSelectedId(), 4);
  // The ids are cleared by the removal itself. No frame runs before the checks, so a caller cannot
  // pick up the id of an area that is gone.
  g.input.RemoveHitArea(4);
  EXPECT_EQ(g.input.GetSelectedId(), 0);
  EXPECT_EQ(g.input.GetHoverId(), 0);
  EXPECT_EQ(g.input.GetCursorId(), 0);
  EXPECT_TRUE(g.input.GetHitAreas().empty());
}

TEST(InputState, MouseDecisions) {
  // A click decides an item only if press and release are on the same one: 150 and 160 are both
  // inside area 5. A release over a different item gives -1, and one over empty space gives 0.
  // Each row has its own game, so no press carries over.
  struct Row {
    const char* name;
    int32_t pressX, releaseX;
    int32_t decided;
  } rows[] = {
      {"same item", 150, 160, 5},
      {"another item", 150, 350, -1},
      {"empty space", 150, 600, 0},
      {"pressed on nothing", 600, 600, 0},
  };
  for (const Row& r : rows) {
    Game g;
    g.input.AddHitRect(5, 100, 100, 200, 200);
    g.input.AddHitRect(6, 300, 100, 400, 200);
    // The pointer arrives with the button up, so the item is already under it when the press
    // comes.
    g.MoveTo(r.pressX, 150);
    g.Left(true);
    g.MoveTo(r.releaseX, 150);
    g.Left(false);
    ASSERT_EQ(g.input.ReleasedBy(INPUT_CODE_RETURN), INPUT_DEVICE_MOUSE) << r.name;
    EXPECT_EQ(g.input.GetDecidedId(INPUT_DEVICE_MOUSE), r.decided) << r.name;
  }
}

TEST(InputState, DraggingOffThePressedItemDeselectsAndBackReselects) {
  Game g;
  g.input.AddHitRect(5, 100, 100, 200, 200);
  g.input.AddHitRect(6, 300, 100, 400, 200);
  g.MoveTo(150, 150);
  g.Left(true);
  g.MoveTo(350, 150);
  // While the button is down only the pressed item can be selected. Hover still follows the
  // pointer to 6, and moving back to x = 160 selects 5 again.
  EXPECT_EQ(g.input.GetSelectedId(), 0);
  EXPECT_EQ(g.input.GetHoverId(), 6);
  g.MoveTo(160, 150);
  EXPECT_EQ(g.input.GetSelectedId(), 5);
}

TEST(InputState, KeyboardDecisions) {
  Game g;
  g.input.AddHitRect(2, 100, 100, 200, 200);
  g.input.AddHitRect(3, 300, 100, 400, 200);
  // Selects without the mouse: the pointer rests at (400, 300), below both areas.
  g.input.SetCursorId(2);
  g.Key(28, true);
  g.Key(28, false);
  EXPECT_EQ(g.input.GetDecidedId(INPUT_DEVICE_KEYBOARD), 2);
  // Moving the cursor while Return is held deselects: nothing is decided.
  g.Key(28, true);
  EXPECT_TRUE(g.input.SetCursorId(3));
  EXPECT_EQ(g.input.GetSelectedId(), 0);
  g.Key(28, false);
  EXPECT_EQ(g.input.GetDecidedId(INPUT_DEVICE_KEYBOARD), 0);
  EXPECT_EQ(g.input.GetDecidedId(INPUT_DEVICE_NONE), -1);
  // The cursor is already on 3, so nothing moves and the answer is false. With Return up again the
  // item is selected all the same.
  EXPECT_FALSE(g.input.SetCursorId(3));
  EXPECT_EQ(g.input.GetSelectedId(), 3);
}

TEST(InputState, CursorHidesOnTheTenthIdleFrameOverTheGame) {
  testing_support::HeadlessHost hostEnv;
  host::Window window("input", [](host::Window*, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  Game g;
  // Cursor changes reach the window through this global pointer. It is cleared at the end of the
  // test, before the local window is destroyed.
  g_mainWnd = &window;
  // This frame moves the pointer and so starts the idle count at 0. The nine frames below still
  // show the cursor and the tenth hides it.
  g.MoveTo(300, 300);
  for (int frame = 1; frame <= 9; ++frame) {
    g.Frame();
    EXPECT_TRUE(g.input.IsCursorShown()) << frame;
  }
  g.Frame();
  EXPECT_FALSE(g.input.IsCursorShown());
  EXPECT_FALSE(window.IsCursorVisible());
  EXPECT_LT(g.input.GetShowCount(), 0);
  for (int frame = 0; frame < 5; ++frame) g.Frame();
  // Ten idle frames hid the cursor and five more passed, but the count stops at 11 instead of
  // reaching 15.
  EXPECT_EQ(g.input.GetIdleFrames(), 11u);  // stops counting
  EXPECT_FALSE(g.input.IsCursorShown());
  // One pixel of movement is enough to show the cursor again.
  g.MoveTo(301, 300);
  EXPECT_TRUE(g.input.IsCursorShown());
  EXPECT_TRUE(window.IsCursorVisible());
  // Outside the game the cursor never hides.
  g.MoveTo(900, 300);
  for (int frame = 0; frame < 20; ++frame) g.Frame();
  EXPECT_TRUE(g.input.IsCursorShown());
  // Dialog timers update without touching the cursor.
  g.MoveTo(300, 300);
  for (int frame = 0; frame < 20; ++frame) g.Frame(false);
  EXPECT_TRUE(g.input.IsCursorShown());
  g.input.ShowMouseCursor();
  EXPECT_GE(g.input.GetShowCount(), 0);
  g_mainWnd = nullptr;
}

// ---- The pad ----

TEST(InputState, WithoutAJoystickThePadAnswersNothing) {
  Game g;
  for (InputCode code : {INPUT_CODE_RETURN, INPUT_CODE_SPACE, INPUT_CODE_SAVE, INPUT_CODE_UP, INPUT_CODE_LCONTROL}) {
    EXPECT_FALSE(g.input.PadPressed(code)) << code;
    EXPECT_FALSE(g.input.PadReleased(code)) << code;
    EXPECT_FALSE(g.input.PadHeld(code)) << code;
  }
  EXPECT_EQ(g.input.GetPadActivityCount(), 0u);
}

TEST(InputState, PadCodesFollowTheAssignment) {
  VirtualPad::InitSubsystem();
  // The count before the virtual pad is added is that pad's index, also when real joysticks are
  // connected. The subsystem has to be up before counting, and the pad has to exist before the
  // devices are enumerated.
  const int base = SDL_NumJoysticks();
  VirtualPad pad;
  Game g;
  g.devices.EnumerateJoysticks();
  ASSERT_TRUE(g.devices.CreateJoystick(nullptr, static_cast<uint32_t>(base), false));
  // A first frame with all buttons up, so that the presses below are edges.
  g.Frame();
  // Button n matches the assignment entry 48 + n: Return holds 48 and so button 0, Dialog holds 56
  // and so button 8. Button 2 is left out because it is Ctrl, which gives no press.
  struct Row {
    InputCode code;
    int button;
  } rows[] = {{INPUT_CODE_RETURN, 0}, {INPUT_CODE_SPACE, 1}, {INPUT_CODE_SAVE, 3}, {INPUT_CODE_LOAD, 4},
              {INPUT_CODE_TAB, 5},    {INPUT_CODE_ESCAPE, 6}, {INPUT_CODE_F4, 7},   {INPUT_CODE_DIALOG, 8}};
  for (const Row& r : rows) {
    pad.SetButton(r.button, true);
    g.Frame();
    EXPECT_EQ(g.input.PressedBy(r.code), INPUT_DEVICE_PAD) << r.code;
    EXPECT_EQ(g.input.HeldBy(r.code), INPUT_DEVICE_PAD) << r.code;
    pad.SetButton(r.button, false);
    g.Frame();
    EXPECT_EQ(g.input.ReleasedBy(r.code), INPUT_DEVICE_PAD) << r.code;
  }
  EXPECT_GT(g.input.GetPadActivityCount(), 0u);
  // The arrows are the stick, whatever the assignment.
  pad.SetAxis(1, AxisFraction(1.0));
  g.Frame();
  // Axis 1 at its positive end means down.
  EXPECT_TRUE(g.input.PadPressed(INPUT_CODE_DOWN));
  EXPECT_TRUE(g.input.IsHeld(INPUT_CODE_DOWN));
  // An unassigned entry (255) matches nothing.
  g.pad[0] = 255;
  // The button was let go in the loop above, so with the old entry 48 this would be a new press of
  // Return. The changed array takes effect without another Bind.
  pad.SetButton(0, true);
  g.Frame();
  EXPECT_FALSE(g.input.PadPressed(INPUT_CODE_RETURN));
}

TEST(InputState, PadCtrlIsHeldButNeverPressed) {
  VirtualPad::InitSubsystem();
  const int base = SDL_NumJoysticks();
  VirtualPad pad;
  Game g;
  g.devices.EnumerateJoysticks();
  ASSERT_TRUE(g.devices.CreateJoystick(nullptr, static_cast<uint32_t>(base), false));
  g.Frame();
  EXPECT_FALSE(g.input.IsCtrlHeld());
  pad.SetButton(2, true);
  g.Frame();
  EXPECT_TRUE(g.input.IsCtrlHeld());
  // Asked in the very frame in which the button went down, where another code would report its
  // press.
  EXPECT_FALSE(g.input.PadPressed(INPUT_CODE_LCONTROL));
  EXPECT_EQ(g.input.PressedBy(INPUT_CODE_RCONTROL), INPUT_DEVICE_NONE);
  // No frame runs here; the one inside Key takes in both changes. The check that follows therefore
  // rests on the keyboard alone.
  pad.SetButton(2, false);
  g.Key(157, true);  // right Ctrl on the keyboard
  EXPECT_TRUE(g.input.IsCtrlHeld());
}
