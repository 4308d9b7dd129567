#pragma once
#include <cstdint>

#include "platform/DialogPage.h"

// The page layer: a page template shown inside a host dialog. The host's property
// "MyTabDlgStr" links the page to its object, so the host shows one page at a time.
class CTabPageDialog : public CDialogPageBase {
 public:
  CTabPageDialog() = default;
  ~CTabPageDialog() override;

  // Creates, places (x, y, w, h in the host's client pixels) and shows the page; non-zero
  // when it is shown, 0 when the link or the page cannot be made.
  intptr_t CreateTabPage(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y, int32_t w,
                         int32_t h);
  // Destroys the page window of the last page created, if it still exists.
  void Destroy();
  // The page window of the last page created; null when there is none.
  static host::Dialog* Page();

  static intptr_t StaticDlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
};
