/*
 * Passes playback calls on to one owned host::WaveOut handle and turns its result codes into true
 * or false. Platform codes go through Check, which records the text of a failure; a missing handle
 * just gives false, with nothing recorded. Open has to succeed before blocks can be prepared,
 * written and unprepared.
 */
#include "sound/WaveOutDevice.h"

#include <cmath>

#include "host/Clock.h"
#include "host/Text.h"

namespace {

constexpr uint32_t kStillPlayingPauseMs = 500;
// A queued block ends within its own length; past this many pauses it never will.
constexpr int kStillPlayingTries = 4;
constexpr size_t kErrorTextLimit = 1024;

}  // namespace

// A gain of 1.0 gives level 65535 and the result 0xFFFFFFFF; a gain of 0.5 rounds to 32768 and
// gives 0x80008000.
uint32_t WaveOutVolume(int32_t hundredthsDb) {
  const uint32_t level = static_cast<uint32_t>(std::lround(host::VolumeToGain(hundredthsDb) * 65535.0f));
  return level | (level << 16);
}

CWaveOutDevice::CWaveOutDevice() : errorHistory_(SJ("オーディオデバイスエラー\n")) { QueryDeviceCount(); }

CWaveOutDevice::~CWaveOutDevice() { Close(); }

void CWaveOutDevice::SetMMError(uint32_t code) {
  errorFlag_ = 1;
  std::string text = host::WaveOut::ErrorText(code);
  if (text.size() > kErrorTextLimit) text.resize(kErrorTextLimit);
  errorHistory_ += "\n" + text;
}

bool CWaveOutDevice::Check(uint32_t code) {
  if (code == host::MMSYSERR_NOERROR) return true;
  SetMMError(code);
  return false;
}

bool CWaveOutDevice::QueryDeviceCount() {
  deviceCount_ = host::WaveOut::DeviceCount();
  return true;
}

bool CWaveOutDevice::Open(const WAVEFORMATEX* format, int32_t deviceId) {
  if (!format) return Check(host::MMSYSERR_INVALPARAM);
  // A second open replaces the handle rather than losing it.
  Close();
  // The previous handle is already closed here, so a failed open leaves the object without a
  // device. The id -1 becomes 0xFFFFFFFF, the value waveOut uses for its mapper.
  if (!Check(host::WaveOut::Open(&handle_, static_cast<uint32_t>(deviceId), *format))) return false;
  deviceId_ = deviceId;
  formatTag_ = format->formatTag;
  channels_ = format->channels;
  open_ = 1;
  return true;
}

bool CWaveOutDevice::Close() {
  if (!handle_) return false;
  handle_.reset();
  open_ = 0;
  return true;
}

bool CWaveOutDevice::PrepareHeader(host::WaveHeader* header) {
  return handle_ && Check(handle_->PrepareHeader(header));
}

bool CWaveOutDevice::UnprepareHeader(host::WaveHeader* header) {
  if (!handle_) return false;
  uint32_t code = handle_->UnprepareHeader(header);
  // Makes at most four attempts with three pauses between them, so the caller can be blocked for
  // 1500 ms. If the block is still playing after that, the code is recorded as an error.
  for (int tries = 1; code == host::WAVERR_STILLPLAYING && tries < kStillPlayingTries; ++tries) {
    host::Sleep(kStillPlayingPauseMs);
    code = handle_->UnprepareHeader(header);
  }
  return Check(code);
}

bool CWaveOutDevice::Write(host::WaveHeader* header) { return handle_ && Check(handle_->Write(header)); }

bool CWaveOutDevice::Reset() { return handle_ && Check(handle_->Reset()); }

bool CWaveOutDevice::GetPosition(host::MmTime* time) { return handle_ && Check(handle_->GetPosition(time)); }

bool CWaveOutDevice::SetVolume(uint32_t volume) {
  if (!handle_ || !Check(handle_->SetVolume(volume))) return false;
  // Remembered only once the device has accepted it, so a refused volume leaves the old value.
  volume_ = volume;
  return true;
}
