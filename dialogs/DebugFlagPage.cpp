/*
 * Shows one block of kRows flags at a time and lets it be edited. The radio buttons choose one of
 * three arrays and the start list chooses the block, whose first flag is the selection times
 * kRows. FillRows brings flags into the fields and StoreRows parses the fields back, both working
 * directly on the arrays given to SetFlags. shown_ remembers what each row last displayed so that
 * a refresh touches changed rows only; whatever else alters a field has to clear its entry.
 */
#include "dialogs/DebugFlagPage.h"

#include <climits>
#include <cstdio>

#include "host/Text.h"
#include "platform/DialogControls.h"

namespace {

enum : uint32_t {
  ID_START_LIST = 1012,
  ID_NORMAL = 1087,
  ID_PERSISTENT = 1088,
  ID_LABEL = 1089,
};

}  // namespace

// Takes one optional sign and decimal digits, with spaces or tabs around them. On failure value
// stays untouched: " -12 " gives -12, while an empty text, "+" and "1 2" are refused.
bool ParseFlagValue(const std::string& text, int32_t& value) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const size_t digits = i;
  int64_t v = 0;
  for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // The limit is one past INT_MAX so that the magnitude of INT_MIN gets through, and it stops
    // long input before v can overflow. The sign decides later: "-2147483648" is accepted,
    // "2147483648" is not.
    if (v > static_cast<int64_t>(INT_MAX) + 1) return false;
  }
  if (i == digits) return false;
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i != n) return false;
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// The page keeps the pointer, not a copy, so the array must outlive its use here. A null array
// counts as zero flags, which keeps every access behind the count checks.
void CDebugFlagPage::SetFlags(Kind kind, int32_t* flags, int32_t count) {
  flags_[kind] = flags;
  counts_[kind] = flags ? count : 0;
}

CDebugFlagPage::Kind CDebugFlagPage::SelectedKind(host::Dialog* page) const {
  if (DlgIsChecked(page, ID_PERSISTENT)) return PERSISTENT;
  if (DlgIsChecked(page, ID_LABEL)) return LABEL;
  return NORMAL;
}

void CDebugFlagPage::FillStartList(host::Dialog* page, Kind kind) {
  DlgComboReset(page, ID_START_LIST);
  const std::string& format = SJ("%d ～");
  char text[32];
  // Entries are added in block order because other methods turn an entry's index back into a flag
  // number. With 15 rows, 40 flags give the starts 0, 15 and 30, the last block being partly
  // filled.
  for (int32_t start = 0; start < counts_[kind]; start += kRows) {
    std::snprintf(text, sizeof text, format.c_str(), start);
    DlgComboInsert(page, ID_START_LIST, text, -1);
  }
  DlgComboSetSel(page, ID_START_LIST, 0);
  FillRows(page, kind, 0);
}

void CDebugFlagPage::ForgetShownRows() {
  for (ShownRow& row : shown_) row = ShownRow();
}

void CDebugFlagPage::FillRows(host::Dialog* page, Kind kind, int32_t start) {
  for (int32_t row = 0; row < kRows; ++row) {
    // Rows past the array's end show number -1 and value 0, with their arrows held to the range 0
    // to 0.
    const int32_t n = start + row;
    const bool inside = n >= 0 && n < counts_[kind];
    const int32_t value = inside ? flags_[kind][n] : 0;
    if (shown_[row].n == (inside ? n : -1) && shown_[row].value == value) continue;
    shown_[row] = ShownRow{inside ? n : -1, value};
    SetFieldText(page, IndexId(row), std::to_string(inside ? n : -1));
    SetFieldText(page, EditId(row), std::to_string(value));
    // The arrows reach every value a flag holds, so none is shown or stored cut short.
    const int32_t lowest = inside ? INT_MIN : 0, highest = inside ? INT_MAX : 0;
    const host::Control* arrows = page->Item(UpDownId(row));
    if (arrows && (arrows->minimum != lowest || arrows->maximum != highest)) page->SetRange(UpDownId(row), lowest, highest);
    if (page->GetPosition(UpDownId(row)) != value) page->SetPosition(UpDownId(row), value);
  }
}

// Stores every row of the block, not just the one whose arrow moved, so values typed into other
// rows are taken along.
void CDebugFlagPage::StoreRows(host::Dialog* page) {
  const Kind kind = SelectedKind(page);
  const intptr_t selection = DlgComboGetSel(page, ID_START_LIST);
  if (selection < 0) return;
  const int32_t start = static_cast<int32_t>(selection) * kRows;
  for (int32_t row = 0; row < kRows; ++row) {
    const int32_t n = start + row;
    if (n >= counts_[kind]) continue;
    std::string text;
    page->GetItemText(EditId(row), text);
    int32_t value = 0;
    if (ParseFlagValue(text, value)) {
      flags_[kind][n] = value;
    } else {
      // Not a flag's value: the flag stays and its field shows it again.
      SetFieldText(page, EditId(row), std::to_string(flags_[kind][n]));
    }
  }
}

void CDebugFlagPage::Refresh() {
  if (!IsShown()) return;
  host::Dialog* page = Page();
  const intptr_t selection = DlgComboGetSel(page, ID_START_LIST);
  if (selection >= 0) FillRows(page, SelectedKind(page), static_cast<int32_t>(selection) * kRows);
}

intptr_t CDebugFlagPage::DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
  switch (message) {
    case host::WM_INITDIALOG:
      // The new dialog's fields hold nothing yet; entries left from an earlier one would make
      // FillRows skip rows.
      ForgetShownRows();
      DlgSetChecked(dialog, ID_NORMAL);
      FillStartList(dialog, NORMAL);
      return 1;
    case host::WM_COMMAND: {
      const uint32_t id = host::LowWord(wParam);
      const uint32_t code = host::HighWord(wParam);
      if (id == ID_START_LIST && code == host::CBN_SELCHANGE) {
        const intptr_t selection = DlgComboGetSel(dialog, ID_START_LIST);
        if (selection >= 0) FillRows(dialog, SelectedKind(dialog), static_cast<int32_t>(selection) * kRows);
      } else if (code == host::BN_CLICKED && (id == ID_NORMAL || id == ID_PERSISTENT || id == ID_LABEL)) {
        FillStartList(dialog, SelectedKind(dialog));
      } else if (code == host::EN_CHANGE) {
        // The edited field may no longer match its entry, so the next FillRows writes it again
        // even if the flag is unchanged.
        for (int32_t row = 0; row < kRows; ++row)
          if (id == EditId(row)) shown_[row] = ShownRow();
      }
      return 0;
    }
    case host::WM_VSCROLL:
      // The arrows wrote into a field.
      ForgetShownRows();
      // Not while a dialog holds the game: the settings dialog writes the persistent
      // flags back when it closes, over what was stored here.
      if (host::TopModalDialog()) Refresh();
      else StoreRows(dialog);
      return 0;
    default:
      return 0;
  }
}
