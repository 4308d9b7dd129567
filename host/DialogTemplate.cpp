/*
 * Turns GtkBuilder XML into a DialogTemplate in stages. XmlReader builds a tree of XmlNode,
 * CollectObjects flattens its object elements into a list of UiObject in document order, and
 * ParseDialogTemplate goes over that list twice: first for the root, caption, client size and an
 * index by id, then for the controls. The index must be complete before the second pass, because a
 * trackbar may name an adjustment that stands later in the text. A syntax error travels up as
 * false with a reason, and ParseDialogTemplate turns it into null.
 */
#include "host/DialogTemplate.h"

#include <cstdlib>
#include <map>
#include <set>

namespace host {
namespace {

// The little of XML that GtkBuilder files use: elements, attributes, text, comments.
struct XmlNode {
  std::string name;
  std::map<std::string, std::string> attributes;
  // Text runs and CDATA directly inside the element, joined in order and not trimmed, so the
  // indentation between child elements lands here too.
  std::string text;
  std::vector<XmlNode> children;

  // A missing attribute and an empty one look the same to the caller.
  std::string Attribute(const std::string& key) const {
    auto it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
  }
};

// Recursive descent over one cursor: ReadContent and ReadElement call each other, one level per
// nested element, and the first failure unwinds them all.
class XmlReader {
 public:
  explicit XmlReader(std::string_view text) : s_(text) {}

  bool ReadDocument(XmlNode& root, std::string& error) {
    root.name = "#document";
    if (!ReadContent(root, error)) return false;
    // ReadContent also stops, successfully, at a closing tag. No element is open at this level, so
    // text left over means a stray one.
    if (pos_ < s_.size()) return Fail(error, "unexpected closing tag");
    return true;
  }

 private:
  bool Fail(std::string& error, const char* what) {
    error = std::string(what) + " at offset " + std::to_string(pos_);
    return false;
  }

  // Near the end of the text substr gives a shorter piece, which simply fails to match; pos_ must
  // not exceed the size.
  bool StartsWith(std::string_view prefix) const { return s_.substr(pos_, prefix.size()) == prefix; }

  // Moves past the next occurrence of end. On failure pos_ stays at the start of the markup, so
  // the reported offset points there.
  bool Skip(std::string_view end, std::string& error) {
    size_t at = s_.find(end, pos_);
    if (at == std::string_view::npos) return Fail(error, "unterminated markup");
    pos_ = at + end.size();
    return true;
  }

  // Expands the five predefined entities and numeric references: both "&#65;" and "&#x41;" give
  // "A". An unknown entity is copied through unchanged, with its ampersand and semicolon.
  static std::string Decode(std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      size_t semi = raw.find(';', i);
      if (semi == std::string_view::npos) {
        out += raw[i];
        continue;
      }
      std::string_view entity = raw.substr(i + 1, semi - i - 1);
      if (entity == "amp") out += '&';
      else if (entity == "lt") out += '<';
      else if (entity == "gt") out += '>';
      else if (entity == "quot") out += '"';
      else if (entity == "apos") out += '\'';
      else if (!entity.empty() && entity[0] == '#') {
        unsigned long cp = entity.size() > 1 && entity[1] == 'x'
                               ? std::strtoul(std::string(entity.substr(2)).c_str(), nullptr, 16)
                               : std::strtoul(std::string(entity.substr(1)).c_str(), nullptr, 10);
        AppendUtf8(out, cp);
      } else {
        out.append(raw.substr(i, semi - i + 1));
      }
      // Continues after the semicolon, since the loop's own increment steps over it.
      i = semi;
    }
    return out;
  }

  // Encodes one code point in one to four bytes. For example 0x3042 takes the three-byte branch
  // and gives E3 81 82.
  static void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  static bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':' || c == '.';
  }

