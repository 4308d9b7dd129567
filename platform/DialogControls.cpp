/*
 * Turns small requests on a dialog's controls into calls on host::Dialog, converting numbers,
 * texts and results on the way. The helpers keep no state of their own; the control is found by
 * its id on each call. Separately, SendPadKeys walks the kPadKeyPairs table and turns pad changes
 * into synthetic keys for one dialog, and ReleaseSyntheticKeys sends a key-up for every key in
 * that table.
 */
#include "platform/DialogControls.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "host/Text.h"

namespace {

unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// Prefix test ignoring the case of single-byte letters; two-byte characters must match
// exactly (their second byte may look like a letter).
bool BeginsWith(const std::string& item, const std::string& prefix) {
  if (prefix.size() > item.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(item[i]), b = static_cast<unsigned char>(prefix[i]);
    // A prefix that ends in half a character matches nothing. Otherwise item[i + 1] exists,
    // because the item is at least as long as the prefix.
    if (host::IsSjisLeadByte(b)) {
      if (a != b || i + 1 >= prefix.size() || item[i + 1] != prefix[i + 1]) return false;
      ++i;
      continue;
    }
    if (FoldAscii(a) != FoldAscii(b)) return false;
  }
  return true;
}

}  // namespace

intptr_t DlgSetTrackbar(host::Dialog* dialog, uint32_t id, int32_t minimum, int32_t maximum, int32_t position) {
  dialog->SetRange(id, minimum, maximum);
  dialog->SetPosition(id, position);
  return 0;
}

intptr_t DlgSetUpDown(host::Dialog* dialog, uint32_t id, uint16_t lower, uint16_t upper, int32_t position) {
  const host::Control* c = dialog->Item(id);
  if (!c || c->kind != host::ControlKind::UpDown) return 0;
  // Taken before the calls below, which may change the control's position.
  const int32_t previous = c->position;
  // The casts give the 16-bit bounds their sign: 0xFFFF becomes -1.
  dialog->SetRange(id, static_cast<int16_t>(lower), static_cast<int16_t>(upper));
  dialog->SetPosition(id, position);
  return previous;
}

bool DlgIsChecked(host::Dialog* dialog, uint32_t id) { return dialog->GetCheck(id) == host::BST_CHECKED; }

intptr_t DlgSetChecked(host::Dialog* dialog, uint32_t id) {
  dialog->SetCheck(id, host::BST_CHECKED);
  return 0;
}

bool DlgSetInt(host::Dialog* dialog, uint32_t id, uint32_t value, bool isSigned) {
  // 0xFFFFFFFF is written as -1 when signed and as 4294967295 otherwise.
  return dialog->SetItemText(id, isSigned ? std::to_string(static_cast<int32_t>(value)) : std::to_string(value));
}

uint32_t DlgGetInt(host::Dialog* dialog, uint32_t id, bool isSigned) {
  std::string text;
  if (!dialog->GetItemText(id, text)) return 0;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (isSigned && i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    // Tested after each digit, so value is at most UINT_MAX before the next multiplication and
    // cannot overflow 64 bits, however many digits follow.
    if (value > UINT_MAX) return 0;
  }
  if (!isSigned) return static_cast<uint32_t>(value);
  // The negative side reaches one further: -2147483648 is accepted, while 2147483648 without the
  // minus gives 0.
  const uint64_t limit = negative ? static_cast<uint64_t>(INT_MAX) + 1 : static_cast<uint64_t>(INT_MAX);
  if (value > limit) return 0;
  const int64_t signedValue = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  return static_cast<uint32_t>(static_cast<int32_t>(signedValue));
}

bool DlgSetText(host::Dialog* dialog, uint32_t id, const std::string& text) { return dialog->SetItemText(id, text); }

bool DlgGetText(host::Dialog* dialog, uint32_t id, char* buffer, size_t size) {
  if (!buffer || size == 0) return false;
  std::string text;
  if (!dialog->GetItemText(id, text)) {
    buffer[0] = '\0';
    return false;
  }
  size_t n = 0;
  while (n < text.size()) {
    // With size 3, a single-byte letter followed by a two-byte character copies only the letter,
    // since 1 + 2 is more than the 2 bytes left beside the terminator. A lone lead byte at the end
    // of the text counts as one byte.
    const size_t step = host::IsSjisLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
    if (n + step > size - 1) break;
    n += step;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n > 0;
}

intptr_t DlgComboInsert(host::Dialog* dialog, uint32_t id, const std::string& text, int32_t index) {
  return dialog->InsertItem(id, index, text);
}

intptr_t DlgComboSetSel(host::Dialog* dialog, uint32_t id, int32_t index) { return dialog->SetSelection(id, index); }

intptr_t DlgComboSelectString(host::Dialog* dialog, uint32_t id, const std::string& text) {
  const host::Control* c = dialog->Item(id);
  if (!c) return host::CB_ERR;
  const size_t count = c->items.size();
  // An empty list never enters the loop, so k % count cannot divide by zero; a single item gives
  // index 0.
  for (size_t k = 1; k <= count; ++k) {
    const size_t index = k % count;  // items 1, 2, ..., then 0
    if (BeginsWith(c->items[index], text)) return dialog->SetSelection(id, static_cast<int32_t>(index));
  }
  return host::CB_ERR;
}

intptr_t DlgComboGetSel(host::Dialog* dialog, uint32_t id) { return dialog->GetSelection(id); }

intptr_t DlgComboReset(host::Dialog* dialog, uint32_t id) { return dialog->ResetItems(id) ? 0 : host::CB_ERR; }

void ReleaseSyntheticKeys() {
  for (const PadKeyPair& pair : kPadKeyPairs) host::SendSyntheticKey(nullptr, pair.vk, false);
}

void SendPadKeys(host::Dialog* dialog, const std::function<bool(uint16_t)>& padPressed,
                 const std::function<bool(uint16_t)>& padReleased, size_t count) {
  count = std::min(count, kPadKeyCount);
  // The dialog is tested again before each pair, because a key just sent may have closed it, and
  // the pointer must not be used after that.
  for (size_t i = 0; i < count && host::IsDialog(dialog); ++i) {
    const PadKeyPair& pair = kPadKeyPairs[i];
    if (padPressed(pair.code)) host::SendSyntheticKey(dialog, pair.vk, true);
    else if (padReleased(pair.code)) host::SendSyntheticKey(dialog, pair.vk, false);
  }
}
