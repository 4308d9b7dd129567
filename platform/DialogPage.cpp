/*
 * Hands out dialog templates by id and records the one-time control set-up. A load looks in the
 * process-wide table first and parses the built-in resource only on a miss. A template added at
 * run time therefore also replaces one already loaded.
 */
#include "platform/DialogPage.h"

#include <cstdio>
#include <map>
#include <string>

#include "resources/DialogResources.h"

namespace {

// Bars, tabs and up-down controls.
constexpr uint32_t kControlClasses = 0x1C;

struct CommonControlsRecord {
  uint32_t size = 0;  // non-zero once done
  uint32_t classes = 0;
};
CommonControlsRecord g_commonControls;

std::map<uint16_t, std::shared_ptr<const host::DialogTemplate>>& LoadedTemplates() {
  // Never deleted, so the table can still be used while static objects are destroyed.
  static auto* loaded = new std::map<uint16_t, std::shared_ptr<const host::DialogTemplate>>;
  return *loaded;
}

}  // namespace

CCommonControlsInit::CCommonControlsInit() {
  // GTK needs no set-up of its own; the record only marks it done once per process.
  if (g_commonControls.size == 0) g_commonControls = CommonControlsRecord{8, kControlClasses};
}

uint32_t CCommonControlsInit::Classes() { return g_commonControls.classes; }

intptr_t CDialogPageBase::DlgProc(host::Dialog*, uint32_t, uintptr_t, intptr_t) { return 0; }

void AddDialogTemplate(std::shared_ptr<const host::DialogTemplate> tpl) {
  // The id is read before the assignment empties tpl.
  if (tpl) LoadedTemplates()[tpl->id] = std::move(tpl);
}

std::shared_ptr<const host::DialogTemplate> LoadDialogTemplate(uint16_t templateId) {
  auto& loaded = LoadedTemplates();
  auto it = loaded.find(templateId);
  if (it != loaded.end()) return it->second;
  std::string_view ui = resources::FindDialogResource(templateId);
  if (ui.empty()) {
    std::fprintf(stderr, "dialog template %u is not built into the program\n", templateId);
    return nullptr;
  }
  std::string error;
  auto tpl = host::ParseDialogTemplate(templateId, ui, &error);
  if (!tpl) std::fprintf(stderr, "%s\n", error.c_str());
  // A failed parse is stored as null too, so its error is printed only the first time; a missing
  // resource is not stored and is reported at each load.
  loaded[templateId] = tpl;
  return tpl;
}
