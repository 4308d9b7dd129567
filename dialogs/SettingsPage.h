#pragma once
#include <cstdint>

#include "platform/TabPageDialog.h"

class CInputState;

// What every page of the settings dialog shares: its procedure, which hands each message
// to the page's handler, and the pad timer that turns pad input into keys of the dialog
// while the page is open.
class CSettingsPage : public CTabPageDialog {
 public:
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) final;

 protected:
  // Keeps the input state, then makes and shows the page.
  intptr_t CreatePage(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y, int32_t w,
                      int32_t h, CInputState* input);

  virtual void OnInitDialog(host::Dialog*) {}
  virtual void OnPaint(host::Dialog*) {}
  virtual void OnScroll(host::Dialog*) {}
  virtual void OnCommand(host::Dialog*, uint32_t /*id*/, uint32_t /*code*/) {}
  // The pad-to-key step of the dialogs.
  virtual void OnTimer(host::Dialog* dialog);
  // Stores the page's controls into the dialog's copy.
  virtual void OnDestroy(host::Dialog*) {}

  CInputState* input_ = nullptr;
};
