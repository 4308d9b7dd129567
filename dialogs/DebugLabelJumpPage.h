#pragma once
#include <cstdint>
#include <vector>

#include "dialogs/DebugPageDialog.h"
#include "game/ScriptFile.h"

// The page "ラベルジャンプ": every label of the script, in the order of its label table,
// and the jump to the chosen one (command 1101 to the container, which passes it on to
// the main window).
class CDebugLabelJumpPage : public CDebugPageDialog {
 public:
  static constexpr uint16_t kTemplate = 129;
  static constexpr uint32_t kJumpCommand = 1101;

  void SetScript(const CScriptFile* script) { script_ = script; }
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

 private:
  void Jump(host::Dialog* page);

  const CScriptFile* script_ = nullptr;
  std::vector<ScriptLabelRecord> labels_;
};