  void SkipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }

  // Returns an empty string without moving when no name character is at the cursor. Callers must
  // treat that as an error, or the attribute loop would never advance.
  std::string ReadName() {
    size_t start = pos_;
    while (pos_ < s_.size() && IsNameChar(s_[pos_])) ++pos_;
    return std::string(s_.substr(start, pos_ - start));
  }

  // Children and text of parent, up to its closing tag (left unread) or the end.
  bool ReadContent(XmlNode& parent, std::string& error) {
    // The order of these tests matters: comments and CDATA also begin with "<!", and every kind of
    // markup begins with "<", so the longer prefixes come first.
    while (pos_ < s_.size()) {
      if (StartsWith("<!--")) {
        if (!Skip("-->", error)) return false;
      } else if (StartsWith("<?")) {
        if (!Skip("?>", error)) return false;
      } else if (StartsWith("<![CDATA[")) {
        // 9 is the length of the opening mark. After Skip the cursor is past the three-character
        // end mark, hence the minus 3 below. CDATA is taken raw, without entity decoding.
        size_t start = pos_ + 9;
        if (!Skip("]]>", error)) return false;
        parent.text.append(s_.substr(start, pos_ - 3 - start));
      } else if (StartsWith("<!")) {
        if (!Skip(">", error)) return false;
      } else if (StartsWith("</")) {
        // The closing tag stays unread so that ReadElement can compare its name with the opening
        // one.
        return true;
      } else if (s_[pos_] == '<') {
        XmlNode child;
        if (!ReadElement(child, error)) return false;
        parent.children.push_back(std::move(child));
      } else {
        size_t next = s_.find('<', pos_);
        if (next == std::string_view::npos) next = s_.size();
        parent.text += Decode(s_.substr(pos_, next - pos_));
        pos_ = next;
      }
    }
    return true;
  }

  // Expects the cursor on the opening bracket and leaves it just after the element. A self-closing
  // tag returns early, with no children or text.
  bool ReadElement(XmlNode& node, std::string& error) {
    ++pos_;  // '<'
    node.name = ReadName();
    if (node.name.empty()) return Fail(error, "element without a name");
    for (;;) {
      SkipSpace();
      if (pos_ >= s_.size()) return Fail(error, "unterminated tag");
      if (StartsWith("/>")) {
        pos_ += 2;
        return true;
      }
      if (s_[pos_] == '>') {
        ++pos_;
        break;
      }
      std::string key = ReadName();
      if (key.empty()) return Fail(error, "bad attribute");
      SkipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '=') return Fail(error, "attribute without a value");
      ++pos_;
      SkipSpace();
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) return Fail(error, "unquoted attribute");
      char quote = s_[pos_++];
      // Only the quote character that opened the value ends it, so the other kind may appear
      // inside.
      size_t end = s_.find(quote, pos_);
      if (end == std::string_view::npos) return Fail(error, "unterminated attribute");
      node.attributes[key] = Decode(s_.substr(pos_, end - pos_));
      pos_ = end + 1;
    }
    if (!ReadContent(node, error)) return false;
    // ReadContent also succeeds at the end of the text; this check catches an element that was
    // never closed.
    if (!StartsWith("</")) return Fail(error, "missing closing tag");
    pos_ += 2;
    std::string closing = ReadName();
    SkipSpace();
    if (closing != node.name || pos_ >= s_.size() || s_[pos_] != '>') return Fail(error, "mismatched closing tag");
    ++pos_;
    return true;
  }

  std::string_view s_;
  size_t pos_ = 0;
};

// A GtkBuilder object with what the controls need of it.
struct UiObject {
  std::string gtkClass;
  std::string id;
  std::map<std::string, std::string> properties;
  std::set<std::string> styleClasses;
  std::vector<std::string> items;
};

// Adds an object before the objects nested in it, which keeps the list in file order. The
// controls, and so the tab order, inherit that order.
void CollectObjects(const XmlNode& node, std::vector<UiObject>& out) {
  if (node.name == "object") {
    UiObject object;
    object.gtkClass = node.Attribute("class");
    object.id = node.Attribute("id");
    for (const XmlNode& child : node.children) {
      if (child.name == "property") {
        object.properties[child.Attribute("name")] = child.text;
      } else if (child.name == "style") {
        for (const XmlNode& cls : child.children)
          if (cls.name == "class") object.styleClasses.insert(cls.Attribute("name"));
      } else if (child.name == "items") {
        for (const XmlNode& item : child.children)
          if (item.name == "item") object.items.push_back(item.text);
      }
    }
    out.push_back(std::move(object));
  }
  // Descends through every element, not only objects, because nested objects sit inside wrappers
  // such as child elements.
  for (const XmlNode& child : node.children) CollectObjects(child, out);
}

