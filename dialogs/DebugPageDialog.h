#pragma once
#include <cstdint>
#include <string>

#include "platform/DialogPage.h"

// The page layer of the debug window: one page template at a time inside the window.
// The window's property "MyDebugDlgStr" links the page shown to its object, apart from
// the settings dialog's pages, so both can be open together.
class CDebugPageDialog : public CDialogPageBase {
 public:
  CDebugPageDialog() = default;
  // A page object that goes takes its window with it.
  ~CDebugPageDialog() override;

  // Creates the page inside the container, places it (x, y, w, h in the container's
  // client pixels), shows and paints it; false when the link or the page cannot be made.
  bool CreatePage(host::Dialog* container, uint16_t templateId, int32_t x, int32_t y, int32_t w, int32_t h);
  // True while this object's page window is the one that exists.
  bool IsShown() const;

  // The one page window that exists, if any.
  static host::Dialog* Page();
  static void DestroyPage();

  static intptr_t StaticDlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
};

// A field's text, set only when it differs: the pages are fed on nearly every instruction,
// and an unchanged field need not be redrawn.
inline void SetFieldText(host::Dialog* dialog, uint32_t id, const std::string& text) {
  std::string shown;
  if (dialog->GetItemText(id, shown) && shown == text) return;
  dialog->SetItemText(id, text);
}
