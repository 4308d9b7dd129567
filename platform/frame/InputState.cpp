/*
 * Turns raw mouse, keyboard and pad readings into game input codes and tracks which on-screen item
 * is pointed at, pressed and selected. Bind supplies the devices; Update then runs once per frame
 * after they were polled, hit-testing the mouse against a list of areas and refreshing the ids.
 * GetDecidedId reads those ids to tell whether a press and its release belong to the same item. In
 * ids, -1 means outside the client area or no devices, and 0 means no item. Hit lists can be saved
 * and restored as a stack.
 */
#include "platform/frame/InputState.h"

#include <algorithm>

#include "graphics/Image.h"
#include "host/Window.h"
#include "platform/DirectInput.h"
#include "platform/frame/AppFrame.h"

namespace {

// The desktop's cursor display counter: the cursor shows while it is at least 0. It
// belongs to the program, not to one window, so it is shown on the main window.
int32_t g_cursorDisplayCounter = 0;
// The visibility last passed to the window; it starts out matching a counter of 0.
bool g_cursorVisible = true;

// Indexes into the pad assignment.
enum PadSlot : int { PAD_SLOT_RETURN, PAD_SLOT_SPACE, PAD_SLOT_CTRL, PAD_SLOT_SAVE, PAD_SLOT_LOAD,
                     PAD_SLOT_TAB, PAD_SLOT_ESCAPE, PAD_SLOT_F4, PAD_SLOT_DIALOG };

constexpr uint32_t kNoPadCode = 0;
constexpr uint32_t kIdleFramesToHide = 10;

}  // namespace

// Without devices an earlier binding stays as it was. The pad assignment is kept as a pointer, so
// the array must outlive its use here, and changes to it take effect at once. Saved hit lists are
// dropped, but the current list stays.
bool CInputState::Bind(host::Window* window, CDirectInput* devices, const RECT& client,
                       const uint32_t* padAssignment) {
  if (!devices) return false;
  window_ = window;
  devices_ = devices;
  client_ = client;
  padAssignment_ = padAssignment;
  savedSets_.clear();
  return true;
}

void CInputState::ResetEdges() {
  // Activation can come before the game binds its devices.
  if (devices_) devices_->ResetDevices();
}

// Steps the counter just over the threshold, however far away it was: hiding from 0 ends at -1,
// and showing from -1 ends at 0.
int32_t CInputState::DriveCursor(bool show) {
  if (show) {
    while (g_cursorDisplayCounter < 0) ++g_cursorDisplayCounter;
  } else {
    while (g_cursorDisplayCounter >= 0) --g_cursorDisplayCounter;
  }
  // The window is told only of changes: at shutdown the counter is already shown.
  const bool visible = g_cursorDisplayCounter >= 0;
  if (visible != g_cursorVisible) {
    g_cursorVisible = visible;
    if (g_mainWnd) g_mainWnd->SetCursorVisible(visible);
  }
  return g_cursorDisplayCounter;
}

void CInputState::ShowMouseCursor() {
  showCount_ = DriveCursor(true);
  cursorShown_ = 1;
}

bool CInputState::Update(bool manageCursor) {
  if (!devices_) {
    hoverId_ = cursorId_ = selectedId_ = -1;
    return false;
  }
  const POINT cursor = devices_->GetCursor();
  const bool moved = cursor.x != mouseX_ || cursor.y != mouseY_;
  if (moved) {
    mouseX_ = cursor.x;
    mouseY_ = cursor.y;
  }
  // Needs the position stored just above, since HitTest reads mouseX_ and mouseY_.
  const int32_t hit = HitTest();
  const InputDevice decide = PressedBy(INPUT_CODE_RETURN);
  if (decide == INPUT_DEVICE_MOUSE) {
    pressedId_ = hit;
  } else if (decide != INPUT_DEVICE_NONE) {
    // Runs before the movement block below, so it records the item the cursor was on when the key
    // or pad button went down.
    downCursorId_ = cursorId_;
  }
  // A resting mouse changes nothing here, so a cursor placed by SetCursorId survives until the
  // mouse moves.
  if (moved) {
    hoverId_ = hit;
    cursorId_ = hit;
    // Dragging off the pressed item deselects it; dragging back reselects it.
    if (MouseHeld(INPUT_CODE_RETURN) || MouseReleased(INPUT_CODE_RETURN)) {
      // Press on 3 and drag to 5: the selection becomes 0; drag back to 3 and it is 3 again. The
      // frame of the release follows the same rule.
      selectedId_ = pressedId_ == hit ? hit : 0;
    } else {
      selectedId_ = hit;
    }
  }
  if (!manageCursor) return true;

  if (moved) {
    idleFrames_ = 0;
  } else if (PointInRect(cursor, client_)) {
    // Counts one past the limit and stops there, so the hide step at exactly 10 runs once per idle
    // spell. A cursor shown by ShowMouseCursor after that stays until the mouse has moved and
    // rested again.
    if (idleFrames_ <= kIdleFramesToHide) ++idleFrames_;
  } else {
    idleFrames_ = 0;
  }
  if (idleFrames_ == kIdleFramesToHide) {
    showCount_ = DriveCursor(false);
    cursorShown_ = 0;
  } else if (idleFrames_ == 0) {
    showCount_ = DriveCursor(true);
    cursorShown_ = 1;
  }
  return true;
}

