#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/Geometry.h"

namespace host {
class Window;
}
class CDirectInput;
class CImage;

// Input codes: the keyboard scan codes plus three codes only the pad answers.
using InputCode = uint16_t;
constexpr InputCode INPUT_CODE_RETURN = 28;   // decide: Return, keypad Enter, left button, pad [0]
constexpr InputCode INPUT_CODE_SPACE = 57;    // cancel: Space, right button, pad [1]
constexpr InputCode INPUT_CODE_LCONTROL = 29;
constexpr InputCode INPUT_CODE_RCONTROL = 157;
constexpr InputCode INPUT_CODE_ESCAPE = 1;
constexpr InputCode INPUT_CODE_TAB = 15;
constexpr InputCode INPUT_CODE_F4 = 62;
constexpr InputCode INPUT_CODE_UP = 200;
constexpr InputCode INPUT_CODE_DOWN = 208;
constexpr InputCode INPUT_CODE_LEFT = 203;
constexpr InputCode INPUT_CODE_RIGHT = 205;
constexpr InputCode INPUT_CODE_NUMPAD_ENTER = 156;
constexpr InputCode INPUT_CODE_SAVE = 0x8001;
constexpr InputCode INPUT_CODE_LOAD = 0x8002;
constexpr InputCode INPUT_CODE_DIALOG = 0x8003;

enum InputDevice : uint32_t {
  INPUT_DEVICE_NONE = 0,
  INPUT_DEVICE_MOUSE = 1,
  INPUT_DEVICE_KEYBOARD = 2,
  INPUT_DEVICE_PAD = 3,
};

// The pad codes (PadCode, platform/DirectInput.h) assigned to Return, Space, Ctrl, Save,
// Load, Tab, Esc, F4 and Dialog, in that order; held in the settings.
constexpr int kPadAssignmentSize = 9;
using PadAssignment = uint32_t[kPadAssignmentSize];

enum HitAreaType : uint8_t {
  HIT_IMAGE_PIXELS = 0,  // the image's non-transparent pixels
  HIT_IMAGE_RECT = 1,    // the image's rectangle as it was when added
  HIT_RECT = 2,
};

struct HitArea {
  CImage* image = nullptr;  // must outlive the area (also inside saved sets)
  RECT rect{};
  uint8_t type = HIT_RECT;
  uint32_t id = 0;  // > 0, unique in a list
};

using HitAreaSet = std::vector<HitArea>;

// The game's one vocabulary over mouse, keyboard and pad: input codes asked per device
// as edges or held states, hit areas that give the id under the mouse, and the hovered,
// selected and decided ids of menus and screens. It also hides the mouse cursor after a
// moment without movement over the game.
class CInputState {
 public:
  CInputState() = default;
  CInputState(const CInputState&) = delete;
  CInputState& operator=(const CInputState&) = delete;

  // ---- Set-up ----
  bool Bind(host::Window* window, CDirectInput* devices, const RECT& client,
            const uint32_t* padAssignment);
  bool IsBound() const { return devices_ != nullptr; }
  // The devices it reads; the dialogs' pad timers poll them (without the frame's recovery).
  CDirectInput* GetDevices() const { return devices_; }
  // Once per frame after the devices were polled; manageCursor false from dialog timers.
  bool Update(bool manageCursor);
  void ResetEdges();
  void ShowMouseCursor();

  // ---- Per-device queries ----
  bool MousePressed(InputCode code);
  bool MouseReleased(InputCode code) const;
  bool MouseHeld(InputCode code) const;
  bool KeyPressed(InputCode code) const;
  bool KeyReleased(InputCode code) const;
  bool KeyHeld(InputCode code) const;
  bool PadPressed(InputCode code);
  bool PadReleased(InputCode code);
  bool PadHeld(InputCode code) const;

  // ---- Combined queries ----
  InputDevice PressedBy(InputCode code);
  InputDevice ReleasedBy(InputCode code);
  InputDevice HeldBy(InputCode code) const;
  bool IsPressed(InputCode code);
  bool IsHeld(InputCode code) const;
  bool IsCtrlHeld() const;
  int32_t GetWheelDelta() const;

  // ---- Ids ----
  int32_t HitTest();
  static bool PointInRect(const POINT& point, const RECT& rect);
  int32_t GetSelectedId() const { return selectedId_; }
  int32_t GetHoverId() const { return hoverId_; }
  int32_t GetCursorId() const { return cursorId_; }
  // The pointer at the last update, in client pixels.
  int32_t GetMouseX() const { return mouseX_; }
  int32_t GetMouseY() const { return mouseY_; }
  bool SetCursorId(int32_t id);
  int32_t GetDecidedId(InputDevice device) const;

  // ---- Hit list ----
  void AddHitArea(const HitArea& area);
  void AddHitImage(uint32_t id, CImage* image, bool pixelExact);
  void AddHitRect(uint32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void AddHitRectWH(uint32_t id, int32_t x, int32_t y, int32_t w, int32_t h);
  void RemoveHitArea(uint32_t id);
  void ClearHitAreas();
  void PushHitAreas();
  void PopHitAreas();
  void ClearSavedHitAreas();
  const std::vector<HitArea>& GetHitAreas() const { return hitAreas_; }
  size_t GetSavedSetCount() const { return savedSets_.size(); }

  // ---- Cursor ----
  bool IsCursorShown() const { return cursorShown_ != 0; }
  int32_t GetShowCount() const { return showCount_; }
  uint32_t GetIdleFrames() const { return idleFrames_; }
  // Zero-distance activity reports made on pad edges (they keep the desktop awake).
  uint32_t GetPadActivityCount() const { return padActivity_; }

 private:
  // The pad code assigned to an input code; 0 when the pad does not answer it.
  uint32_t AssignedPadCode(InputCode code, bool withCtrl) const;
  bool HitsArea(HitArea& area, const POINT& point) const;
  void ReportPadActivity();
  // ShowCursor(show) until the display counter says so; returns the counter.
  int32_t DriveCursor(bool show);

  RECT client_{};
  int32_t mouseX_ = 0;
  int32_t mouseY_ = 0;
  int32_t hoverId_ = 0;
  int32_t pressedId_ = 0;
  int32_t cursorId_ = 0;
  int32_t downCursorId_ = 0;
  int32_t selectedId_ = 0;
  uint32_t idleFrames_ = 0;
  int32_t showCount_ = 0;
  uint8_t cursorShown_ = 1;
  std::vector<HitArea> hitAreas_;
  std::vector<HitAreaSet> savedSets_;
  const uint32_t* padAssignment_ = nullptr;
  CDirectInput* devices_ = nullptr;
  host::Window* window_ = nullptr;
  uint32_t padActivity_ = 0;
};
