#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/Geometry.h"
#include "records/ProductGuid.h"

namespace host {
class Pad;
class Window;
}  // namespace host

enum PollResult : uint32_t {
  POLL_OK = 0,
  POLL_NO_DIRECTINPUT = 1,
  POLL_MOUSE_FAILED = 2,
  POLL_KEYBOARD_FAILED = 3,
  POLL_PAD_FAILED = 4,
};

// Mouse buttons as codes: 12 left, 13 right, 14 middle, 15 fourth.
constexpr uint32_t kMouseButtonLeft = 12;
constexpr uint32_t kMouseButtonRight = 13;
constexpr uint32_t kMouseButtonCount = 4;

// Pad codes: 48..79 the 32 buttons, 80..83 the stick directions.
enum PadCode : uint32_t {
  PAD_BUTTON_1 = 48,
  PAD_BUTTON_32 = 79,
  PAD_UP = 80,
  PAD_DOWN = 81,
  PAD_LEFT = 82,
  PAD_RIGHT = 83,
};

constexpr uint32_t kJoystickButtonCount = 32;
// A product name as the device list holds it: at most this many bytes, then a zero.
constexpr size_t kJoystickNameSize = 260;
// Longest stored name the lookup by name reads (its field holds one more, the zero).
constexpr size_t kStoredJoystickNameMax = 262;
// Dead zone set when a joystick is opened, in hundredths of a percent of the travel.
constexpr uint32_t kDefaultDeadZone = 5000;
constexpr int32_t kAxisThreshold = 51;  // a stick direction counts from here on (range -100..100)

// The identity of a controller from its USB ids.
ProductGuid ProductGuidFromUsbIds(uint16_t vendor, uint16_t product);

// One attached controller at the last enumeration.
struct JoystickEntry {
  ProductGuid product{};
  std::string name;         // Shift-JIS, shorter than kJoystickNameSize
  int32_t instanceId = -1;  // the device while it stays attached
};

struct MouseState {
  int32_t wheel = 0;  // movement since the previous poll, 120 per notch
  uint8_t buttons[kMouseButtonCount] = {};
};

struct JoystickState {
  int32_t x = 0, y = 0, z = 0, rz = 0;  // -100..100 after the dead zone
  uint8_t buttons[kJoystickButtonCount] = {};
};

// A raw axis (-32768..32767) in the range -100..100, with the dead zone (hundredths
// of a percent) cut out of the middle and the rest of the travel spread over the range.
int32_t ScaleJoystickAxis(int32_t raw, uint32_t deadZone);
// A shake strength 0..10000 (anything else clamped, NaN = 0) as a motor strength 0..65535.
uint16_t RumbleMotorStrength(double magnitude);

// The system mouse and keyboard (as the desktop reports them, see host/RawInput.h), one
// joystick chosen from the attached controllers, and its rumble. Each device keeps its
// current and previous state so that edges can be asked for.
class CDirectInput {
 public:
  CDirectInput();
  ~CDirectInput();
  CDirectInput(const CDirectInput&) = delete;
  CDirectInput& operator=(const CDirectInput&) = delete;

  // ---- Objects and devices ----
  bool Init(host::Window* window);
  bool CreateMouse(host::Window* window);
  bool CreateKeyboard(host::Window* window);
  void Release();
  bool ReleaseJoystick();
  bool Reinit(host::Window* window);

  // ---- Polling ----
  PollResult Poll(host::Window* window);
  bool PollMouse(host::Window* window);
  bool PollKeyboard(host::Window* window);
  bool PollJoystick(host::Window* window);
  // The next successful poll of every device reports no edges.
  void ResetDevices();

