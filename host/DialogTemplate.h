#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// What a dialog control is; decides which messages it takes and which it reports.
enum class ControlKind : uint8_t {
  Button,       // push button (GtkButton)
  CheckBox,     // GtkCheckButton
  RadioButton,  // GtkRadioButton
  Static,       // text (GtkLabel)
  Group,        // group box with a label (GtkFrame)
  Sample,       // framed area the dialog paints pixels into (GtkDrawingArea)
  Picture,      // picture that reports clicks (GtkEventBox)
  Image,        // icon or bitmap without notifications (GtkImage)
  Edit,         // text field (GtkEntry, or the entry of a GtkSpinButton)
  UpDown,       // the arrows of a GtkSpinButton: the GtkAdjustment named with the id
  Trackbar,     // GtkScale
  ComboList,    // drop-down list (GtkComboBoxText)
  ComboEdit,    // drop-down with an edit field (GtkComboBoxText with an entry)
  ListBox,      // GtkListBox
  Tab,          // tab control (GtkNotebook)
};

// One control of a template: the GtkBuilder object whose id is the control id.
struct ControlTemplate {
  uint32_t id = 0;
  ControlKind kind = ControlKind::Static;
  std::string gtkClass;
  std::string text;  // UTF-8, '&' marks the mnemonic
  bool enabled = true;
  bool visible = true;
  bool isDefault = false;  // the default push button
  bool readOnly = false;
  uint32_t group = 0;  // radio buttons: the id of the first button of the group
  uint32_t buddy = 0;  // up-down: the edit that shows its position
  int32_t minimum = 0;
  int32_t maximum = 100;
  int32_t position = 0;
  std::vector<std::string> items;  // UTF-8
};

// A dialog template: one GtkBuilder file. The root object "dialog" (a GtkDialog) makes a
// window; a root "page" (any container) makes a page placed inside another dialog, in that
// dialog's object "client" (a GtkFixed, which also gives the client size). Controls are the
// objects whose id is a number, in file order (the tab order); sizes are pixels at 1.5 per
// dialog unit. An up-down control is the GtkAdjustment named with its id, used by the
// GtkSpinButton that is its edit; radio groups follow the "group" property.
struct DialogTemplate {
  uint16_t id = 0;
  bool isPage = false;
  std::string caption;  // UTF-8
  int32_t width = 0;    // client size in pixels: the size request of the object "client"
  int32_t height = 0;
  std::vector<ControlTemplate> controls;
  // The static that carries a message box's text (style class "box-text"); 0 for other
  // dialogs. The headless backend records the runs of such templates as boxes.
  uint32_t boxTextId = 0;
  std::string ui;  // the GtkBuilder text itself

  const ControlTemplate* Find(uint32_t controlId) const;
};

// Reads a GtkBuilder file into a template; null (with the reason in error) when it is not
// one: bad XML, no root object, a control id used twice.
std::shared_ptr<const DialogTemplate> ParseDialogTemplate(uint16_t id, std::string_view ui,
                                                          std::string* error = nullptr);

}  // namespace host
