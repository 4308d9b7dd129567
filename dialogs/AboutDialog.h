#pragma once
#include <cstdint>
#include <string>

#include "platform/ModalDialog.h"

class CInputState;

// The About box: the program's version line, the loaded script's version text, and a
// picture that opens the title's web page. Only the pad's Return works in it.
class CAboutDialog : public CModalDialog {
 public:
  // Keeps the input state and the script's version text, then runs the box; its end code.
  intptr_t DoModal(host::DialogOwner parent, uint16_t templateId, CInputState* input,
                   const std::string& versionSjis);
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

 private:
  CInputState* input_ = nullptr;
  std::string scriptVersion_;
};

constexpr uint16_t kAboutTemplate = 115;