// A control id: a decimal number 1..65535.
uint32_t ControlId(const std::string& id) {
  // Zero means "not a control". The length limit keeps the number small enough for strtoul;
  // "70000" passes it but is refused by the range check below.
  if (id.empty() || id.size() > 5) return 0;
  for (char c : id)
    if (c < '0' || c > '9') return 0;
  unsigned long v = std::strtoul(id.c_str(), nullptr, 10);
  return v <= 0xFFFF ? static_cast<uint32_t>(v) : 0;
}

// Not the opposite of IsFalse: a missing or unrecognised value makes both return false. The caller
// sets the default by choosing which one to ask.
bool IsTrue(const UiObject& o, const char* property) {
  auto it = o.properties.find(property);
  if (it == o.properties.end()) return false;
  const std::string& v = it->second;
  return v == "True" || v == "true" || v == "TRUE" || v == "yes" || v == "1";
}

bool IsFalse(const UiObject& o, const char* property) {
  auto it = o.properties.find(property);
  if (it == o.properties.end()) return false;
  const std::string& v = it->second;
  return v == "False" || v == "false" || v == "FALSE" || v == "no" || v == "0";
}

// The fallback serves only a missing property; text that is not a number gives 0. Fractions are
// cut towards zero, so "12.9" becomes 12.
int32_t Number(const UiObject& o, const char* property, int32_t fallback) {
  auto it = o.properties.find(property);
  if (it == o.properties.end()) return fallback;
  return static_cast<int32_t>(std::strtod(it->second.c_str(), nullptr));
}

std::string Property(const UiObject& o, const char* property) {
  auto it = o.properties.find(property);
  return it == o.properties.end() ? std::string() : it->second;
}

// GtkBuilder marks mnemonics with '_' (use-underline); the dialogs' own texts use '&'.
std::string MnemonicText(const UiObject& o) {
  std::string text = Property(o, "label");
  // With underlines in use, "_Save__As" becomes "&Save_As": a single underscore marks the
  // mnemonic, a doubled one stands for itself.
  if (!IsTrue(o, "use-underline")) return text;
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && i + 1 < text.size() && text[i + 1] == '_') {
      out += '_';
      ++i;
    } else if (text[i] == '_') {
      out += '&';
    } else {
      out += text[i];
    }
  }
  return out;
}

// Returns false and leaves kind untouched for a class outside the table.
bool KindOf(const std::string& gtkClass, const UiObject& o, ControlKind& kind) {
  static const std::map<std::string, ControlKind> kinds = {
      {"GtkButton", ControlKind::Button},        {"GtkCheckButton", ControlKind::CheckBox},
      {"GtkRadioButton", ControlKind::RadioButton}, {"GtkLabel", ControlKind::Static},
      {"GtkFrame", ControlKind::Group},          {"GtkDrawingArea", ControlKind::Sample},
      {"GtkEventBox", ControlKind::Picture},     {"GtkImage", ControlKind::Image},
      {"GtkEntry", ControlKind::Edit},           {"GtkSpinButton", ControlKind::Edit},
      {"GtkScale", ControlKind::Trackbar},       {"GtkComboBoxText", ControlKind::ComboList},
      {"GtkListBox", ControlKind::ListBox},      {"GtkNotebook", ControlKind::Tab},
      {"GtkAdjustment", ControlKind::UpDown},
  };
  auto it = kinds.find(gtkClass);
  if (it == kinds.end()) return false;
  kind = it->second;
  // One GTK class covers both combo kinds; only this property tells them apart.
  if (kind == ControlKind::ComboList && IsTrue(o, "has-entry")) kind = ControlKind::ComboEdit;
  return true;
}

}  // namespace

// The pointer refers into controls, so it lives no longer than the template.
const ControlTemplate* DialogTemplate::Find(uint32_t controlId) const {
  for (const ControlTemplate& c : controls)
    if (c.id == controlId) return &c;
  return nullptr;
}

