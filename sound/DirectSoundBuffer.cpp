/*
 * Wraps one buffer of the host mixer and remembers volume, pan and frequency beside it, so that a
 * start can hand them over again. CreateBuffer obtains the buffer; playing, locking and the
 * setters then work on it and test for its absence. Failed creation, locking and setting append a
 * line to a text history, which has its own mutex because a stream's play thread reports here too.
 */
#include "sound/DirectSoundBuffer.h"

#include <algorithm>

#include "host/Text.h"

CDirectSoundBuffer::CDirectSoundBuffer() { CDirectSoundBuffer::Reset(); }

CDirectSoundBuffer::~CDirectSoundBuffer() = default;

void CDirectSoundBuffer::Reset() {
  buffer_.reset();
  volume_ = 0;
  pan_ = 0;
  frequency_ = 0;
  std::lock_guard<std::mutex> lock(errorMutex_);
  errorHistory_ = SJ("CDirectSoundエラー情報\n");
  errorFlag_ = 0;
}

void CDirectSoundBuffer::SetError(const std::string& textSjis) {
  std::lock_guard<std::mutex> lock(errorMutex_);
  errorFlag_ = 1;
  errorHistory_ += textSjis;
}

// Returns a copy made under the mutex, since another thread may append while the caller reads.
std::string CDirectSoundBuffer::GetErrorText() const {
  std::lock_guard<std::mutex> lock(errorMutex_);
  return errorHistory_;
}

void CDirectSoundBuffer::Release() {
  if (!buffer_) return;
  Stop();
  buffer_.reset();
}

// Starts from byte 0 each time: stop, rewind, hand over the remembered settings, play. A missing
// buffer also gives DS_OK, so that result does not prove that anything sounds.
int32_t CDirectSoundBuffer::StartPlaying(bool looping) {
  if (!buffer_) return DS_OK;
  buffer_->Stop();
  buffer_->SetCurrentPosition(0);
  buffer_->SetVolume(volume_);
  buffer_->SetPan(pan_);
  buffer_->SetFrequency(frequency_);
  return buffer_->Play(looping) ? DS_OK : DSERR_GENERIC;
}

int32_t CDirectSoundBuffer::Play() { return StartPlaying(false); }

int32_t CDirectSoundBuffer::PlayLoop() { return StartPlaying(true); }

void CDirectSoundBuffer::Stop() {
  if (buffer_) buffer_->Stop();
}

void CDirectSoundBuffer::ReadSettingsBack() {
  volume_ = buffer_->GetVolume();
  pan_ = buffer_->GetPan();
  frequency_ = buffer_->GetFrequency();
}

bool CDirectSoundBuffer::CheckCreateArguments(IDirectSound* object, const WAVEFORMATEX* format, uint32_t bytes) {
  if (!object) {
    SetError(SJ("CreateBuffer : DirectSoundオブジェクトが作成されていません\n"));
    return false;
  }
  if (!format) {
    SetError(SJ("CreateBuffer : WAVEFORMATEXが指定されていません\n"));
    return false;
  }
  if (bytes == 0) {
    SetError(SJ("CreateBuffer : bufferサイズが指定されていません\n"));
    return false;
  }
  return true;
}

bool CDirectSoundBuffer::CreateBuffer(IDirectSound* object, const WAVEFORMATEX* format, uint32_t bytes) {
  if (!CheckCreateArguments(object, format, bytes)) return false;
  // The arguments are checked first, so a refused call leaves the old buffer in place.
  Release();
  std::shared_ptr<host::AudioMixer> mixer = object->Mixer();
  if (mixer) buffer_ = mixer->CreateBuffer(*format, bytes);
  if (!buffer_) {
    Release();
    SetError(SJ("CreateBuffer : バッファ作成失敗"));
    return false;
  }
  // Only the frequency comes from the new buffer; volume and pan keep their remembered values,
  // which StartPlaying applies.
  frequency_ = buffer_->GetFrequency();
  return true;
}

bool CDirectSoundBuffer::Lock(uint32_t offset, uint32_t bytes, uint8_t** first, uint32_t* firstLength,
                              uint8_t** second, uint32_t* secondLength) {
  if (!buffer_) {
    SetError(SJ("Lock : バッファが作成されていません\n"));
    return false;
  }
  if (!buffer_->Lock(offset, bytes, first, firstLength, second, secondLength)) {
    SetError(SJ("Lock : 失敗"));
    return false;
  }
  return true;
}

bool CDirectSoundBuffer::Unlock(uint8_t* first, uint32_t firstLength, uint8_t* second, uint32_t secondLength) {
  return buffer_ && buffer_->Unlock(first, firstLength, second, secondLength);
}

void CDirectSoundBuffer::SetVolume(int32_t hundredthsDb) {
  // Remembered even without a buffer, for a later start. 500 becomes 0 and -12000 becomes -10000.
  volume_ = std::clamp(hundredthsDb, host::kAudioVolumeMin, host::kAudioVolumeMax);
  if (buffer_ && !buffer_->SetVolume(volume_)) SetError(SJ("SetVolume : 失敗"));
}

void CDirectSoundBuffer::SetPan(int32_t pan) {
  pan_ = std::clamp(pan, host::kAudioPanLeft, host::kAudioPanRight);
  if (buffer_ && !buffer_->SetPan(pan_)) SetError(SJ("SetPan : 失敗"));
}

// Unlike volume and pan, a frequency set without a buffer is dropped; CreateBuffer would overwrite
// it anyway.
void CDirectSoundBuffer::SetFrequency(uint32_t hz) {
  if (!buffer_) return;
  frequency_ = std::clamp<uint32_t>(hz, 100, 100000);
  if (!buffer_->SetFrequency(frequency_)) SetError(SJ("SetFrequency : 失敗"));
}
