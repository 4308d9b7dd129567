/*
 * Lists the save slots and turns a pick, by double click or by OK, into a message to the main
 * window. DoModal keeps the caller's pointers and runs the dialog; WM_INITDIALOG then fills the
 * list and selects a line. Both ways of picking meet in ConfirmSlot, which asks what the settings
 * require before it sends anything. A line's position is its slot number, so lines go in by slot
 * order with none skipped. A timer drives the pad handling while the list is open.
 */
#include "dialogs/SaveListDialog.h"

#include <cstdio>

#include "records/SettingsRecords.h"
#include "host/Files.h"
#include "host/Text.h"
#include "host/Window.h"
#include "platform/DialogControls.h"
#include "resources/MenuResources.h"
#include "platform/SaveSlotFiles.h"
#include "platform/frame/DialogControlsPad.h"
#include "records/SaveImage.h"

namespace {

constexpr uint32_t kSlotList = 1103;
// Slot files are read directly at this offset, so their bytes must be laid out as in
// SaveImageRecord.
constexpr size_t kCommentOffset = offsetof(SaveImageRecord, chapterComment);
// One less than the buffer in FormatSlotLine, whose zeroed last byte ends the text even when the
// file's bytes contain no zero.
constexpr size_t kCommentLength = 255;

}  // namespace

intptr_t CSaveListDialog::DoModal(host::DialogOwner parent, uint16_t templateId, SettingsBlock* settings,
                                  SaveImageRecord* saveImage, uint32_t* startMode, CInputState* input, bool save) {
  settings_ = settings;
  saveImage_ = saveImage;
  startMode_ = startMode;
  input_ = input;
  saveMode_ = save ? 1 : 0;
  return CModalDialog::DoModal(parent, templateId);
}

bool CSaveListDialog::FormatSlotLine(std::string& out, uint32_t slot) {
  host::CreateFolder("SaveData/");
  const uint32_t mode = saveImage_ ? saveImage_->startMode : 0;
  char line[512];
  std::snprintf(line, sizeof line, "%03d.  --------------  ------------  ----------------", static_cast<int>(slot));
  // The placeholder goes out first and stays unless both reads below succeed; for slot 7 it begins
  // with "007.".
  out = line;
  if (!SlotFileExists(slot, mode)) return false;
  // A file too short for its comment keeps the empty line, and still counts as a save.
  char comment[kCommentLength + 1] = {};
  SlotFileDate date;
  if (ReadSlotFileBytes(slot, mode, kCommentOffset, kCommentLength, comment) && ReadSlotFileDate(slot, mode, date)) {
    std::snprintf(line, sizeof line, "%03d. %s%s%s- %s%s%s- %s", static_cast<int>(slot), date.year.c_str(),
                  date.month.c_str(), date.day.c_str(), date.hour.c_str(), date.minute.c_str(), date.second.c_str(),
                  comment);
    out = line;
  }
  return true;
}

int32_t CSaveListDialog::StartLine() const {
  // The start mode indexes the two slot tables below, so it is checked before either is read.
  if (!settings_ || !startMode_ || *startMode_ >= kSaveStartModeCount) return -1;
  const SaveDialogSettingsRec& s = settings_->saveDialog;
  const bool selectLast = saveMode_ ? s.selectLastOnSave == 1 : s.selectLastOnLoad == 1;
  if (!selectLast) return 0;
  const bool handSavesOnly = saveMode_ ? s.notAutosaveOnSave == 1 : s.notAutosaveOnLoad == 1;
  const uint32_t slot = handSavesOnly ? s.lastSavedSlot[*startMode_] : s.lastUsedSlot[*startMode_];
  // A stored number of kSaveSlotCount or more has no line in the list and gives no selection
  // instead.
  return slot < kSaveSlotCount ? static_cast<int32_t>(slot) : -1;
}

void CSaveListDialog::FillList(host::Dialog* dialog) {
  std::string line;
  for (uint32_t slot = 0; slot < kSaveSlotCount; ++slot) {
    FormatSlotLine(line, slot);
    dialog->InsertItem(kSlotList, static_cast<int32_t>(slot), line);
  }
}

