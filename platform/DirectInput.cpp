/*
 * Turns the raw state of the mouse and keyboard into held, pressed and released queries, and
 * answers the same for the chosen pad. Each poll moves the current state to the previous one and
 * reads a new one; an edge is the difference between the two, so it lasts until the next poll of
 * that device. Init must succeed before Poll reads anything, and the button, key and pad queries
 * answer false for a device that has not been made.
 */
#include "platform/DirectInput.h"

#include <cstring>

#include "host/Pads.h"
#include "host/RawInput.h"

// Defined here because host::Pad is only declared in the header and the unique_ptr member needs
// the full type.
CDirectInput::CDirectInput() = default;

CDirectInput::~CDirectInput() { Release(); }

bool CDirectInput::Init(host::Window* window) {
  Release();
  // Set before the devices are made, since both creators refuse without it.
  initialised_ = true;
  if (!CreateMouse(window) || !CreateKeyboard(window)) {
    Release();
    return false;
  }
  return true;
}

bool CDirectInput::CreateMouse(host::Window*) {
  if (!initialised_) return false;
  mouse_ = true;
  return true;
}

bool CDirectInput::CreateKeyboard(host::Window*) {
  if (!initialised_) return false;
  keyboard_ = true;
  return true;
}

void CDirectInput::Release() {
  mouse_ = false;
  keyboard_ = false;
  // Before the close, because stopping the shake needs the open pad. The chosen index, its dead
  // zone and the rumble type stay, so Reinit can open the same pad again.
  DropRumble();
  CloseJoystick();
  initialised_ = false;
}

bool CDirectInput::ReleaseJoystick() {
  DropRumble();
  CloseJoystick();
  return true;
}

bool CDirectInput::Reinit(host::Window* window) {
  const bool ok = Init(window);
  // Init has closed the pad. If Init failed, this attempt fails as well and clears the choice.
  RecreateChosenJoystick(window);
  return ok;
}

PollResult CDirectInput::Poll(host::Window* window) {
  if (!initialised_) return POLL_NO_DIRECTINPUT;
  if (!PollMouse(window) && mouse_) return POLL_MOUSE_FAILED;
  if (!PollKeyboard(window) && keyboard_) return POLL_KEYBOARD_FAILED;
  if (PollJoystick(window)) return POLL_OK;
  // Having no pad is no error; only an open pad that could not be read is.
  return joystick_ ? POLL_PAD_FAILED : POLL_OK;
}

bool CDirectInput::PollMouse(host::Window*) {
  if (!mouse_) return false;
  prevMouseState_ = mouseState_;
  host::RawInput& raw = host::GetRawInput();
  raw.mouseButtons.Read(mouseState_.buttons);
  mouseState_.wheel = raw.TakeWheel();
  // With both states equal no button shows an edge: one already down at a reset is held but not
  // pressed.
  if (mouseReset_) {
    prevMouseState_ = mouseState_;
    mouseReset_ = false;
  }
  // Always the main frame's coordinates, whichever window polls.
  prevCursor_ = cursor_;
  cursor_ = POINT{raw.mouseX, raw.mouseY};
  return true;
}

bool CDirectInput::PollKeyboard(host::Window*) {
  if (!keyboard_) return false;
  std::memcpy(prevKeys_, keys_, sizeof keys_);
  host::GetRawInput().keys.Read(keys_);
  if (keyboardReset_) {
    std::memcpy(prevKeys_, keys_, sizeof keys_);
    keyboardReset_ = false;
  }
  return true;
}

void CDirectInput::ResetDevices() {
  // Only flags are set; each device clears its own once it has been read, and held queries are
  // unaffected.
  mouseReset_ = true;
  keyboardReset_ = true;
  joystickReset_ = true;
}

namespace {

bool MouseIndex(uint32_t code, uint32_t& index) {
  // Only the four buttons the state has; other codes name nothing.
  if (code < kMouseButtonLeft || code >= kMouseButtonLeft + kMouseButtonCount) return false;
  index = code - kMouseButtonLeft;
  return true;
}

bool Down(uint8_t byte) { return (byte & 0x80) != 0; }

}  // namespace

