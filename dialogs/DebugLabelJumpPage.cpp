/*
 * Fills a combo box with the script's labels when the page opens and turns the chosen row back
 * into a label number by its position. The rows are inserted straight from labels_, so both must
 * keep the same order. A valid choice leaves as a command to the container, which decides whether
 * it goes further.
 */
#include "dialogs/DebugLabelJumpPage.h"

#include <cstdio>

#include "host/Backend.h"
#include "host/Text.h"
#include "platform/DialogControls.h"

namespace {

enum : uint32_t {
  ID_JUMP = 1011,
  ID_LABELS = 1012,
};

void ShowBox(host::Dialog* page, const std::string& text) {
  host::GetBackend().ShowMessageBox(page->Owner().TopWindow(), text, SJ("確認"), host::MB_OK);
}

}  // namespace

void CDebugLabelJumpPage::Jump(host::Dialog* page) {
  host::Dialog* container = page->Owner().dialog;
  if (!host::IsDialog(container)) return;
  const intptr_t selection = DlgComboGetSel(page, ID_LABELS);
  // A negative index, or any index while labels_ is empty, ends here without a message box.
  if (selection < 0 || static_cast<size_t>(selection) >= labels_.size()) return;
  const uint32_t label = labels_[static_cast<size_t>(selection)];
  // The script's own jumps take labels below the label table's end only; the command
  // carries 16 bits, which a larger number would lose.
  if (label >= labelLimit_ || label > 0xFFFF) {
    ShowBox(page, SJ("指定番号不良"));
    return;
  }
  container->Send(host::WM_COMMAND, host::MakeWParam(kJumpCommand, 0), static_cast<intptr_t>(label));
}

intptr_t CDebugLabelJumpPage::DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
  switch (message) {
    case host::WM_INITDIALOG: {
      // With no copy function there is no script to list, so the combo box is left alone and only
      // the message appears.
      if (!copy_) {
        ShowBox(dialog, SJ("データエラー"));
        return 1;
      }
      copy_(labels_);
      DlgComboReset(dialog, ID_LABELS);
      char text[32];
      for (const uint32_t label : labels_) {
        std::snprintf(text, sizeof text, "LABEL : %u", static_cast<unsigned>(label));
        DlgComboInsert(dialog, ID_LABELS, text, -1);
      }
      DlgComboSetSel(dialog, ID_LABELS, 0);
      return 1;
    }
    case host::WM_COMMAND:
      if (host::LowWord(wParam) == ID_JUMP && host::HighWord(wParam) == host::BN_CLICKED) Jump(dialog);
      return 0;
    default:
      return 0;
  }
}
