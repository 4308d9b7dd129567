#pragma once
#include <cstdint>
#include <string>

#include "platform/frame/MessageBox.h"
#include "platform/ModalDialog.h"

class CInputState;
struct SettingsBlock;
struct SaveImageRecord;

// The save list: the hundred slots with the date and chapter comment of each. It saves
// and loads nothing itself: the slot the player picks goes to the main window with
// WM_SAVELOAD_SLOT.
class CSaveListDialog : public CModalDialog {
 public:
  // The dialog's end code: 1 OK, 2 cancel.
  intptr_t DoModal(host::DialogOwner parent, uint16_t templateId, SettingsBlock* settings, SaveImageRecord* saveImage,
                   uint32_t* startMode, CInputState* input, bool save);
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  // The slot's line of the list; true when the slot's file exists. Creates "SaveData/".
  bool FormatSlotLine(std::string& out, uint32_t slot);
  // Saves or loads the slot after the questions the settings ask for; true when the main
  // window was sent the slot.
  bool ConfirmSlot(host::Dialog* dialog, uint32_t slot);
  void PadToKeyEvents(host::Dialog* dialog);

 private:
  // The line selected when the list opens; -1 none.
  int32_t StartLine() const;
  void FillList(host::Dialog* dialog);
  void Close(host::Dialog* dialog, intptr_t code);
  bool Ask(host::Dialog* dialog, const std::string& textSjis);

  SettingsBlock* settings_ = nullptr;
  SaveImageRecord* saveImage_ = nullptr;
  uint32_t* startMode_ = nullptr;
  CInputState* input_ = nullptr;
  MyMessageBox box_;
  uint8_t saveMode_ = 0;  // 1 save, 0 load
};

constexpr uint16_t kSaveListTemplate = 138;
