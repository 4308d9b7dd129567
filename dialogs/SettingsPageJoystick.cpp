/*
 * Lists the pads, makes the chosen one the active device and ties pad buttons to the game inputs.
 * Changes go into the pad record from the handlers themselves, so the page has no OnDestroy of its
 * own. The timer has two modes, chosen by focusedLabel_: with no input field focused, pad input
 * becomes dialog keys; with one focused, a held button is assigned to that field's row instead.
 * List index 0 means "not used" in the device list and in the button lists alike, so real entries
 * start at 1.
 */
#include "dialogs/SettingsPageJoystick.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/Text.h"
#include "platform/DialogControls.h"
#include "platform/frame/DialogControlsPad.h"
#include "platform/frame/InputState.h"
#include "records/SettingsRecords.h"

namespace {
constexpr uint32_t kDeviceList = 1012;
constexpr uint32_t kDeadZone = 1017;

// The nine game inputs: the field that names one (and learns a button) and its list.
struct AssignmentRow {
  uint32_t label;
  uint32_t list;
  const char* text;
  bool learns;  // Save and Load are set from their lists only
};
// The position of a row is also its index in padCodes, so reordering the rows would move stored
// assignments to other inputs.
constexpr AssignmentRow kRows[kPadAssignmentCount] = {
    {1024, 1040, "Return", true}, {1042, 1043, "Space", true}, {1044, 1045, "Ctrl", true},
    {1046, 1047, "Save", false},  {1048, 1049, "Load", false}, {1050, 1051, "Tab", true},
    {1052, 1053, "Esc", true},    {1054, 1055, "F4", true},    {1056, 1057, "Dialog", true},
};
constexpr int32_t kListedButtons = 16;
// Index n of a list is the pad button n: code n + 47.
constexpr uint32_t kCodeOfFirstButton = PAD_BUTTON_1;

const std::string& NotUsed() { return SJ("使用しない"); }
}  // namespace

// PAD_BUTTON_1 gives 1 and PAD_BUTTON_1 + 15 gives 16; PAD_BUTTON_1 + 16 is past the listed
// buttons and gives -1.
int32_t ListIndexOfPadCode(uint32_t code) {
  if (code == kPadCodeNone) return 0;
  if (code < kCodeOfFirstButton || code >= kCodeOfFirstButton + kListedButtons) return -1;
  return static_cast<int32_t>(code - kCodeOfFirstButton) + 1;
}

// A negative index, such as the result for no selection, counts as "not used". Index 1 gives
// PAD_BUTTON_1.
uint32_t PadCodeOfListIndex(int32_t index) {
  return index <= 0 ? kPadCodeNone : kCodeOfFirstButton - 1 + static_cast<uint32_t>(index);
}

intptr_t CSettingsPageJoystick::Create(host::Dialog* parent, uint16_t templateId, int32_t x,
                                       int32_t y, int32_t w, int32_t h, CInputState* input, PadConfigRec* pad) {
  pad_ = pad;
  return CreatePage(parent, templateId, x, y, w, h, input);
}

// Null when the page was created without an input state, so callers test the result before using
// it.
CDirectInput* CSettingsPageJoystick::Devices() const { return input_ ? input_->GetDevices() : nullptr; }

void CSettingsPageJoystick::OnCommand(host::Dialog* dialog, uint32_t id, uint32_t code) {
  dialog->Owner().Invalidate();
  if (code == host::CBN_SELENDOK) {
    if (id == kDeviceList) OnDeviceChange(dialog);
    // Called for the device list too, where it changes nothing because no row has that id as its
    // list.
    OnButtonComboChange(dialog, id);
  } else if (code == host::EN_SETFOCUS || code == host::EN_KILLFOCUS) {
    for (const AssignmentRow& row : kRows) {
      // Relies on the old field losing the focus before the new one gains it; in the other order
      // the -1 would wipe out the new id.
      if (row.label == id) focusedLabel_ = code == host::EN_SETFOCUS ? static_cast<int32_t>(id) : -1;
    }
  }
}

void CSettingsPageJoystick::OnScroll(host::Dialog* dialog) {
  pad_->deadZone = static_cast<uint32_t>(dialog->GetPosition(kDeadZone));
  // The active pad gets the new value at once, so the effect can be tried while the slider moves.
  if (CDirectInput* devices = Devices()) devices->SetDeadZone(pad_->deadZone);
}

