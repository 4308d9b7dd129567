#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "sound/DirectSound.h"

// Results of the buffer operations.
enum : int32_t {
  DS_OK = 0,
  DSERR_GENERIC = -1,
};

// A secondary buffer with its volume (hundredths of a decibel), pan and frequency. The
// settings are shared with the play thread of a stream, hence atomic.
class CDirectSoundBuffer {
 public:
  CDirectSoundBuffer();
  virtual ~CDirectSoundBuffer();
  CDirectSoundBuffer(const CDirectSoundBuffer&) = delete;
  CDirectSoundBuffer& operator=(const CDirectSoundBuffer&) = delete;

  virtual void Reset();
  virtual void Release();
  virtual int32_t NoOp(int32_t) { return 0; }
  virtual int32_t Play();
  virtual int32_t PlayLoop();
  virtual void Stop();
  virtual bool CreateBuffer(IDirectSound* object, const WAVEFORMATEX* format, uint32_t bytes);

  bool Lock(uint32_t offset, uint32_t bytes, uint8_t** first, uint32_t* firstLength, uint8_t** second,
            uint32_t* secondLength);
  bool Unlock(uint8_t* first, uint32_t firstLength, uint8_t* second, uint32_t secondLength);
  // Levels outside -10000..0 (pan -10000..10000) are clamped: a damaged setting never
  // plays at full level.
  void SetVolume(int32_t hundredthsDb);
  void SetPan(int32_t pan);
  void SetFrequency(uint32_t hz);
  void SetError(const std::string& textSjis);

  bool HasBuffer() const { return buffer_ != nullptr; }
  host::AudioBuffer* GetBuffer() const { return buffer_.get(); }
  int32_t GetVolume() const { return volume_; }
  int32_t GetPan() const { return pan_; }
  uint32_t GetFrequency() const { return frequency_; }
  bool HasError() const { return errorFlag_ != 0; }
  std::string GetErrorText() const;

 protected:
  // The checks every buffer creation starts with; false with the history line.
  bool CheckCreateArguments(IDirectSound* object, const WAVEFORMATEX* format, uint32_t bytes);
  int32_t StartPlaying(bool looping);
  void ReadSettingsBack();

  std::unique_ptr<host::AudioBuffer> buffer_;
  std::atomic<int32_t> volume_{0};
  std::atomic<int32_t> pan_{0};
  std::atomic<uint32_t> frequency_{0};

 private:
  mutable std::mutex errorMutex_;
  std::atomic<uint8_t> errorFlag_{0};
  std::string errorHistory_;
};
