/*
 * Writes the stored values into the page's fields, both when a feeder asks for it and on each
 * WM_PAINT the page receives; while the page is not shown, the values simply wait in the object.
 */
#include "dialogs/DebugInfoPage.h"

void CDebugInfoPage::Refresh() {
  if (!IsShown()) return;
  host::Dialog* page = Page();
  SetFieldText(page, ID_SOURCE_NAME, values.sourceName);
  SetFieldText(page, ID_LINE, std::to_string(values.line));
  SetFieldText(page, ID_LABEL, std::to_string(values.label));
  SetFieldText(page, ID_KIND, std::to_string(values.kind));
  SetFieldText(page, ID_INDEX, std::to_string(values.index));
  // Group and name ids alternate from ID_BACKGROUND: slot 2 writes 1053 + 4 = 1057 and then 1058.
  for (uint32_t slot = 0; slot < 3; ++slot) {
    SetFieldText(page, ID_BACKGROUND + 2 * slot, values.texts.pictureGroup[slot]);
    SetFieldText(page, ID_BACKGROUND + 2 * slot + 1, values.texts.pictureName[slot]);
  }
  SetFieldText(page, ID_VOICE, values.texts.preparedVoice);
  SetFieldText(page, ID_PLAYING_VOICE, values.texts.playingVoice);
  SetFieldText(page, ID_BGM, values.texts.music);
  for (uint32_t i = 0; i < 5; ++i) SetFieldText(page, ID_INFO + i, values.texts.info[i]);
}

intptr_t CDebugInfoPage::DlgProc(host::Dialog*, uint32_t message, uintptr_t, intptr_t) {
  if (message == host::WM_PAINT) Refresh();
  return 0;
}
