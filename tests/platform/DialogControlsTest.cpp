/*
 * Exercises the helpers that read and set dialog controls by number, on a real dialog that is
 * created but not shown. The fixture builds one control of each kind for every test and destroys
 * the dialog afterwards. Most tests walk a table of inputs, set the control through a helper and
 * read it back through another helper or from the dialog itself. Text goes in as Shift-JIS, which
 * is why the two-byte cases convert their literals first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "host/Text.h"
#include "platform/DialogControls.h"
#include "tests/platform/DialogTestSupport.h"
#include "tests/support/TestSupport.h"

using dialog_test::Child;

namespace {

// A dialog with one control of each kind the helpers drive, made without showing it.
class DialogControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The markup closes the dialog's own object early and leaves the last adjustment open, so the
    // ending that DialogUi adds closes that one instead. Number 1025 is the adjustment of spin
    // button 1024, which ties the up-down's position to the text of its edit.
    const std::string ui = dialog_test::DialogUi(
        Child(R"(<object class="GtkScale" id="1017"><property name="adjustment">a</property></object>)") +
        Child(R"(<object class="GtkSpinButton" id="1024"><property name="adjustment">1025</property></object>)") +
        Child(R"(<object class="GtkCheckButton" id="1014"/>)") + Child(R"(<object class="GtkEntry" id="1023"/>)") +
        Child(R"(<object class="GtkComboBoxText" id="1012"/>)") +
        R"(</object><object class="GtkAdjustment" id="a"><property name="upper">9</property></object>
           <object class="GtkAdjustment" id="1025">)");
    dialog = host::CreateDialog(dialog_test::Template(120, ui), host::DialogOwner(), nullptr);
    ASSERT_NE(dialog, nullptr);
  }
  // Runs before the members are destroyed, so the headless host is still there when the dialog
  // goes.
  void TearDown() override { host::DestroyDialog(dialog); }

  // Replaces the whole list: index -1 appends, so the items keep the order given.
  void FillCombo(std::initializer_list<const char*> items) {
    DlgComboReset(dialog, 1012);
    for (const char* item : items) DlgComboInsert(dialog, 1012, host::Utf8ToSjis(item), -1);
  }

  testing_support::HeadlessHost hostEnv;
  host::Dialog* dialog = nullptr;
};

}  // namespace

TEST_F(DialogControls, UpDownTakesLowerToUpperAndShowsItsPositionInItsEdit) {
  struct Case {
    // The limits are passed as unsigned 16-bit values but read as signed: -27008 arrives as 38528
    // and must come out as -27008 again.
    uint16_t lower, upper;
    int32_t position;
    int32_t minimum, maximum, shown;
  } cases[] = {
      {0, 100, 50, 0, 100, 50},
      {static_cast<uint16_t>(-27008), 27008, -12, -27008, 27008, -12},  // 16-bit values are signed
      {0, 0, 7, 0, 0, 0},                                               // an empty range holds its one value
      {0, 10, 11, 0, 10, 10},
  };
  for (const Case& c : cases) {
    DlgSetUpDown(dialog, 1025, c.lower, c.upper, c.position);
    const host::Control* updown = dialog->Item(1025);
    EXPECT_EQ(updown->minimum, c.minimum);
    EXPECT_EQ(updown->maximum, c.maximum);
    EXPECT_EQ(updown->position, c.shown);
    EXPECT_EQ(static_cast<int32_t>(DlgGetInt(dialog, 1024, true)), c.shown);
  }
  // The last case was clamped from 11 to 10, so 10 is the position handed back here, not the 11
  // that was asked for.
  EXPECT_EQ(DlgSetUpDown(dialog, 1025, 0, 100, 60), 10);  // gives the previous position
}

TEST_F(DialogControls, TrackbarClampsItsPositionToTheRange) {
  struct Case {
    // The last row goes beyond the signed 16-bit range, so 40000 must not be cut or turn negative.
    int32_t minimum, maximum, position, expected;
  } cases[] = {{0, 9, 4, 4}, {0, 9, 12, 9}, {0, 3, -1, 0}, {0, 65535, 40000, 40000}};
  for (const Case& c : cases) {
    DlgSetTrackbar(dialog, 1017, c.minimum, c.maximum, c.position);
    EXPECT_EQ(dialog->GetPosition(1017), c.expected) << c.position;
  }
}

TEST_F(DialogControls, CheckBoxReadsCheckedOnlyWhenFullyChecked) {
  struct Case {
    int32_t state;
    bool checked;
  } cases[] = {{host::BST_UNCHECKED, false}, {host::BST_CHECKED, true}, {host::BST_INDETERMINATE, false}};
  for (const Case& c : cases) {
    dialog->SetCheck(1014, c.state);
    EXPECT_EQ(DlgIsChecked(dialog, 1014), c.checked) << c.state;
  }
  dialog->SetCheck(1014, host::BST_CHECKED);
  DlgSetChecked(dialog, 1014);
  EXPECT_TRUE(DlgIsChecked(dialog, 1014));  // setting twice never toggles it off
}

TEST_F(DialogControls, NumbersReadLikeTheDialogManagerReadsThem) {
  // Leading blanks are skipped and reading stops at the first character that is not a digit, so
  // "12ab" gives 12. A number out of range gives 0 instead of wrapping, as does a minus sign in an
  // unsigned read. Signed reading therefore accepts -2147483648 but not 2147483648.
  struct Case {
    const char* text;
    bool isSigned;
    uint32_t value;
  } cases[] = {
      {"123", false, 123},
      {"  -45", true, static_cast<uint32_t>(-45)},
      {"-45", false, 0},
      {"abc", true, 0},
      {"", true, 0},
      {"12ab", false, 12},
      {"4294967295", false, 4294967295u},
      {"4294967296", false, 0},
      {"2147483648", true, 0},
      {"-2147483648", true, static_cast<uint32_t>(INT_MIN)},
  };
  for (const Case& c : cases) {
    DlgSetText(dialog, 1023, c.text);
    EXPECT_EQ(DlgGetInt(dialog, 1023, c.isSigned), c.value) << c.text;
  }
  // The same 32 bits are written twice; the last argument alone decides between "-1" and
  // "4294967295".
  DlgSetInt(dialog, 1023, 0xFFFFFFFFu, true);
  EXPECT_EQ(dialog->Item(1023)->text, "-1");
  DlgSetInt(dialog, 1023, 0xFFFFFFFFu, false);
  EXPECT_EQ(dialog->Item(1023)->text, "4294967295");
  EXPECT_FALSE(DlgSetInt(dialog, 4242, 1, false));  // no such control
}

TEST_F(DialogControls, TextIsCutWithoutSplittingATwoByteCharacter) {
  const std::string threeKana = host::Utf8ToSjis("あいう");  // 6 bytes
  struct Case {
    std::string text;
    // The size includes the terminating zero. Size 4 leaves 3 bytes: one two-byte kana fits and
    // half of the next is dropped, and "ab" followed by kana is cut to "ab". The result is false
    // when nothing was copied.
    size_t size;
    std::string copied;
    bool result;
  } cases[] = {
      {threeKana, 64, threeKana, true},
      {threeKana, 4, threeKana.substr(0, 2), true},  // 3 bytes fit: only one whole character
      {threeKana, 2, "", false},
      {"ab" + threeKana, 4, "ab", true},
      {"", 16, "", false},
  };
  for (const Case& c : cases) {
    DlgSetText(dialog, 1023, c.text);
    char buffer[64];
    // Filled with a visible character, so a missing terminator would show as extra text in the
    // comparison.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(DlgGetText(dialog, 1023, buffer, c.size), c.result) << c.size;
    EXPECT_EQ(std::string(buffer), c.copied) << c.size;
  }
  char buffer[8] = "xxxxxxx";
  EXPECT_FALSE(DlgGetText(dialog, 4242, buffer, sizeof buffer));
  // Even with no such control the buffer is ended, so a caller that ignores the result reads an
  // empty string.
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(DialogControls, ComboSelectStringSearchesAfterTheFirstItemAndComesRound) {
  FillCombo({"Apple", "banana", "apricot", "ＭＳ 明朝", "ＭＳ ゴシック"});
  struct Case {
    const char* text;
    intptr_t index;
  } cases[] = {
      {"a", 2},        // item 0 also matches but is searched last
      {"APP", 0},      // case does not matter, and item 0 is found in the end
      {"BAN", 1},
      {"ＭＳ ゴ", 4},  // two-byte characters compare exactly
      {"ｍｓ", host::CB_ERR},
  };
  for (const Case& c : cases) {
    // Selecting item 3 first shows that the search does not begin at the selection: from there "a"
    // would come round to item 0, yet item 2 is expected. It also shows that a failed search
    // leaves the selection alone.
    DlgComboSetSel(dialog, 1012, 3);
    EXPECT_EQ(DlgComboSelectString(dialog, 1012, host::Utf8ToSjis(c.text)), c.index) << c.text;
    EXPECT_EQ(DlgComboGetSel(dialog, 1012), c.index == host::CB_ERR ? 3 : c.index) << c.text;
  }
}

TEST_F(DialogControls, ComboInsertSelectAndReset) {
  FillCombo({"b"});
  struct Case {
    const char* name;
    intptr_t result;
    intptr_t expected;
  } cases[] = {
      {"insert at 0", DlgComboInsert(dialog, 1012, "a", 0), 0},
      {"append", DlgComboInsert(dialog, 1012, "c", -1), 2},
      {"past the end", DlgComboInsert(dialog, 1012, "z", 5), host::CB_ERR},
      {"select", DlgComboSetSel(dialog, 1012, 2), 2},
      {"select outside clears", DlgComboSetSel(dialog, 1012, 3), host::CB_ERR},
      {"nothing selected", DlgComboGetSel(dialog, 1012), -1},
      {"reset", DlgComboReset(dialog, 1012), 0},
      {"reset of no control", DlgComboReset(dialog, 4242), host::CB_ERR},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  EXPECT_TRUE(dialog->Item(1012)->items.empty());
  // A list that has been reset must still accept and select new items.
  DlgComboInsert(dialog, 1012, "x", -1);
  DlgComboSetSel(dialog, 1012, 0);
  std::string text;
  dialog->GetItemText(1012, text);
  EXPECT_EQ(text, "x");  // a drop-down list's text is its selected item
}
