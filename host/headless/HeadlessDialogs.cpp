/*
 * Runs dialogs to their end without a screen: each is initialised, painted, then driven by a
 * queued script or a queued box answer, and what happened is recorded. Font and link requests are
 * likewise logged, and fonts are answered from a queue.
 */
#include "host/Backend.h"
#include "host/Dialog.h"

namespace host {

std::unique_ptr<DialogView> HeadlessBackend::CreateDialogView(Dialog&) { return nullptr; }

intptr_t HeadlessBackend::RunModalDialog(Dialog& dialog) {
  dialog.Initialise();
  // Initialising can do away with the dialog, so it is looked up before it is touched again; in
  // that case no run is recorded.
  if (!IsDialog(&dialog)) return 0;
  // Shown, it paints once, as on the desktop.
  dialog.Show();
  dialog.Invalidate();
  dialog.Paint();
  const uint32_t boxText = dialog.Template().boxTextId;
  if (boxText) {
    Box box;
    box.owner = dialog.Owner().TopWindow();
    dialog.GetItemText(boxText, box.text);
    box.caption = dialog.Caption();
    box.flags = MB_YESNO;
    box.templateId = dialog.TemplateId();
    boxes.push_back(box);
  }
  DialogRun run;
  run.templateId = dialog.TemplateId();
  run.caption = dialog.Caption();
  if (!dialog.Ended()) {
    if (!dialogScripts.empty()) {
      // Taken off the queue before it runs, so a dialog opened from inside the script gets the
      // next script, not this one again.
      DialogScript script = std::move(dialogScripts.front());
      dialogScripts.pop_front();
      script(dialog);
    } else if (boxText) {
      // A box answers like the plain one: the first button unless told otherwise.
      int32_t answer = IDYES;
      if (!boxAnswers.empty()) {
        answer = boxAnswers.front();
        boxAnswers.pop_front();
      }
      if (answer == IDYES || answer == IDOK) dialog.UserClick(1);
      else if (answer == IDNO) dialog.UserClick(2);
      else dialog.UserClose();
    }
    // A dialog still open after its script or click is closed as by the user, so the run does not
    // hang.
    if (!dialog.Ended()) dialog.UserClose();
    if (!dialog.Ended() && IsDialog(&dialog)) dialog.Paint();
  }
  run.abandoned = !dialog.Ended();
  run.endCode = run.abandoned ? -1 : dialog.EndCode();
  dialogs.push_back(run);
  return run.endCode;
}

bool HeadlessBackend::ChooseFont(Dialog*, FontChoice& choice) {
  fontRequests.push_back(choice);
  if (fontAnswers.empty()) return false;
  FontChoice answer = std::move(fontAnswers.front());
  fontAnswers.pop_front();
  // An empty face name is a queued refusal: the caller's choice stays as it was.
  if (answer.faceSjis.empty()) return false;
  choice = std::move(answer);
  return true;
}

bool HeadlessBackend::ShowUri(Dialog*, const std::string& uri) {
  shownUris.push_back(uri);
  return true;
}

}  // namespace host
