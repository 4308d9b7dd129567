#pragma once
#include <cstdint>
#include <string>

#include "dialogs/SettingsPage.h"
#include "sound/SpeakerVoiceTable.h"

class CInputState;
class CSoundManager;
struct MixerLevels;
struct OptionSettingsRec;
struct SoundSettingsRec;
struct VoiceSettingsRec;

// One speaker row of the page: its label and the voice settings entry it edits; -1 for a
// row that edits nothing (no such speaker, or a group outside the settings).
struct VoiceRow {
  std::string labelSjis;
  int32_t group = -1;
};
constexpr int kVoiceRows = 15;       // rows 0..14 can be used
constexpr int kVoiceRowsShown = 24;  // rows 15..23 never are
// The rows for a speaker table: rows 0..7 name the speakers of its searched records (their
// first names), row 14 "その他" is the group of every speaker found in none of them.
VoiceRow VoiceRowOf(const SpeakerVoiceTable& table, int row);

// The page "音声設定": voices off altogether, and each speaker group on or off with its
// volume. Nothing here is heard until the dialog's OK writes the copy back.
class CSettingsPageVoice : public CSettingsPage {
 public:
  intptr_t Create(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y, int32_t w,
                  int32_t h, CInputState* input, VoiceSettingsRec* voice, OptionSettingsRec* options,
                  SoundSettingsRec* sound, MixerLevels* mixer, CSoundManager* soundManager);
  // The speaker groups the rows are made from (the title's unless a test gives another).
  void SetSpeakerTable(const SpeakerVoiceTable* table) { speakerTable_ = table; }

 private:
  void OnInitDialog(host::Dialog* dialog) override;
  void OnCommand(host::Dialog* dialog, uint32_t id, uint32_t code) override;
  void OnDestroy(host::Dialog* dialog) override;
  void DisableRows(host::Dialog* dialog);
  void EnableRows(host::Dialog* dialog);
  const SpeakerVoiceTable& Table() const;

  OptionSettingsRec* options_ = nullptr;
  VoiceSettingsRec* voice_ = nullptr;
  SoundSettingsRec* sound_ = nullptr;
  CSoundManager* soundManager_ = nullptr;
  MixerLevels* mixer_ = nullptr;
  const SpeakerVoiceTable* speakerTable_ = nullptr;
  VoiceRow rows_[kVoiceRows];
};

constexpr uint16_t kSettingsPageVoiceTemplate = 134;