// ---- Per-device queries ----

bool CInputState::MousePressed(InputCode code) {
  if (!devices_) return false;
  uint32_t button = 0;
  if (code == INPUT_CODE_RETURN) {
    button = kMouseButtonLeft;
  } else if (code == INPUT_CODE_SPACE) {
    button = kMouseButtonRight;
  } else {
    return false;
  }
  // A press counts only inside the client area. Release and hold have no such test, so a drag that
  // ends outside is still seen to end.
  return devices_->MouseButtonPressed(button) && HitTest() != -1;
}

bool CInputState::MouseReleased(InputCode code) const {
  if (!devices_) return false;
  if (code == INPUT_CODE_RETURN) return devices_->MouseButtonReleased(kMouseButtonLeft);
  if (code == INPUT_CODE_SPACE) return devices_->MouseButtonReleased(kMouseButtonRight);
  return false;
}

bool CInputState::MouseHeld(InputCode code) const {
  if (!devices_) return false;
  if (code == INPUT_CODE_RETURN) return devices_->MouseButtonHeld(kMouseButtonLeft);
  if (code == INPUT_CODE_SPACE) return devices_->MouseButtonHeld(kMouseButtonRight);
  return false;
}

bool CInputState::KeyPressed(InputCode code) const {
  // Codes with bit 0x8000 are never looked up as keys; they can still be answered by the pad.
  if (!devices_ || (code & 0x8000)) return false;
  // The numpad Enter key counts as Return here and in the two queries below.
  if (code == INPUT_CODE_RETURN && devices_->KeyPressed(INPUT_CODE_NUMPAD_ENTER)) return true;
  return devices_->KeyPressed(code);
}

bool CInputState::KeyReleased(InputCode code) const {
  if (!devices_ || (code & 0x8000)) return false;
  if (code == INPUT_CODE_RETURN && devices_->KeyReleased(INPUT_CODE_NUMPAD_ENTER)) return true;
  return devices_->KeyReleased(code);
}

bool CInputState::KeyHeld(InputCode code) const {
  if (!devices_ || (code & 0x8000)) return false;
  if (code == INPUT_CODE_RETURN && devices_->KeyHeld(INPUT_CODE_NUMPAD_ENTER)) return true;
  return devices_->KeyHeld(code);
}

// Directions are fixed and work without an assignment table. The Ctrl codes are mapped only when
// withCtrl is set, which PadHeld does and the press and release queries do not.
uint32_t CInputState::AssignedPadCode(InputCode code, bool withCtrl) const {
  switch (code) {
    case INPUT_CODE_UP: return PAD_UP;
    case INPUT_CODE_DOWN: return PAD_DOWN;
    case INPUT_CODE_LEFT: return PAD_LEFT;
    case INPUT_CODE_RIGHT: return PAD_RIGHT;
    default: break;
  }
  if (!padAssignment_) return kNoPadCode;
  switch (code) {
    case INPUT_CODE_RETURN: return padAssignment_[PAD_SLOT_RETURN];
    case INPUT_CODE_SPACE: return padAssignment_[PAD_SLOT_SPACE];
    case INPUT_CODE_LCONTROL:
    case INPUT_CODE_RCONTROL: return withCtrl ? padAssignment_[PAD_SLOT_CTRL] : kNoPadCode;
    case INPUT_CODE_SAVE: return padAssignment_[PAD_SLOT_SAVE];
    case INPUT_CODE_LOAD: return padAssignment_[PAD_SLOT_LOAD];
    case INPUT_CODE_TAB: return padAssignment_[PAD_SLOT_TAB];
    case INPUT_CODE_ESCAPE: return padAssignment_[PAD_SLOT_ESCAPE];
    case INPUT_CODE_F4: return padAssignment_[PAD_SLOT_F4];
    case INPUT_CODE_DIALOG: return padAssignment_[PAD_SLOT_DIALOG];
    default: return kNoPadCode;
  }
}

