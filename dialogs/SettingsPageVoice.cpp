/*
 * Runs a settings page that can switch all voices off or set each speaker group's switch and
 * volume. OnInitDialog resolves every row to a settings entry in rows_, and the later handlers
 * rely on that result, so it has to run first. While the page is open, only the controls change.
 * OnDestroy then copies their state into the records.
 */
#include "dialogs/SettingsPageVoice.h"

#include "host/Text.h"
#include "platform/DialogControls.h"
#include "records/SettingsRecords.h"

namespace {
constexpr uint32_t kVoiceOff = 1014;
constexpr uint32_t kFirstRowCheck = 1015;
constexpr uint32_t kFirstRowTrackbar = 1092;
constexpr int kOthersRow = 14;

// Row r uses consecutive control ids: row 14 has check box 1029 and trackbar 1106.
uint32_t CheckOf(int row) { return kFirstRowCheck + static_cast<uint32_t>(row); }
uint32_t TrackbarOf(int row) { return kFirstRowTrackbar + static_cast<uint32_t>(row); }
}  // namespace

VoiceRow VoiceRowOf(const SpeakerVoiceTable& table, int row) {
  VoiceRow out;
  int32_t group = -1;
  if (row == kOthersRow) {
    out.labelSjis = SJ("その他");
    group = kOtherSpeakerGroup;
  } else if (row >= 0 && row < kSearchedSpeakerGroups && row < static_cast<int>(table.size()) &&
             !table[row].names.empty()) {
    out.labelSjis = table[row].names.front();
    group = table[row].group;
  }
  // A group outside the settings arrays becomes -1 but keeps its label, so callers need only test
  // for a negative group before indexing.
  out.group = group >= 0 && group < kSpeakerGroupCount ? group : -1;
  return out;
}

intptr_t CSettingsPageVoice::Create(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y,
                                    int32_t w, int32_t h, CInputState* input, VoiceSettingsRec* voice,
                                    OptionSettingsRec* options, SoundSettingsRec* sound, MixerLevels* mixer,
                                    CSoundManager* soundManager) {
  // The pointers are stored before the page is created because OnInitDialog dereferences voice_
  // and sound_ without a null check. Both records must outlive the page, as OnDestroy writes to
  // them.
  voice_ = voice;
  options_ = options;
  sound_ = sound;
  mixer_ = mixer;
  soundManager_ = soundManager;
  return CreatePage(parent, templateId, x, y, w, h, input);
}

const SpeakerVoiceTable& CSettingsPageVoice::Table() const {
  return speakerTable_ ? *speakerTable_ : DefaultSpeakerVoiceTable();
}

void CSettingsPageVoice::OnCommand(host::Dialog* dialog, uint32_t id, uint32_t) {
  if (id != kVoiceOff) return;
  if (DlgIsChecked(dialog, kVoiceOff)) DisableRows(dialog);
  else EnableRows(dialog);
}

void CSettingsPageVoice::OnInitDialog(host::Dialog* dialog) {
  for (int r = 0; r < kVoiceRows; ++r) {
    // If rows 2 and 5 name the same group, row 5 gets -1 and stays greyed, so OnDestroy cannot
    // overwrite row 2's values with its own.
    rows_[r] = VoiceRowOf(Table(), r);
    // One row per entry: a group an earlier row edits is not edited twice.
    for (int earlier = 0; earlier < r; ++earlier)
      if (rows_[earlier].group == rows_[r].group) rows_[r].group = -1;
    const VoiceRow& row = rows_[r];
    // The rows are the title's speakers; a row that edits nothing stays greyed.
    dialog->SetItemText(CheckOf(r), row.labelSjis);
    dialog->EnableItem(CheckOf(r), row.group >= 0);
    dialog->EnableItem(TrackbarOf(r), row.group >= 0);
    if (row.group < 0) continue;
    if (voice_->speakerOn[row.group] != 0) DlgSetChecked(dialog, CheckOf(r));
    DlgSetTrackbar(dialog, TrackbarOf(r), 0, 100, voice_->speakerVolume[row.group]);
  }
  // This comes after the loop, which would otherwise enable the rows again.
  if (sound_->voiceOff) DisableRows(dialog);
}

void CSettingsPageVoice::DisableRows(host::Dialog* dialog) {
  // When called from OnInitDialog, this tick carries the stored voiceOff into the box. Without it
  // OnDestroy would save 0.
  DlgSetChecked(dialog, kVoiceOff);
  for (int r = 0; r < kVoiceRows; ++r) {
    dialog->EnableItem(CheckOf(r), false);
    dialog->EnableItem(TrackbarOf(r), false);
  }
}

void CSettingsPageVoice::EnableRows(host::Dialog* dialog) {
  for (int r = 0; r < kVoiceRows; ++r) {
    const VoiceRow& row = rows_[r];
    if (row.group < 0) continue;
    dialog->EnableItem(CheckOf(r), true);
    dialog->EnableItem(TrackbarOf(r), true);
    if (voice_->speakerOn[row.group] != 0) DlgSetChecked(dialog, CheckOf(r));
  }
}

void CSettingsPageVoice::OnDestroy(host::Dialog* dialog) {
  sound_->voiceOff = DlgIsChecked(dialog, kVoiceOff) ? 1 : 0;
  for (int r = 0; r < kVoiceRows; ++r) {
    const VoiceRow& row = rows_[r];
    if (row.group < 0) continue;
    // Greyed rows are read too, so switching all voices off keeps each group's own switch and
    // volume.
    voice_->speakerOn[row.group] = DlgIsChecked(dialog, CheckOf(r)) ? 1 : 0;
    voice_->speakerVolume[row.group] = dialog->GetPosition(TrackbarOf(r));
  }
}
