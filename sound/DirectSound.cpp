/*
 * Opens the program's audio device behind a DirectSound-like interface and keeps a record of what
 * went wrong. InitDirectSound takes the steps in order: open the device, settle a cooperative
 * level, mark the primary buffer as present and, if the level allows, record the output format.
 * Later steps rely on the object pointer set by the first one. Failures add to a text history and
 * raise a flag, both of which last until Reset. Update has to be called regularly to keep the
 * device going and to show its notices.
 */
#include "sound/DirectSound.h"

#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Text.h"

// Gives the next weaker level to try. 0 after the normal level, or for an unknown value, ends the
// search in SetLevel.
uint32_t NextLowerLevel(uint32_t level) {
  switch (level) {
    case DSSCL_WRITEPRIMARY: return DSSCL_EXCLUSIVE;
    case DSSCL_EXCLUSIVE: return DSSCL_PRIORITY;
    case DSSCL_PRIORITY: return DSSCL_NORMAL;
    default: return 0;
  }
}

CDirectSound::CDirectSound() { Reset(); }

CDirectSound::~CDirectSound() {
  // Release must come first: Reset clears the object pointer without closing the device.
  Release();
  Reset();
}

void CDirectSound::SetError(const std::string& textSjis) {
  errorFlag_ = 1;
  errorHistory_ += textSjis;
}

// Returns false only if the device, the level or the primary buffer fails. A refused format is
// noted in the history, but the result is still true.
bool CDirectSound::InitDirectSound(host::Window* window, uint32_t level, uint32_t channels, uint32_t rate,
                                   uint32_t bits) {
  window_ = window;
  if (!InitiObject()) {
    Release();
    return false;
  }
  level_ = SetLevel(window, level);
  if (level_ == 0) {
    Release();
    return false;
  }
  if (!CreatePrimaryBuffer()) return false;
  // In DirectSound the primary format may be set only from priority level upward, so at normal
  // level the format step is left out.
  if (level_ < DSSCL_PRIORITY) return true;
  if (!SetPrimaryFormat(channels, rate, bits)) SetError(SJ("InitDirectSound SetPrimaryFormat : 設定できません"));
  return true;
}

bool CDirectSound::InitiObject() {
  host::AudioDevice& device = host::GetAudioDevice();
  if (!device.Open()) {
    SetError(SJ("InitiObject : 利用可能なサウンド ドライバが存在しない\n"));
    return false;
  }
  object_ = &device;
  return true;
}

// Steps down from the wanted level until one is accepted and returns that one: if exclusive is
// refused and priority accepted, the result is priority. 0 means that none was accepted or there
// is no device.
uint32_t CDirectSound::SetLevel(host::Window*, uint32_t level) {
  if (!object_) return 0;
  for (uint32_t tryLevel = level; tryLevel != 0; tryLevel = NextLowerLevel(tryLevel)) {
    if (object_->SetCooperativeLevel(tryLevel)) return tryLevel;
  }
  SetError(SJ("SetLevel : 協調レベル設定失敗\n"));
  return 0;
}

bool CDirectSound::CreatePrimaryBuffer() {
  // The mixer is the primary buffer; it exists while the device is open.
  if (!object_ || !object_->IsOpen()) {
    Release();
    SetError(SJ("CreatePrimaryBuffer : 作成失敗\n"));
    return false;
  }
  primaryBuffer_ = true;
  return true;
}

bool CDirectSound::GetCaps() {
  if (!object_) {
    SetError(SJ("GetCaps : DirectSoundオブジェクトが作成されていません\n"));
    return false;
  }
  caps_.minSecondarySampleRate = host::kAudioFrequencyMin;
  caps_.maxSecondarySampleRate = host::kAudioFrequencyMax;
  return true;
}

bool CDirectSound::SetPrimaryFormat(uint32_t channels, uint32_t rate, uint32_t bits) {
  // GetCaps comes first because it fills in the limits that the rate is compared with.
  if (!GetCaps() || rate < caps_.minSecondarySampleRate || rate > caps_.maxSecondarySampleRate) {
    SetError(SJ("SetPrimaryFormat : 引数(chanel)をサポートしていません\n"));
    return false;
  }
  WAVEFORMATEX format;
  format.formatTag = host::kWaveFormatPcm;
  format.channels = static_cast<uint16_t>(channels);
  format.samplesPerSec = rate;
  format.bitsPerSample = static_cast<uint16_t>(bits);
  // Bytes per sample frame: 2 channels of 16 bits give 4, which at 44100 Hz makes 176400 bytes per
  // second.
  format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  format.avgBytesPerSec = rate * format.blockAlign;
  if (!primaryBuffer_ || !host::IsPlayablePcm(format)) {
    SetError(SJ("SetPrimaryFormat : フォーマットの設定に失敗\n"));
    return false;
  }
  // The output itself always mixes to 44,100 Hz 16-bit stereo; the format is recorded.
  primaryFormat_ = format;
  return true;
}

// Can be called repeatedly, since the pointer is cleared after closing. The error history
// survives, so the cause of a failed start can still be read.
void CDirectSound::Release() {
  primaryBuffer_ = false;
  if (object_) object_->Close();
  object_ = nullptr;
}

void CDirectSound::Reset() {
  window_ = nullptr;
  object_ = nullptr;
  primaryBuffer_ = false;
  primaryFormat_ = WAVEFORMATEX{};
  caps_ = DSCapsRecord{};
  level_ = 0;
  errorHistory_ = SJ("CDirectSoundエラー情報\n");
  errorFlag_ = 0;
}

void CDirectSound::Update() {
  if (!object_) return;
  object_->Update();
  // Each notice the device has gathered is shown in its own message box, with no owner window.
  for (const std::string& text : object_->TakeNotices()) {
    host::GetBackend().ShowMessageBox(nullptr, text, "Caution", host::MB_OK);
  }
}