void CInputState::ReportPadActivity() {
  // Stands in for a zero-distance mouse move: pad play counts as activity.
  ++padActivity_;
}

// Not a plain query: each true answer adds to the activity count, so asking twice in a frame
// counts twice.
bool CInputState::PadPressed(InputCode code) {
  if (!devices_ || !devices_->PadPressed(AssignedPadCode(code, false))) return false;
  ReportPadActivity();
  return true;
}

bool CInputState::PadReleased(InputCode code) {
  if (!devices_ || !devices_->PadReleased(AssignedPadCode(code, false))) return false;
  ReportPadActivity();
  return true;
}

bool CInputState::PadHeld(InputCode code) const {
  return devices_ && devices_->PadHeld(AssignedPadCode(code, true));
}

// ---- Combined queries ----

InputDevice CInputState::PressedBy(InputCode code) {
  // The first device to answer wins, in the order mouse, keyboard, pad; the pad is not asked, and
  // its activity not counted, when an earlier one matched.
  if (MousePressed(code)) return INPUT_DEVICE_MOUSE;
  if (KeyPressed(code)) return INPUT_DEVICE_KEYBOARD;
  if (PadPressed(code)) return INPUT_DEVICE_PAD;
  return INPUT_DEVICE_NONE;
}

InputDevice CInputState::ReleasedBy(InputCode code) {
  if (MouseReleased(code)) return INPUT_DEVICE_MOUSE;
  if (KeyReleased(code)) return INPUT_DEVICE_KEYBOARD;
  if (PadReleased(code)) return INPUT_DEVICE_PAD;
  return INPUT_DEVICE_NONE;
}

InputDevice CInputState::HeldBy(InputCode code) const {
  if (MouseHeld(code)) return INPUT_DEVICE_MOUSE;
  if (KeyHeld(code)) return INPUT_DEVICE_KEYBOARD;
  if (PadHeld(code)) return INPUT_DEVICE_PAD;
  return INPUT_DEVICE_NONE;
}

// Leaves the mouse out, unlike PressedBy.
bool CInputState::IsPressed(InputCode code) { return KeyPressed(code) || PadPressed(code); }

bool CInputState::IsHeld(InputCode code) const { return KeyHeld(code) || PadHeld(code); }

bool CInputState::IsCtrlHeld() const { return IsHeld(INPUT_CODE_LCONTROL) || IsHeld(INPUT_CODE_RCONTROL); }

int32_t CInputState::GetWheelDelta() const { return devices_ ? devices_->GetWheelDelta() : 0; }

// ---- Ids ----

bool CInputState::PointInRect(const POINT& point, const RECT& rect) {
  // All four edges are excluded: a rectangle from 10 to 20 is hit from 11 to 19.
  return rect.left < point.x && point.x < rect.right && rect.top < point.y && point.y < rect.bottom;
}

bool CInputState::HitsArea(HitArea& area, const POINT& point) const {
  switch (area.type) {
    // Asks the image itself on each test, whereas HIT_IMAGE_RECT uses the rectangle copied when
    // the area was added, so an image that moves must be added again.
    case HIT_IMAGE_PIXELS: return area.image && area.image->HitTest(point.x, point.y);
    case HIT_IMAGE_RECT:
    case HIT_RECT: return PointInRect(point, area.rect);
    default: return false;
  }
}

int32_t CInputState::HitTest() {
  const POINT point{mouseX_, mouseY_};
  if (!devices_ || !PointInRect(point, client_)) return -1;
  // The list is sorted by id, so where areas overlap the lowest id wins.
  for (HitArea& area : hitAreas_) {
    if (HitsArea(area, point)) return static_cast<int32_t>(area.id);
  }
  return 0;
}

