/*
 * Checks how GtkBuilder text is read into dialog templates: the built-in ones, one made up of many
 * control kinds, and texts that must be refused. The text goes through ParseDialogTemplate, which
 * returns the template or null with a reason, and the tests then look controls up by number with
 * Find. A wrong lookup gives null, so pointers are asserted before they are followed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DialogPage.h"
#include "resources/DialogResources.h"
#include "tests/platform/DialogTestSupport.h"

using dialog_test::Child;
using dialog_test::DialogUi;
using dialog_test::PageUi;

TEST(DialogTemplate, EveryBuiltInTemplateReads) {
  // With an empty list the loop below would pass without having read anything.
  ASSERT_FALSE(resources::DialogResources().empty());
  for (const resources::DialogResource& r : resources::DialogResources()) {
    std::string error;
    EXPECT_NE(host::ParseDialogTemplate(r.id, r.ui, &error), nullptr) << error;
  }
}

TEST(DialogTemplate, MessageBoxTemplateHasItsControls) {
  auto tpl = LoadDialogTemplate(139);
  ASSERT_NE(tpl, nullptr);
  EXPECT_FALSE(tpl->isPage);
  // 135 x 43 dialog units at 1.5 pixels each.
  EXPECT_EQ(tpl->width, 202);
  // The half pixel is dropped: 135 x 1.5 = 202.5 gives 202, and 43 x 1.5 = 64.5 gives 64.
  EXPECT_EQ(tpl->height, 64);
  // The same number as the static control looked up below.
  EXPECT_EQ(tpl->boxTextId, 1104u);
  ASSERT_EQ(tpl->controls.size(), 3u);
  const host::ControlTemplate* yes = tpl->Find(1);
  const host::ControlTemplate* no = tpl->Find(2);
  const host::ControlTemplate* text = tpl->Find(1104);
  ASSERT_TRUE(yes && no && text);
  EXPECT_EQ(yes->kind, host::ControlKind::Button);
  EXPECT_TRUE(yes->isDefault);
  // The ampersand stays in the text; it marks the letter that works as the shortcut.
  EXPECT_EQ(yes->text, "はい(&Y)");
  EXPECT_EQ(no->kind, host::ControlKind::Button);
  EXPECT_FALSE(no->isDefault);
  EXPECT_EQ(no->text, "いいえ(&N)");
  EXPECT_EQ(text->kind, host::ControlKind::Static);
  // An unknown number gives null, so callers have to check before use.
  EXPECT_EQ(LoadDialogTemplate(9999), nullptr);
}

TEST(DialogTemplate, ControlsOfEveryKindTheDialogsUse) {
  // The last piece closes the page object itself, so that the adjustments stand beside the page
  // and not in it. Its final adjustment is left open on purpose: the closing tag that PageUi
  // appends ends it.
  const std::string ui = PageUi(
      Child(R"(<object class="GtkScale" id="1017"><property name="adjustment">speed</property></object>)") +
      Child(R"(<object class="GtkSpinButton" id="1024"><property name="adjustment">1025</property></object>)") +
      Child(R"(<object class="GtkRadioButton" id="1029"><property name="label">低</property></object>)") +
      Child(R"(<object class="GtkRadioButton" id="1030"><property name="group">1029</property></object>)") +
      Child(R"(<object class="GtkComboBoxText" id="1012"><property name="has-entry">True</property>
               <items><item>ＭＳ ゴシック</item><item>a &amp; b</item></items></object>)") +
      Child(R"(<object class="GtkComboBoxText" id="1040"></object>)") +
      Child(R"(<object class="GtkCheckButton" id="1019"><property name="sensitive">False</property></object>)") +
      Child(R"(<object class="GtkEntry" id="1049"><property name="editable">False</property></object>)") +
      Child(R"(<object class="GtkLabel" id="label-only"><property name="label">no id</property></object>)") +
      R"(</object><object class="GtkAdjustment" id="speed"><property name="lower">0</property>
         <property name="upper">9</property><property name="value">3</property></object>
         <object class="GtkAdjustment" id="1025"><property name="lower">-27008</property>
         <property name="upper">27008</property>)");
  auto tpl = dialog_test::Template(123, ui);
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(tpl->isPage);
  // One spin button yields two controls, the edit field 1024 and the up-down 1025, because its
  // adjustment has a number. The adjustment "speed" has none and only lends its range to the
  // trackbar. For combo boxes, has-entry decides between ComboEdit and ComboList.
  struct Case {
    uint32_t id;
    host::ControlKind kind;
  } cases[] = {
      {1017, host::ControlKind::Trackbar}, {1024, host::ControlKind::Edit},     {1025, host::ControlKind::UpDown},
      {1029, host::ControlKind::RadioButton}, {1030, host::ControlKind::RadioButton},
      {1012, host::ControlKind::ComboEdit}, {1040, host::ControlKind::ComboList}, {1019, host::ControlKind::CheckBox},
      {1049, host::ControlKind::Edit},
  };
  for (const Case& c : cases) {
    const host::ControlTemplate* t = tpl->Find(c.id);
    ASSERT_NE(t, nullptr) << c.id;
    EXPECT_EQ(t->kind, c.kind) << c.id;
  }
  EXPECT_EQ(tpl->controls.size(), std::size(cases));  // objects without a number are no controls
  EXPECT_EQ(tpl->Find(1017)->maximum, 9);
  EXPECT_EQ(tpl->Find(1017)->position, 3);
  EXPECT_EQ(tpl->Find(1025)->minimum, -27008);
  // The up-down points back to the edit field whose spin button named it as adjustment.
  EXPECT_EQ(tpl->Find(1025)->buddy, 1024u);
  // 1029 names no group and reads as its own, so the leader and its member carry the same value.
  EXPECT_EQ(tpl->Find(1029)->group, 1029u);
  EXPECT_EQ(tpl->Find(1030)->group, 1029u);
  // The entity is decoded and the full-width characters come through unchanged.
  EXPECT_EQ(tpl->Find(1012)->items, (std::vector<std::string>{"ＭＳ ゴシック", "a & b"}));
  EXPECT_FALSE(tpl->Find(1019)->enabled);
  EXPECT_TRUE(tpl->Find(1049)->readOnly);
}

TEST(DialogTemplate, RefusesWhatIsNoTemplate) {
  struct Case {
    const char* name;
    std::string ui;
    // Only a part of the message, so the rest of its wording may change.
    const char* reason;
  } cases[] = {
      {"no root", "<interface><object class=\"GtkFixed\" id=\"x\"/></interface>", "no object named"},
      {"bad xml", "<interface><object class=\"GtkDialog\" id=\"dialog\"></interface>", "closing tag"},
      {"unterminated", "<interface><object class=\"GtkDialog\" id=\"dialog", "unterminated"},
      {"same id twice",
       DialogUi(Child("<object class=\"GtkButton\" id=\"1\"/>") + Child("<object class=\"GtkLabel\" id=\"1\"/>")),
       "used twice"},
      {"unknown class", DialogUi(Child("<object class=\"GtkCalendar\" id=\"1050\"/>")), "unsupported class"},
  };
  // The first text is well formed but its object is called "x", so no root is found. The repeated
  // id is refused although the two classes differ, since Find could not tell the controls apart.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(host::ParseDialogTemplate(1, c.ui, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}
