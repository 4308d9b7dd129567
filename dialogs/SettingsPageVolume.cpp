/*
 * Connects six sliders to the system mixer and the game's own volumes, and plays samples on
 * request. Opening the page reads the mixer and sets the sliders. Each movement stores all six
 * values, applies them, then notifies the owning dialog. Closing stores them once more without
 * applying them.
 */
#include "dialogs/SettingsPageVolume.h"

#include <algorithm>

#include "platform/DialogControls.h"
#include "records/SettingsRecords.h"
#include "resources/Cast.h"
#include "sound/SoundManager.h"
#include "sound/SystemVolume.h"

namespace {
constexpr uint32_t kMaster = 1017;
constexpr uint32_t kWave = 1018;
constexpr uint32_t kCd = 1019;
constexpr uint32_t kBgm = 1022;
constexpr uint32_t kVoice = 1020;
constexpr uint32_t kSe = 1021;
constexpr uint32_t kPlayVoice = 1011;
constexpr uint32_t kPlaySe = 1027;
constexpr int32_t kMixerTop = 65535;
// The game's volumes -100..0 on sliders 0..100.
constexpr int32_t kVolumeOffset = 100;

// A stored volume may be anything a file held: it is bounded before it is moved.
int32_t SliderOfVolume(int32_t volume) { return std::clamp(volume, -kVolumeOffset, 0) + kVolumeOffset; }

const cast::SampleVoice& SampleVoiceOf(uint32_t startMode) {
  const auto& table = cast::SampleVoiceTable();
  // Any start mode other than 1 or 2 uses entry 0, which keeps the index within 0..2.
  return table[startMode == 1 || startMode == 2 ? startMode : 0];
}
}  // namespace

void MixerLevels::Read() {
  masterRead = GetMasterVolume(0, &master) != 0;
  cdRead = GetCdVolume(0, &cd) != 0;
  waveRead = GetWaveVolume(0, &wave) != 0;
}

void MixerLevels::Write() const {
  // The flags start false, so nothing is written before Read has succeeded for that line.
  if (masterRead) SetMasterVolume(0, master);
  if (waveRead) SetWaveVolume(0, wave);
  if (cdRead) SetCdVolume(0, cd);
}

intptr_t CSettingsPageVolume::Create(host::Dialog* parent, uint16_t templateId, int32_t x, int32_t y,
                                     int32_t w, int32_t h, CInputState* input, SoundSettingsRec* sound,
                                     OptionSettingsRec* options, MixerLevels* mixer, CSoundManager* soundManager,
                                     uint32_t* startMode) {
  // These are set before the page is created because OnInitDialog uses mixer_ and sound_
  // unchecked. The sound manager and start mode may be null.
  sound_ = sound;
  options_ = options;
  mixer_ = mixer;
  soundManager_ = soundManager;
  startMode_ = startMode;
  return CreatePage(parent, templateId, x, y, w, h, input);
}

void CSettingsPageVolume::OnCommand(host::Dialog*, uint32_t id, uint32_t) {
  if (!soundManager_) return;
  if (id == kPlayVoice) {
    // The start mode is read through the pointer at each press, so a change made while the page is
    // open is picked up.
    const cast::SampleVoice& sample = SampleVoiceOf(startMode_ ? *startMode_ : 0);
    soundManager_->PlayVoiceWithSpeaker(sample.voice, sample.speaker);
  } else if (id == kPlaySe) {
    soundManager_->PlaySE("se_091");
  }
}

void CSettingsPageVolume::OnInitDialog(host::Dialog* dialog) {
  // The mixer is read first so that its sliders start from the current levels.
  mixer_->Read();
  DlgSetTrackbar(dialog, kMaster, 0, kMixerTop, mixer_->master);
  DlgSetTrackbar(dialog, kWave, 0, kMixerTop, mixer_->wave);
  DlgSetTrackbar(dialog, kCd, 0, kMixerTop, mixer_->cd);
  DlgSetTrackbar(dialog, kBgm, 0, 100, SliderOfVolume(sound_->bgmVolume));
  DlgSetTrackbar(dialog, kVoice, 0, 100, SliderOfVolume(sound_->voiceVolume));
  DlgSetTrackbar(dialog, kSe, 0, 100, SliderOfVolume(sound_->seVolume));
}

void CSettingsPageVolume::StoreSliders(host::Dialog* dialog) {
  mixer_->master = dialog->GetPosition(kMaster);
  mixer_->wave = dialog->GetPosition(kWave);
  mixer_->cd = dialog->GetPosition(kCd);
  // Undoes the offset of SliderOfVolume: position 70 is stored as -30.
  sound_->bgmVolume = dialog->GetPosition(kBgm) - kVolumeOffset;
  sound_->voiceVolume = dialog->GetPosition(kVoice) - kVolumeOffset;
  sound_->seVolume = dialog->GetPosition(kSe) - kVolumeOffset;
}

void CSettingsPageVolume::OnSliderChange(host::Dialog* dialog) {
  // Storing comes first because the calls below take their values from mixer_ and sound_, not from
  // the controls.
  StoreSliders(dialog);
  mixer_->Write();
  if (soundManager_) {
    soundManager_->SetBGMVolume(sound_->bgmVolume);
    soundManager_->SetVoiceVolume(sound_->voiceVolume);
    soundManager_->SetSEVolume(sound_->seVolume);
    // System sounds have no slider here and follow the effect volume.
    soundManager_->SetSystemVolume(sound_->seVolume);
  }
  // Sent last, so the owner finds the new values already stored when it handles the command.
  if (host::Dialog* settings = dialog->Owner().dialog)
    settings->Send(host::WM_COMMAND, host::MakeWParam(kVolumeChangedCommand, 0), 0);
}

void CSettingsPageVolume::OnDestroy(host::Dialog* dialog) {
  // A sample voice ends with the page, and the prepared voice is forgotten with it.
  if (soundManager_) soundManager_->StopVoice(1);
  StoreSliders(dialog);
}