  // ---- Queries ----
  bool MouseButtonHeld(uint32_t code) const;
  bool MouseButtonPressed(uint32_t code) const;
  bool MouseButtonReleased(uint32_t code) const;
  int32_t GetWheelDelta() const;
  // Half-open: [x1, x2) x [y1, y2).
  bool MouseInRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
  bool MouseInRectWH(int32_t x, int32_t y, int32_t w, int32_t h) const;
  POINT GetCursor() const { return cursor_; }
  bool HasMouse() const { return mouse_; }
  bool KeyHeld(uint32_t scanCode) const;
  bool KeyPressed(uint32_t scanCode) const;
  bool KeyReleased(uint32_t scanCode) const;
  bool PadHeld(uint32_t padCode) const;
  bool PadPressed(uint32_t padCode) const;
  bool PadReleased(uint32_t padCode) const;
  static bool AxisPressed(int32_t current, int32_t previous, bool positive);
  static bool AxisReleased(int32_t current, int32_t previous, bool positive);
  const JoystickState& GetJoystickState() const { return joy_; }

  // ---- Joysticks ----
  bool EnumerateJoysticks();
  bool CreateJoystick(host::Window* window, uint32_t index, bool foreground);
  // The first controller of the list with this product whose name begins with name
  // (read up to nameMax bytes; empty matches any).
  bool CreateJoystickByGuid(host::Window* window, const ProductGuid& product, const char* name, bool foreground,
                            size_t nameMax = kStoredJoystickNameMax);
  // name receives up to kJoystickNameSize bytes, zero included.
  bool GetCurrentJoystick(ProductGuid* product, char* name) const;
  bool GetJoystickEntry(uint32_t index, ProductGuid* product, char* name) const;
  uint32_t GetJoystickCount() const { return static_cast<uint32_t>(joysticks_.size()); }
  uint32_t GetForceFeedbackCount() const { return static_cast<uint32_t>(forceFeedback_.size()); }
  bool HasJoystick() const { return joystick_ != nullptr; }
  // 1-based index of the chosen controller in the list; 0 = none.
  uint8_t GetChosenJoystick() const { return chosen_; }
  void ReacquireJoystick(host::Window* window);
  bool SetDeadZone(uint32_t percent);
  uint32_t GetDeadZone() const { return deadZone_; }

  // ---- Rumble ----
  bool CreateRumbleEffect(uint8_t effectType);
  bool StartRumble(double magnitude);
  bool StopRumble();
  bool RestartRumble();
  bool HasRumbleEffect() const { return rumble_ != RUMBLE_NONE; }

 private:
  enum RumbleKind : uint8_t { RUMBLE_NONE, RUMBLE_HAPTIC, RUMBLE_MOTORS };

  bool PadEdge(uint32_t padCode, bool press) const;
  void CloseJoystick();
  void DropRumble();
  bool PlayRumble();
  void ReadJoystick(JoystickState& out) const;
  void RecreateChosenJoystick(host::Window* window);
  int FindDeviceIndex(const JoystickEntry& entry) const;

  host::Window* window_ = nullptr;
  // Stands in for the DirectInput object: the devices can be made.
  bool initialised_ = false;
  bool mouse_ = false;
  bool keyboard_ = false;
  std::unique_ptr<host::Pad> joystick_;
  RumbleKind rumble_ = RUMBLE_NONE;

  POINT prevCursor_{};
  POINT cursor_{};
  MouseState mouseState_{};
  MouseState prevMouseState_{};
  bool mouseReset_ = false;
  uint8_t keys_[256] = {};
  uint8_t prevKeys_[256] = {};
  bool keyboardReset_ = false;

  std::vector<JoystickEntry> joysticks_;
  std::vector<JoystickEntry> forceFeedback_;
  JoystickState joy_{};
  JoystickState prevJoy_{};
  uint8_t chosen_ = 0;
  bool joystickReset_ = false;
  uint32_t deadZone_ = kDefaultDeadZone;
  // Dead zone and rumble type to restore when the chosen joystick is made again.
  uint32_t chosenDeadZone_ = kDefaultDeadZone;
  uint8_t rumbleType_ = 0;

  // The shake as last set: strength 0..10000 and period in microseconds.
  int32_t rumbleMagnitude_ = 0;
  uint32_t rumblePeriodUs_ = 0;
};
