#pragma once
#include <atomic>
#include <cstdint>

#include "host/Audio.h"

union SDL_Event;

namespace host {

// The sound card through SDL2 audio: 44,100 Hz, 16-bit stereo, fed from the mixer in
// SDL's audio callback. Opened once, on the desktop's default output, and opened again
// when SDL reports that output gone (or a new one while none is open); an output that
// cannot be opened at start is absent. SDL's audio is started and stopped here.
class SdlAudioDevice : public RealTimeAudioDevice {
 public:
  static constexpr uint32_t kPeriodFrames = 512;  // 11.6 ms

  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

  bool Open() override;
  void Close() override;
  // Main thread, once per frame: opens the output again after a change.
  void Update() override;

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);
  static int OnSdlEvent(void* self, SDL_Event* event);
  bool OpenOutput();

  std::atomic<uint32_t> deviceId_{0};
  std::atomic<bool> reopen_{false};
  std::shared_ptr<AudioMixer> callbackMixer_;
};

}  // namespace host
