/*
 * Keeps one page window at a time and routes its messages to the page object linked through a
 * property on the container. The container and page pointers are shared by all page objects, so an
 * object compares the link with itself to know whether the window is its own. CreatePage sets the
 * link before the window is made, so messages during creation already find their object.
 */
#include "dialogs/DebugPageDialog.h"

#include "host/Geometry.h"

namespace {
constexpr const char* kProperty = "MyDebugDlgStr";
// The container the pages go into, and the one page window that exists.
host::Dialog* g_container = nullptr;
host::Dialog* g_page = nullptr;

CDialogPageBase* Linked() {
  return host::IsDialog(g_container) ? static_cast<CDialogPageBase*>(host::GetProperty(g_container, kProperty))
                                     : nullptr;
}
}  // namespace

CDebugPageDialog::~CDebugPageDialog() {
  if (Linked() != this) return;
  DestroyPage();
  host::RemoveProperty(g_container, kProperty);
}

// A page still open would drop out of g_page here, so the caller destroys it first, as
// CDebugWindow::ShowPage does.
bool CDebugPageDialog::CreatePage(host::Dialog* container, uint16_t templateId, int32_t x, int32_t y, int32_t w,
                                  int32_t h) {
  g_container = container;
  if (host::SetProperty(container, kProperty, static_cast<CDialogPageBase*>(this)) != 1) return false;
  g_page = host::CreateDialog(LoadDialogTemplate(templateId), container, &CDebugPageDialog::StaticDlgProc);
  if (!g_page) return false;
  g_page->Move(RECT{x, y, x + w, y + h});
  g_page->Show();
  g_page->Invalidate();
  g_page->Paint();
  return true;
}

bool CDebugPageDialog::IsShown() const { return Page() && Linked() == this; }

host::Dialog* CDebugPageDialog::Page() { return host::IsDialog(g_page) ? g_page : nullptr; }

void CDebugPageDialog::DestroyPage() {
  host::Dialog* page = Page();
  // Cleared first, so handlers running during the destruction already find no page.
  g_page = nullptr;
  if (page) host::DestroyDialog(page);
}

intptr_t CDebugPageDialog::StaticDlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // However the page goes (its container closing, say), it is no longer the one shown.
  if (message == host::WM_DESTROY && dialog == g_page) g_page = nullptr;
  return ForwardToLinked(Linked(), dialog, message, wParam, lParam);
}
