/*
 * Turns the window messages of a settings page into calls of its virtual handlers and runs the pad
 * timer from WM_INITDIALOG to WM_DESTROY.
 */
#include "dialogs/SettingsPage.h"

#include "platform/DialogControls.h"
#include "platform/frame/DialogControlsPad.h"

intptr_t CSettingsPage::CreatePage(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y,
                                   int32_t w, int32_t h, CInputState* input) {
  // Stored before the window is made, because handlers that run during creation may already read
  // it.
  input_ = input;
  return CreateTabPage(parent, templateId, x, y, w, h);
}

intptr_t CSettingsPage::DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
  switch (message) {
    case host::WM_INITDIALOG:
      OnInitDialog(dialog);
      dialog->SetTimer(kPadTimerId, kPadTimerMs);
      return 0;
    case host::WM_PAINT:
      OnPaint(dialog);
      return 0;
    case host::WM_HSCROLL:
      OnScroll(dialog);
      return 0;
    case host::WM_COMMAND:
      OnCommand(dialog, host::LowWord(wParam), host::HighWord(wParam));
      return 0;
    case host::WM_TIMER:
      if (wParam == kPadTimerId) OnTimer(dialog);
      return 0;
    case host::WM_DESTROY:
      // The timer ends before OnDestroy, where a page may release what its handlers use.
      dialog->KillTimer(kPadTimerId);
      OnDestroy(dialog);
      return 0;
    default:
      return 0;
  }
}

void CSettingsPage::OnTimer(host::Dialog* dialog) { PadToKeyStep(dialog, input_); }
