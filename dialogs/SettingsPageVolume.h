#pragma once
#include <cstdint>

#include "dialogs/SettingsPage.h"

class CInputState;
class CSoundManager;
struct OptionSettingsRec;
struct SoundSettingsRec;

// Levels of the system mixer's master, wave and CD lines (0..65536), and whether each
// was read: a line that could not be read is never written from here.
struct MixerLevels {
  int32_t master = 0;
  int32_t wave = 0;
  int32_t cd = 0;
  bool masterRead = false;
  bool waveRead = false;
  bool cdRead = false;

  // Reads the three lines of mixer device 0; a line that fails keeps its level.
  void Read();
  // Writes the lines that were read.
  void Write() const;
};

// The page "音量": the system mixer's lines and the game's music, voice and effect
// volumes, applied while the sliders move, and a sample voice and effect to hear them.
class CSettingsPageVolume : public CSettingsPage {
 public:
  intptr_t Create(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y, int32_t w,
                  int32_t h, CInputState* input, SoundSettingsRec* sound, OptionSettingsRec* options,
                  MixerLevels* mixer, CSoundManager* soundManager, uint32_t* startMode);

 private:
  void OnInitDialog(host::Dialog* dialog) override;
  void OnScroll(host::Dialog* dialog) override { OnSliderChange(dialog); }
  void OnCommand(host::Dialog* dialog, uint32_t id, uint32_t code) override;
  void OnDestroy(host::Dialog* dialog) override;
  void OnSliderChange(host::Dialog* dialog);
  // The levels and volumes of the sliders into the working levels and the copy.
  void StoreSliders(host::Dialog* dialog);

  OptionSettingsRec* options_ = nullptr;
  SoundSettingsRec* sound_ = nullptr;
  uint32_t* startMode_ = nullptr;
  CSoundManager* soundManager_ = nullptr;
  MixerLevels* mixer_ = nullptr;
};

constexpr uint16_t kSettingsPageVolumeTemplate = 121;
// The command the page sends its dialog whenever a slider moved.
constexpr uint32_t kVolumeChangedCommand = 1102;
