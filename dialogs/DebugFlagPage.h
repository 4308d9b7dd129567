#pragma once
#include <cstdint>

#include "dialogs/DebugPageDialog.h"

// The page "フラグ": the normal, persistent and label flags fifteen at a time, edited in
// place. The arrays are the game's own: what is stored here is what the script reads.
class CDebugFlagPage : public CDebugPageDialog {
 public:
  static constexpr uint16_t kTemplate = 128;
  static constexpr int32_t kRows = 15;

  enum Kind : int32_t { NORMAL, PERSISTENT, LABEL, KIND_COUNT };

  // The flags the page shows: an array and its length per kind.
  void SetFlags(Kind kind, int32_t* flags, int32_t count);
  // Fills the rows of the selected kind from the selected start, when the page window
  // exists.
  void Refresh();
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  // Control ids of row i: the flag's number, its value and the arrows on the value.
  static uint32_t IndexId(int32_t row) { return 1056 + static_cast<uint32_t>(row); }
  static uint32_t EditId(int32_t row) { return row == 0 ? 1023 : 1022 + 2 * static_cast<uint32_t>(row); }
  static uint32_t UpDownId(int32_t row) { return row == 0 ? 1022 : 1023 + 2 * static_cast<uint32_t>(row); }

 private:
  Kind SelectedKind(host::Dialog* page) const;
  void FillStartList(host::Dialog* page, Kind kind);
  void FillRows(host::Dialog* page, Kind kind, int32_t start);
  void StoreRows(host::Dialog* page);

  void ForgetShownRows();

  int32_t* flags_[KIND_COUNT] = {};
  int32_t counts_[KIND_COUNT] = {};
  // What each row shows (its flag's number, -1 beyond the array, and value), so a refresh
  // after every flag the script stores rewrites only the rows that changed. A row the
  // player typed into is rewritten by the next refresh, as every row would be.
  struct ShownRow {
    int32_t n = INT32_MIN;  // nothing known
    int32_t value = 0;
  };
  ShownRow shown_[kRows];
};

// A flag's value as typed: blanks, an optional sign and decimal digits that fit 32 bits;
// false for anything else.
bool ParseFlagValue(const std::string& text, int32_t& value);
