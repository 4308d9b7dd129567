#include "platform/TabPageDialog.h"

namespace {
constexpr const char* kProperty = "MyTabDlgStr";
// The host of the last page created, and that page.
host::Dialog* g_parent = nullptr;
host::Dialog* g_page = nullptr;
}  // namespace

CTabPageDialog::~CTabPageDialog() {
  Destroy();
  if (g_parent) host::RemoveProperty(g_parent, kProperty);
}

intptr_t CTabPageDialog::CreateTabPage(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y,
                                       int32_t w, int32_t h) {
  g_parent = parent;
  int linked = host::SetProperty(parent, kProperty, static_cast<CDialogPageBase*>(this));
  if (linked != 1) return linked;
  g_page = host::CreateDialog(LoadDialogTemplate(templateId), parent, &CTabPageDialog::StaticDlgProc);
  if (!g_page) return 0;
  g_page->Move(RECT{x, y, x + w, y + h});
  g_page->Show();
  // Painted at once, before the caller goes on.
  g_page->Invalidate();
  g_page->Paint();
  return 1;
}

void CTabPageDialog::Destroy() {
  if (!g_page) return;
  host::Dialog* page = g_page;
  g_page = nullptr;
  host::DestroyDialog(page);
}

host::Dialog* CTabPageDialog::Page() { return host::IsDialog(g_page) ? g_page : nullptr; }

intptr_t CTabPageDialog::StaticDlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // However the page goes (its host closing, say), it is no longer the page to destroy.
  if (message == host::WM_DESTROY && dialog == g_page) g_page = nullptr;
  auto* object = g_parent ? static_cast<CDialogPageBase*>(host::GetProperty(g_parent, kProperty)) : nullptr;
  return ForwardToLinked(object, dialog, message, wParam, lParam);
}
