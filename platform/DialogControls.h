#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "host/Dialog.h"

// One-line helpers on a dialog's controls, by control id. Texts are Shift-JIS.

// Range, then the position (clamped into it). Gives the control's answer to the
// position, which tells nothing (0).
intptr_t DlgSetTrackbar(host::Dialog* dialog, uint32_t id, int32_t minimum, int32_t maximum, int32_t position);
// The range lower..upper (16-bit values, signed as the control reads them), then the
// position; gives the previous position, 0 without such a control.
intptr_t DlgSetUpDown(host::Dialog* dialog, uint32_t id, uint16_t lower, uint16_t upper, int32_t position);
// True only when checked: an indeterminate box is not.
bool DlgIsChecked(host::Dialog* dialog, uint32_t id);
// Checks the box; never unchecks. 0.
intptr_t DlgSetChecked(host::Dialog* dialog, uint32_t id);
bool DlgSetInt(host::Dialog* dialog, uint32_t id, uint32_t value, bool isSigned);
// The number in the control's text: leading spaces, a sign when signed, digits; 0 when
// there is no number or it does not fit.
uint32_t DlgGetInt(host::Dialog* dialog, uint32_t id, bool isSigned);
bool DlgSetText(host::Dialog* dialog, uint32_t id, const std::string& text);
// Copies at most size - 1 bytes (never half of a two-byte character) and a terminating
// zero; true when at least one character was copied.
bool DlgGetText(host::Dialog* dialog, uint32_t id, char* buffer, size_t size);
// The index of the new item, or CB_ERR.
intptr_t DlgComboInsert(host::Dialog* dialog, uint32_t id, const std::string& text, int32_t index);
// The index, or CB_ERR (an index outside the list clears the selection).
intptr_t DlgComboSetSel(host::Dialog* dialog, uint32_t id, int32_t index);
// Selects the first item that begins with the text, ignoring case, searching from item 1
// and coming round to item 0 last; the index, or CB_ERR with the selection unchanged.
intptr_t DlgComboSelectString(host::Dialog* dialog, uint32_t id, const std::string& text);
intptr_t DlgComboGetSel(host::Dialog* dialog, uint32_t id);
// 0, or CB_ERR without such a control.
intptr_t DlgComboReset(host::Dialog* dialog, uint32_t id);

// Releases Return, Space, Tab, Up, Down, Left and Right where they were pressed, so no
// key a pad-driven dialog pressed stays down after it closes.
void ReleaseSyntheticKeys();

// The pad inputs a pad-driven dialog turns into keys, in the order they are checked.
struct PadKeyPair {
  uint16_t code;  // input code of the input state (a scan code)
  uint32_t vk;
};
constexpr PadKeyPair kPadKeyPairs[] = {
    {28, host::VK_RETURN}, {57, host::VK_SPACE}, {15, host::VK_TAB},   {200, host::VK_UP},
    {208, host::VK_DOWN},  {203, host::VK_LEFT}, {205, host::VK_RIGHT},
};
constexpr size_t kPadKeyCount = sizeof(kPadKeyPairs) / sizeof(kPadKeyPairs[0]);
// Timer id and period of the pad-to-key step.
constexpr uint32_t kPadTimerId = 202;
constexpr uint32_t kPadTimerMs = 50;

// One pad-to-key step over the first count pairs: a pad press becomes a key-down, else a
// pad release a key-up, delivered to this dialog only (never to the desktop).
void SendPadKeys(host::Dialog* dialog, const std::function<bool(uint16_t)>& padPressed,
                 const std::function<bool(uint16_t)>& padReleased, size_t count = kPadKeyCount);