std::shared_ptr<const DialogTemplate> ParseDialogTemplate(uint16_t id, std::string_view ui, std::string* error) {
  std::string why;
  auto fail = [&](std::string reason) -> std::shared_ptr<const DialogTemplate> {
    if (error) *error = "dialog template " + std::to_string(id) + ": " + reason;
    return nullptr;
  };
  XmlNode document;
  XmlReader reader(ui);
  if (!reader.ReadDocument(document, why)) return fail(why);
  std::vector<UiObject> objects;
  CollectObjects(document, objects);

  auto t = std::make_shared<DialogTemplate>();
  t->id = id;
  t->ui = std::string(ui);
  // Holds pointers into objects, which must not grow or be reordered from here on.
  std::map<std::string, const UiObject*> byId;
  bool haveRoot = false;
  for (const UiObject& o : objects) {
    if (!o.id.empty()) byId[o.id] = &o;
    if (o.id == "dialog") {
      haveRoot = true;
      t->caption = Property(o, "title");
    } else if (o.id == "page") {
      haveRoot = true;
      t->isPage = true;
    } else if (o.id == "client") {
      t->width = Number(o, "width-request", 0);
      t->height = Number(o, "height-request", 0);
    }
  }
  if (!haveRoot) return fail("no object named \"dialog\" or \"page\"");

  std::set<uint32_t> seen;
  for (const UiObject& o : objects) {
    uint32_t controlId = ControlId(o.id);
    // Objects with a word for an id, or none, are layout and helpers. They are skipped before the
    // class check, so an unsupported class is an error only on a numbered object.
    if (controlId == 0) continue;
    ControlTemplate c;
    c.id = controlId;
    c.gtkClass = o.gtkClass;
    if (!KindOf(o.gtkClass, o, c.kind)) return fail("control " + o.id + " has the unsupported class " + o.gtkClass);
    if (!seen.insert(controlId).second) return fail("control id " + o.id + " used twice");
    // An edit's content is taken literally; other kinds show a label that may carry a mnemonic.
    c.text = c.kind == ControlKind::Edit ? Property(o, "text") : MnemonicText(o);
    // Controls are enabled, visible and editable unless the file says otherwise, but the default
    // button must be marked explicitly.
    c.enabled = !IsFalse(o, "sensitive");
    c.visible = !IsFalse(o, "visible");
    c.isDefault = IsTrue(o, "has-default");
    c.readOnly = IsFalse(o, "editable");
    c.items = o.items;
    if (c.kind == ControlKind::RadioButton) {
      uint32_t leader = ControlId(Property(o, "group"));
      // A button that names no numeric group leads its own. If 1001 has no group and 1002 names
      // 1001, both end up in group 1001.
      c.group = leader ? leader : controlId;
    }
    // The whole list is searched for the edit, since the spin button may stand before or after its
    // adjustment. The buddy stays 0 when none uses it.
    if (c.kind == ControlKind::UpDown) {
      c.minimum = Number(o, "lower", 0);
      c.maximum = Number(o, "upper", 100);
      c.position = Number(o, "value", c.minimum);
      // The edit that shows the position: the spin button using this adjustment.
      for (const UiObject& other : objects)
        if (other.gtkClass == "GtkSpinButton" && Property(other, "adjustment") == o.id) c.buddy = ControlId(other.id);
    }
    if (c.kind == ControlKind::Trackbar) {
      // The adjustment is looked up by name and needs no numeric id. Without one the trackbar
      // keeps the ControlTemplate defaults, 0 to 100 at position 0.
      auto adj = byId.find(Property(o, "adjustment"));
      if (adj != byId.end()) {
        c.minimum = Number(*adj->second, "lower", 0);
        c.maximum = Number(*adj->second, "upper", 100);
        c.position = Number(*adj->second, "value", c.minimum);
      }
    }
    if (o.styleClasses.count("box-text")) t->boxTextId = controlId;
    t->controls.push_back(std::move(c));
  }
  // Removes text left by an earlier call, so after success the caller's string is empty.
  if (error) error->clear();
  return t;
}

}  // namespace host