void CSettingsPageJoystick::OnInitDialog(host::Dialog* dialog) {
  devices_.clear();
  DlgComboReset(dialog, kDeviceList);
  DlgComboInsert(dialog, kDeviceList, NotUsed(), 0);
  if (CDirectInput* devices = Devices()) {
    const uint32_t count = devices->GetJoystickCount();
    for (uint32_t i = 0; i < count; ++i) {
      DeviceRecord record;
      // Stops at the first entry that cannot be read. Skipping it would break the rule that list
      // index i + 1 belongs to devices_[i].
      if (!devices->GetJoystickEntry(i, &record.product, record.productName)) break;
      devices_.push_back(record);
      DlgComboInsert(dialog, kDeviceList, record.productName, static_cast<int32_t>(i) + 1);
    }
  }
  const std::string stored = host::FieldText(pad_->deviceName);
  if (stored == kNoPadName) DlgComboSetSel(dialog, kDeviceList, 0);
  else DlgComboSelectString(dialog, kDeviceList, stored);
  // Only the displayed value is limited to 100; a larger stored one stays in the copy until the
  // slider is moved.
  DlgSetTrackbar(dialog, kDeadZone, 0, 100, static_cast<int32_t>(std::min<uint32_t>(pad_->deadZone, 100)));
  for (int r = 0; r < kPadAssignmentCount; ++r) {
    const AssignmentRow& row = kRows[r];
    DlgComboReset(dialog, row.list);
    DlgComboInsert(dialog, row.list, NotUsed(), 0);
    for (int32_t n = 1; n <= kListedButtons; ++n) {
      char text[16];
      std::snprintf(text, sizeof text, "BUTTON %d", n);
      DlgComboInsert(dialog, row.list, text, n);
    }
    DlgComboSetSel(dialog, row.list, ListIndexOfPadCode(pad_->padCodes[r]));
    DlgSetText(dialog, row.label, row.text);
  }
  // The page object is reused, so a field focused at an earlier closing must not leave the timer
  // in learning mode.
  focusedLabel_ = -1;
}

void CSettingsPageJoystick::OnDeviceChange(host::Dialog* dialog) {
  const intptr_t index = DlgComboGetSel(dialog, kDeviceList);
  if (index == host::CB_ERR) return;
  CDirectInput* devices = Devices();
  bool made = false;
  // Index 0 is "not used", so index 2 means devices_[1]; the upper bound is checked before that
  // access.
  if (index > 0 && static_cast<size_t>(index) <= devices_.size() && devices) {
    const DeviceRecord& record = devices_[static_cast<size_t>(index) - 1];
    made = devices->CreateJoystickByGuid(dialog->Owner().TopWindow(), record.product, record.productName, false,
                                         sizeof record.productName - 1);
    if (made) {
      // The dead zone is applied again because the pad has only just been made, and the record is
      // filled in only after that succeeded.
      devices->SetDeadZone(pad_->deadZone);
      pad_->product = record.product;
      pad_->inUse = 1;
      host::SetFieldText(pad_->deviceName, host::FieldText(record.productName));
      devices->CreateRumbleEffect(1);
      return;
    }
  }
  // No pad, or one that could not be made (unplugged meanwhile): none is in use.
  if (devices) devices->ReleaseJoystick();
  pad_->inUse = 0;
  host::SetFieldText(pad_->deviceName, kNoPadName);
  // A failed choice is moved back to "not used" so that the list agrees with the record.
  if (index != 0) DlgComboSetSel(dialog, kDeviceList, 0);
}

void CSettingsPageJoystick::OnButtonComboChange(host::Dialog* dialog, uint32_t id) {
  for (int r = 0; r < kPadAssignmentCount; ++r) {
    // Rows are independent: choosing a button already used by another row leaves that row as it
    // is.
    if (kRows[r].list == id) pad_->padCodes[r] = PadCodeOfListIndex(static_cast<int32_t>(DlgComboGetSel(dialog, id)));
  }
}

void CSettingsPageJoystick::OnTimer(host::Dialog* dialog) {
  if (!PollDialogInput(input_)) return;
  // Keys are sent only while no input field has the focus; otherwise the button being learned
  // would also operate the dialog.
  if (focusedLabel_ < 0) {
    SendPadKeys(
        dialog, [this](uint16_t code) { return input_->PadPressed(code); },
        [this](uint16_t code) { return input_->PadReleased(code); });
    return;
  }
  CDirectInput* devices = Devices();
  if (!devices) return;
  // The scan does not stop at the first held button, so the highest one wins: with buttons 2 and 5
  // held, 5 is stored last.
  for (uint32_t code = PAD_BUTTON_1; code <= PAD_BUTTON_32; ++code) {
    if (!devices->PadHeld(code)) continue;
    for (int r = 0; r < kPadAssignmentCount; ++r) {
      const AssignmentRow& row = kRows[r];
      // With Save or Load focused nothing is learned, and no keys are sent either.
      if (static_cast<int32_t>(row.label) != focusedLabel_ || !row.learns) continue;
      // Buttons 17 to 32 have no list entry, so the index is -1 and the list shows no selection,
      // while the code is still stored.
      DlgComboSetSel(dialog, row.list, ListIndexOfPadCode(code));
      pad_->padCodes[r] = code;
    }
  }
}
