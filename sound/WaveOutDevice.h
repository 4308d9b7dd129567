#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/WaveOut.h"
#include "sound/SoundTypes.h"

// The device id that lets the system choose the output.
constexpr int32_t kWaveMapper = -1;

// The waveOut level of a volume in hundredths of a decibel: the same linear level on both
// sides (low word left, high word right, 0..0xFFFF each).
uint32_t WaveOutVolume(int32_t hundredthsDb);

// One waveOut output handle. Every call that needs the handle fails while it is missing;
// a refusal of the platform is recorded with its text.
class CWaveOutDevice {
 public:
  CWaveOutDevice();
  ~CWaveOutDevice();
  CWaveOutDevice(const CWaveOutDevice&) = delete;
  CWaveOutDevice& operator=(const CWaveOutDevice&) = delete;

  bool Open(const WAVEFORMATEX* format, int32_t deviceId);
  bool Close();
  bool PrepareHeader(host::WaveHeader* header);
  // While the block still plays, waits for it in steps of 500 ms.
  bool UnprepareHeader(host::WaveHeader* header);
  bool Write(host::WaveHeader* header);
  bool Reset();
  bool GetPosition(host::MmTime* time);
  bool SetVolume(uint32_t volume);
  bool QueryDeviceCount();
  void SetMMError(uint32_t code);

  bool IsOpen() const { return open_ != 0; }
  // The audio device the open handle plays on; null while closed.
  host::AudioDevice* GetOutput() const { return handle_ ? &handle_->Device() : nullptr; }
  int32_t GetDeviceId() const { return deviceId_; }
  uint16_t GetFormatTag() const { return formatTag_; }
  uint16_t GetChannels() const { return channels_; }
  uint32_t GetDeviceCount() const { return deviceCount_; }
  uint32_t GetVolume() const { return volume_; }
  bool HasError() const { return errorFlag_ != 0; }
  const std::string& GetErrorText() const { return errorHistory_; }

 private:
  // True for success; a failure code is recorded.
  bool Check(uint32_t code);

  int32_t deviceId_ = kWaveMapper;
  std::unique_ptr<host::WaveOut> handle_;
  uint16_t formatTag_ = 0;
  uint16_t channels_ = 0;
  uint32_t deviceCount_ = 0;
  uint32_t volume_ = 0;
  uint8_t open_ = 0;
  std::string errorHistory_;
  uint8_t errorFlag_ = 0;
};
