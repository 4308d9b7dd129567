#include "host/Dialog.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/GtkDialogView.h"

namespace host {

intptr_t GtkBackend::RunModalDialog(Dialog& dialog) {
  auto view = std::make_unique<GtkDialogView>(*this, dialog);
  if (!view->Build(true)) return -1;
  GtkDialogView* shown = view.get();
  dialog.SetView(std::move(view));
  dialog.Initialise();
  if (!dialog.Ended()) {
    dialog.Show();
    dialog.Invalidate();
    // gtk_dialog_run nests a main loop; the game's frame is not a GLib source, so no
    // frame runs until it returns.
    shown->RunModal();
  }
  return dialog.EndCode();
}

std::unique_ptr<DialogView> GtkBackend::CreateDialogView(Dialog& dialog) {
  auto view = std::make_unique<GtkDialogView>(*this, dialog);
  if (!view->Build(false)) return nullptr;
  return view;
}

}  // namespace host
