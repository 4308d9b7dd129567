#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/Backend.h"
#include "host/Dialog.h"
#include "host/DialogTemplate.h"

namespace dialog_test {

// A template from GtkBuilder text; the test fails loudly when it does not read.
inline std::shared_ptr<const host::DialogTemplate> Template(uint16_t id, const std::string& ui) {
  std::string error;
  auto tpl = host::ParseDialogTemplate(id, ui, &error);
  EXPECT_NE(tpl, nullptr) << error;
  return tpl;
}

// A dialog window template: the root "dialog" with a client area holding the controls.
inline std::string DialogUi(const std::string& controls, const std::string& caption = "") {
  return "<interface><object class=\"GtkDialog\" id=\"dialog\"><property name=\"title\">" + caption +
         "</property><child internal-child=\"vbox\"><object class=\"GtkBox\"><child>"
         "<object class=\"GtkFixed\" id=\"client\"><property name=\"width-request\">300</property>"
         "<property name=\"height-request\">200</property>" +
         controls + "</object></child></object></child></object></interface>";
}

// A page template: the root "page" holding the controls.
inline std::string PageUi(const std::string& controls) {
  return "<interface><object class=\"GtkFixed\" id=\"page\">" + controls + "</object></interface>";
}

inline std::string Child(const std::string& object) { return "<child>" + object + "</child>"; }

// No scripted dialog left over from another test, no runs recorded.
inline void ClearDialogRecords(host::HeadlessBackend& backend) {
  backend.dialogs.clear();
  backend.dialogScripts.clear();
}

}  // namespace dialog_test