bool CDirectInput::MouseButtonHeld(uint32_t code) const {
  uint32_t i = 0;
  return mouse_ && MouseIndex(code, i) && Down(mouseState_.buttons[i]);
}

bool CDirectInput::MouseButtonPressed(uint32_t code) const {
  uint32_t i = 0;
  return mouse_ && MouseIndex(code, i) && Down(mouseState_.buttons[i]) && !Down(prevMouseState_.buttons[i]);
}

bool CDirectInput::MouseButtonReleased(uint32_t code) const {
  uint32_t i = 0;
  return mouse_ && MouseIndex(code, i) && !Down(mouseState_.buttons[i]) && Down(prevMouseState_.buttons[i]);
}

int32_t CDirectInput::GetWheelDelta() const { return mouse_ ? mouseState_.wheel : 0; }

bool CDirectInput::MouseInRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
  return mouse_ && cursor_.x >= x1 && cursor_.x < x2 && cursor_.y >= y1 && cursor_.y < y2;
}

bool CDirectInput::MouseInRectWH(int32_t x, int32_t y, int32_t w, int32_t h) const {
  return MouseInRect(x, y, x + w, y + h);
}

// Any non-zero byte counts as held, while the edges look at the top bit alone.
bool CDirectInput::KeyHeld(uint32_t scanCode) const { return keyboard_ && scanCode < 256 && keys_[scanCode] != 0; }

bool CDirectInput::KeyPressed(uint32_t scanCode) const {
  return keyboard_ && scanCode < 256 && Down(keys_[scanCode]) && !Down(prevKeys_[scanCode]);
}

bool CDirectInput::KeyReleased(uint32_t scanCode) const {
  return keyboard_ && scanCode < 256 && !Down(keys_[scanCode]) && Down(prevKeys_[scanCode]);
}

bool CDirectInput::AxisPressed(int32_t current, int32_t previous, bool positive) {
  // Negating turns a negative direction into a positive one, so one threshold serves both: up with
  // y going from -40 to -60 compares 40 and 60 against 51 and is a press.
  const int32_t now = positive ? current : -current;
  const int32_t before = positive ? previous : -previous;
  return now >= kAxisThreshold && before < kAxisThreshold;
}

bool CDirectInput::AxisReleased(int32_t current, int32_t previous, bool positive) {
  const int32_t now = positive ? current : -current;
  const int32_t before = positive ? previous : -previous;
  return before >= kAxisThreshold && now < kAxisThreshold;
}

bool CDirectInput::PadHeld(uint32_t padCode) const {
  if (!joystick_) return false;
  if (padCode >= PAD_BUTTON_1 && padCode <= PAD_BUTTON_32) return joy_.buttons[padCode - PAD_BUTTON_1] != 0;
  switch (padCode) {
    // The same limits as the edges: on whole numbers, beyond 50 is 51 or more.
    case PAD_UP: return joy_.y < -50;
    case PAD_DOWN: return joy_.y > 50;
    case PAD_LEFT: return joy_.x < -50;
    case PAD_RIGHT: return joy_.x > 50;
    default: return false;
  }
}

bool CDirectInput::PadEdge(uint32_t padCode, bool press) const {
  if (!joystick_) return false;
  if (padCode >= PAD_BUTTON_1 && padCode <= PAD_BUTTON_32) {
    const uint32_t i = padCode - PAD_BUTTON_1;
    const bool now = Down(joy_.buttons[i]);
    const bool before = Down(prevJoy_.buttons[i]);
    return press ? now && !before : !now && before;
  }
  bool (*edge)(int32_t, int32_t, bool) = press ? &AxisPressed : &AxisReleased;
  switch (padCode) {
    case PAD_UP: return edge(joy_.y, prevJoy_.y, false);
    case PAD_DOWN: return edge(joy_.y, prevJoy_.y, true);
    case PAD_LEFT: return edge(joy_.x, prevJoy_.x, false);
    case PAD_RIGHT: return edge(joy_.x, prevJoy_.x, true);
    default: return false;
  }
}

bool CDirectInput::PadPressed(uint32_t padCode) const { return PadEdge(padCode, true); }

bool CDirectInput::PadReleased(uint32_t padCode) const { return PadEdge(padCode, false); }