bool CInputState::SetCursorId(int32_t id) {
  cursorId_ = id;
  // Moving the keyboard or pad cursor while decide is held deselects.
  const bool held = IsHeld(INPUT_CODE_RETURN);
  // With 3 selected and decide held, moving to 4 gives 0, and moving back to 3 still gives 0. Once
  // decide is up, the next call selects normally.
  selectedId_ = (held && selectedId_ != id) ? 0 : id;
  return held;
}

int32_t CInputState::GetDecidedId(InputDevice device) const {
  switch (device) {
    case INPUT_DEVICE_MOUSE:
      if (hoverId_ == -1 || hoverId_ == 0) return hoverId_;
      // Press and release on 3 gives 3. Press on 3 and release on 5 gives -1, since the hovered
      // item is no longer the pressed one.
      return (selectedId_ == pressedId_ && pressedId_ == hoverId_) ? hoverId_ : -1;
    case INPUT_DEVICE_KEYBOARD:
    case INPUT_DEVICE_PAD:
      if (selectedId_ == -1 || selectedId_ == 0) return 0;
      // For keyboard and pad a mismatch gives 0 rather than the mouse's -1.
      return selectedId_ == downCursorId_ ? selectedId_ : 0;
    default:
      return -1;
  }
}

// ---- Hit list ----

void CInputState::AddHitArea(const HitArea& area) {
  // An id already listed is replaced in place, which keeps ids unique and the order intact.
  for (HitArea& existing : hitAreas_) {
    if (existing.id == area.id) {
      existing = area;
      return;
    }
  }
  // Inserts before the first larger id: adding 3 to 1, 5 gives 1, 3, 5. Ids compare as signed
  // numbers, the form in which HitTest returns them.
  auto greater = std::find_if(hitAreas_.begin(), hitAreas_.end(), [&](const HitArea& existing) {
    return static_cast<int32_t>(existing.id) > static_cast<int32_t>(area.id);
  });
  hitAreas_.insert(greater, area);
}

void CInputState::AddHitImage(uint32_t id, CImage* image, bool pixelExact) {
  HitArea area;
  area.image = image;
  area.id = id;
  if (pixelExact) {
    area.type = HIT_IMAGE_PIXELS;
  } else {
    area.type = HIT_IMAGE_RECT;
    // With a null image the area keeps its default rectangle; a pixel-exact area without an image
    // is never hit.
    if (image) area.rect = image->rect;
  }
  AddHitArea(area);
}

void CInputState::AddHitRect(uint32_t id, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  HitArea area;
  area.rect = RECT{x1, y1, x2, y2};
  area.type = HIT_RECT;
  area.id = id;
  AddHitArea(area);
}

void CInputState::AddHitRectWH(uint32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
  AddHitRect(id, x, y, x + w, y + h);
}

void CInputState::RemoveHitArea(uint32_t id) {
  // Drops all three ids together, so none keeps pointing at the item that was selected. The erase
  // below does nothing for an unknown id.
  if (selectedId_ == static_cast<int32_t>(id)) selectedId_ = cursorId_ = hoverId_ = 0;
  hitAreas_.erase(std::remove_if(hitAreas_.begin(), hitAreas_.end(),
                                 [&](const HitArea& area) { return area.id == id; }),
                  hitAreas_.end());
}

void CInputState::ClearHitAreas() {
  // Swapping with an empty vector also frees the storage, which clear() would keep.
  std::vector<HitArea>().swap(hitAreas_);
  hoverId_ = cursorId_ = selectedId_ = 0;
}

void CInputState::PushHitAreas() {
  // Only the areas are saved. The hover, cursor and selection ids restart at 0 both here and in
  // PopHitAreas.
  savedSets_.push_back(hitAreas_);
  ClearHitAreas();
}

void CInputState::PopHitAreas() {
  // With nothing saved, the current list stays in use.
  if (savedSets_.empty()) return;
  ClearHitAreas();
  hitAreas_ = std::move(savedSets_.back());
  savedSets_.pop_back();
}

void CInputState::ClearSavedHitAreas() { savedSets_.clear(); }
