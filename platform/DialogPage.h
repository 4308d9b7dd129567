#pragma once
#include <cstdint>
#include <memory>

#include "host/Dialog.h"

// The one-time set-up of the dialog controls, done by the first dialog object built.
class CCommonControlsInit {
 public:
  CCommonControlsInit();
  // The control classes set up: bars, tabs and up-down controls; 0 until the first object.
  static uint32_t Classes();
};

// Base of every dialog and page of the program: one procedure that serves its window.
class CDialogPageBase : public CCommonControlsInit {
 public:
  CDialogPageBase() = default;
  virtual ~CDialogPageBase() = default;
  CDialogPageBase(const CDialogPageBase&) = delete;
  CDialogPageBase& operator=(const CDialogPageBase&) = delete;

  virtual intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
};

// The static procedure's step of every layer: the object the parent's property links
// serves the message; with none linked the dialog destroys itself and answers 0.
template <typename Linked>
intptr_t ForwardToLinked(Linked* object, host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!object) {
    host::DestroyDialog(dialog);
    return 0;
  }
  return object->DlgProc(dialog, message, wParam, lParam);
}

// The dialog template with the id, built into the program; null (after a note on stderr)
// when there is none or it does not read.
std::shared_ptr<const host::DialogTemplate> LoadDialogTemplate(uint16_t templateId);
// Makes a template made at run time loadable by its id, in place of a built-in one
// (tests, tools).
void AddDialogTemplate(std::shared_ptr<const host::DialogTemplate> tpl);