bool CSaveListDialog::Ask(host::Dialog* dialog, const std::string& textSjis) {
  box_.Show(dialog, kMessageBoxTemplate, input_, textSjis, SJ("確認"));
  // Every result other than MYMB_YES counts as a refusal.
  return box_.result == MYMB_YES;
}

// Saving to an empty slot asks nothing, and loading from one is refused before any question. False
// means that nothing was sent.
bool CSaveListDialog::ConfirmSlot(host::Dialog* dialog, uint32_t slot) {
  std::string line;
  const bool exists = FormatSlotLine(line, slot);
  host::Window* main = dialog->Owner().TopWindow();
  if (!main || !settings_) return false;
  if (saveMode_) {
    if (exists && settings_->saveDialog.confirmOverwrite == 1 && !Ask(dialog, SJ("上書きセーブしますか？"))) return false;
    // The last argument is 0 for a save and 1 for a load. The rebuild below reads the slot files
    // again, so the new date appears only if the save is finished when Send returns.
    main->Send(WM_SAVELOAD_SLOT, slot, 0);
    // The saved slot's line shows its new date and comment.
    for (uint32_t i = 0; i < kSaveSlotCount; ++i) {
      // Each line is taken out and put back at its own position, so line i stays slot i
      // throughout.
      dialog->DeleteItem(kSlotList, static_cast<int32_t>(i));
      FormatSlotLine(line, i);
      dialog->InsertItem(kSlotList, static_cast<int32_t>(i), line);
    }
    return true;
  }
  if (!exists) return false;
  if (settings_->saveDialog.confirmLoad == 1 && !Ask(dialog, SJ("ロードしますか？"))) return false;
  main->Send(WM_SAVELOAD_SLOT, slot, 1);
  return true;
}

void CSaveListDialog::Close(host::Dialog* dialog, intptr_t code) {
  dialog->End(code);
  dialog->Owner().Invalidate();
}

intptr_t CSaveListDialog::DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
  switch (message) {
    case host::WM_INITDIALOG: {
      dialog->SetFocus(host::IDOK);
      RECT ownerRect;
      if (dialog->Owner().Rect(ownerRect)) dialog->CenterOnOwner();
      dialog->SetTimer(kPadTimerId, kPadTimerMs);
      FillList(dialog);
      dialog->SetCaption(saveMode_ ? "SAVE" : "LOAD");
      dialog->SetSelection(kSlotList, StartLine());
      ResetInputEdges(input_);
      // By dialog convention, zero keeps the focus set above instead of letting the system choose
      // it.
      return 0;
    }
    case host::WM_COMMAND: {
      const uint32_t id = host::LowWord(wParam);
      if (id == kSlotList && host::HighWord(wParam) == host::LBN_DBLCLK) {
        const int32_t line = dialog->GetSelection(kSlotList);
        // A refused or empty slot leaves the list open with its selection unchanged.
        if (line < 0 || !ConfirmSlot(dialog, static_cast<uint32_t>(line))) return 0;
        // With the selection cleared, a following OK does not send the same slot again.
        dialog->SetSelection(kSlotList, -1);
        dialog->SetFocus(host::IDOK);
        // settings_ cannot be null here, because ConfirmSlot returns false without it.
        const SaveDialogSettingsRec& s = settings_->saveDialog;
        if ((saveMode_ ? s.closeOnSaveDoubleClick : s.closeOnLoadDoubleClick) == 1) Close(dialog, 1);
      } else if (id == host::IDOK) {
        // OK closes the list with code 1 in every case, even when no line is selected, the slot is
        // empty or the question is refused.
        const int32_t line = dialog->GetSelection(kSlotList);
        if (line >= 0 && ConfirmSlot(dialog, static_cast<uint32_t>(line))) {
          dialog->SetSelection(kSlotList, -1);
          dialog->SetFocus(host::IDOK);
        }
        Close(dialog, 1);
      } else if (id == host::IDCANCEL) {
        Close(dialog, 2);
      }
      return 0;
    }
    case host::WM_TIMER:
      PadToKeyEvents(dialog);
      return 0;
    case host::WM_DESTROY:
      // A pad key that closed the list is let go with it.
      StopPadKeys(dialog, input_);
      return 1;
    default:
      return 0;
  }
}

void CSaveListDialog::PadToKeyEvents(host::Dialog* dialog) { PadToKeyStep(dialog, input_); }
