#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "dialogs/DebugPageDialog.h"

// The page "ラベルジャンプ": every label of the script, in the order of its label table,
// and the jump to the chosen one (command 1101 to the container, which passes it on to
// the main window).
class CDebugLabelJumpPage : public CDebugPageDialog {
 public:
  static constexpr uint16_t kTemplate = 129;
  static constexpr uint32_t kJumpCommand = 1101;

  // Copies the label numbers of the script's label table, in table order.
  using LabelCopy = std::function<void(std::vector<uint32_t>& labels)>;
  // The labels to list (none: no script), and the first number the script's own jumps
  // refuse, which the page refuses too.
  void SetLabels(LabelCopy copy, uint32_t labelLimit) {
    copy_ = std::move(copy);
    labelLimit_ = labelLimit;
  }
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

 private:
  void Jump(host::Dialog* page);

  LabelCopy copy_;
  uint32_t labelLimit_ = 0;
  std::vector<uint32_t> labels_;
};
