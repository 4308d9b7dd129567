/*
 * Runs a modal dialog and routes its messages to the object stored as a property of the parent.
 * The static procedure receives no object pointer, so DoModal must set the parent and the property
 * before the dialog starts.
 */
#include "platform/ModalDialog.h"

namespace {
constexpr const char* kProperty = "MyDlgStr";
// The parent of the last modal dialog run.
bool g_hasParent = false;
host::DialogOwner g_parent;
}  // namespace

CModalDialog::~CModalDialog() {
  if (g_hasParent) host::RemoveProperty(g_parent, kProperty);
  Destroy();
}

intptr_t CModalDialog::DoModal(host::DialogOwner parent, uint16_t templateId) {
  g_parent = parent;
  g_hasParent = true;
  // Stored as the base pointer because StaticDlgProc casts the property back to exactly that type.
  int linked = host::SetProperty(parent, kProperty, static_cast<CDialogPageBase*>(this));
  if (linked != 1) return linked;
  return host::DialogBox(LoadDialogTemplate(templateId), parent, &CModalDialog::StaticDlgProc);
}

void CModalDialog::Destroy() {
  g_hasParent = false;
  g_parent = host::DialogOwner();
}

intptr_t CModalDialog::StaticDlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  auto* object = g_hasParent ? static_cast<CDialogPageBase*>(host::GetProperty(g_parent, kProperty)) : nullptr;
  return ForwardToLinked(object, dialog, message, wParam, lParam);
}
