#pragma once
#include <cstdint>
#include <string>

#include "platform/DialogPage.h"

class CInputState;

// The answer of the last box: none while it is open or when it was not shown.
enum MyMessageBoxResult : int32_t {
  MYMB_NONE = 0,
  MYMB_YES = 1,
  MYMB_NO = 2,
};

// The program's own yes/no box (template 139): caption and text set when it opens,
// centred on its parent and above it, driven by the pad through a 50 ms timer. The
// parent's property "MyMessageBox" links it to its object, so one box is open at a time,
// independently of the modal dialog under it.
class MyMessageBox : public CCommonControlsInit {
 public:
  MyMessageBox() = default;
  ~MyMessageBox();
  MyMessageBox(const MyMessageBox&) = delete;
  MyMessageBox& operator=(const MyMessageBox&) = delete;

  // 1 yes, 2 no; 0 when the box could not be linked, -1 when the template cannot be shown.
  // The result field is cleared first, so a box that is not shown never reads as yes.
  intptr_t Show(host::DialogOwner parent, uint16_t templateId, CInputState* input,
                const std::string& textSjis, const std::string& captionSjis);

  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
  void PadToKeyEvents(host::Dialog* dialog);
  static intptr_t StaticDlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

  // MyMessageBoxResult; callers read it after Show and act only on MYMB_YES.
  int32_t result = MYMB_NONE;

 private:
  CInputState* input_ = nullptr;
  std::string caption_;
  std::string text_;
};

// The template of the yes/no box.
constexpr uint16_t kMessageBoxTemplate = 139;
