/*
 * Runs the About box and answers its messages. DoModal stores the version text and the input state
 * before handing over to the base class, because WM_INITDIALOG already uses both. From then on a
 * timer polls the pad and turns it into key input, until WM_DESTROY lets go of any key still held.
 */
#include "dialogs/AboutDialog.h"

#include "host/Backend.h"
#include "host/Png.h"
#include "platform/DialogControls.h"
#include "platform/frame/DialogControlsPad.h"
#include "resources/About.h"
#include "resources/PictureResources.h"

namespace {
constexpr uint32_t kPicture = 1004;
constexpr uint32_t kScriptVersion = 1106;
// The pad's Return only: the first of the pad-to-key pairs.
constexpr size_t kReturnOnly = 1;

// If the resource can't be read as a PNG, the item is left as it was and the box opens all the
// same.
void ShowTitlePicture(host::Dialog* dialog) {
  host::PngPicture picture;
  if (!host::ReadPngData(resources::FindPicture(resources::kAboutPicture), picture)) return;
  dialog->SetItemPixels(kPicture, picture.pixels.data(), static_cast<int32_t>(picture.width),
                        static_cast<int32_t>(picture.height));
}
}  // namespace

intptr_t CAboutDialog::DoModal(host::DialogOwner parent, uint16_t templateId, CInputState* input,
                               const std::string& versionSjis) {
  scriptVersion_ = versionSjis;
  input_ = input;
  return CModalDialog::DoModal(parent, templateId);
}

intptr_t CAboutDialog::DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
  switch (message) {
    case host::WM_INITDIALOG:
      dialog->SetItemText(kScriptVersion, scriptVersion_);
      ShowTitlePicture(dialog);
      dialog->SetFocus(host::IDOK);
      dialog->SetTimer(kPadTimerId, kPadTimerMs);
      ResetInputEdges(input_);
      return 0;
    case host::WM_COMMAND: {
      const uint32_t id = host::LowWord(wParam);
      if (id == host::IDOK || id == host::IDCANCEL) {
        // These end codes are what DoModal's caller gets back: 1 for OK, 2 for Cancel. The owner
        // is then told to repaint.
        dialog->End(id == host::IDOK ? 1 : 2);
        dialog->Owner().Invalidate();
      } else if (id == kPicture) {
        // The browser opens the page; the box stays.
        host::GetBackend().ShowUri(dialog, resources::kTitleWebAddress);
      }
      return 0;
    }
    case host::WM_TIMER:
      PadToKeyStep(dialog, input_, kReturnOnly);
      return 0;
    case host::WM_DESTROY:
      // A pad Return that closed the box is released before its timer could see it go.
      StopPadKeys(dialog, input_);
      return 1;
    default:
      return 0;
  }
}
