/*
 * Runs a modal yes/no box whose messages find their object through a property on the parent
 * window. Show stores the texts and the parent, links the object, then opens the dialog;
 * StaticDlgProc looks the object up again for each message and forwards it. The answer comes back
 * both in result and as the dialog's return value.
 */
#include "platform/frame/MessageBox.h"

#include "platform/frame/DialogControlsPad.h"

namespace {
constexpr const char* kProperty = "MyMessageBox";
constexpr uint32_t kYesButton = 1;
constexpr uint32_t kNoButton = 2;
constexpr uint32_t kTextControl = 1104;
// The parent of the last box shown.
bool g_hasParent = false;
host::DialogOwner g_parent;
}  // namespace

MyMessageBox::~MyMessageBox() {
  // The parent must not keep a pointer to a destroyed object.
  if (g_hasParent) host::RemoveProperty(g_parent, kProperty);
}

intptr_t MyMessageBox::Show(host::DialogOwner parent, uint16_t templateId, CInputState* input,
                            const std::string& textSjis, const std::string& captionSjis) {
  // A box that cannot be shown must not leave the previous answer for the caller to read.
  result = MYMB_NONE;
  input_ = input;
  text_ = textSjis;
  caption_ = captionSjis;
  g_parent = parent;
  g_hasParent = true;
  // The link has to exist before the dialog opens, because WM_INITDIALOG already looks the object
  // up through it.
  int linked = host::SetProperty(parent, kProperty, this);
  if (linked != 1) return linked;
  return host::DialogBox(LoadDialogTemplate(templateId), parent, &MyMessageBox::StaticDlgProc);
}

intptr_t MyMessageBox::StaticDlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  auto* box = g_hasParent ? static_cast<MyMessageBox*>(host::GetProperty(g_parent, kProperty)) : nullptr;
  return ForwardToLinked(box, dialog, message, wParam, lParam);
}

intptr_t MyMessageBox::DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
  switch (message) {
    case host::WM_INITDIALOG: {
      dialog->SetFocus(kYesButton);
      dialog->SetTimer(kPadTimerId, kPadTimerMs);
      result = MYMB_NONE;
      dialog->SetItemText(kTextControl, text_);
      dialog->SetCaption(caption_);
      RECT parentRect;
      if (dialog->Owner().Rect(parentRect)) {
        dialog->CenterOnOwner();
        dialog->SetTopmost(true);
      }
      ResetInputEdges(input_);
      return 0;  // the focus is set
    }
    case host::WM_COMMAND: {
      // Only the low word is the control id: wParam 0x00010002 gives 2, so result becomes MYMB_NO
      // and the dialog ends with 2.
      const uint32_t id = host::LowWord(wParam);
      if (id == kYesButton) result = MYMB_YES;
      else if (id == kNoButton) result = MYMB_NO;
      else return 0;
      dialog->End(result);
      // The game screen under the box is repainted at once.
      dialog->Owner().Invalidate();
      return 0;
    }
    case host::WM_TIMER:
      PadToKeyEvents(dialog);
      return 0;
    case host::WM_DESTROY:
      StopPadKeys(dialog, input_);
      return 1;
    default:
      return 0;
  }
}

void MyMessageBox::PadToKeyEvents(host::Dialog* dialog) {
  // With a null input the timer still ticks but the pad does nothing.
  if (input_) PadToKeyStep(dialog, input_);
}
