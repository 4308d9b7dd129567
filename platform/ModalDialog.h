#pragma once
#include <cstdint>

#include "platform/DialogPage.h"

// The modal layer: runs a dialog template over a parent and returns its end code. The
// parent's property "MyDlgStr" links the dialog to its object, so one modal dialog object
// is served at a time; the last DoModal of any modal dialog holds the link.
class CModalDialog : public CDialogPageBase {
 public:
  CModalDialog() = default;
  ~CModalDialog() override;

  // The end code; 0 without showing anything when the link cannot be made, -1 when the
  // template cannot be shown.
  intptr_t DoModal(host::DialogOwner parent, uint16_t templateId);
  // Forgets the remembered parent; the parent itself is left alone.
  void Destroy();

  static intptr_t StaticDlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
};
