#pragma once
#include <cstdint>

#include "host/Audio.h"

namespace host {

// The sound card through SDL2 audio: 44,100 Hz, 16-bit stereo, fed from the mixer in
// SDL's audio callback. Needs SDL_INIT_AUDIO; an output that cannot be opened is absent.
class SdlAudioDevice : public RealTimeAudioDevice {
 public:
  static constexpr uint32_t kPeriodFrames = 512;  // 11.6 ms

  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

  bool Open() override;
  void Close() override;

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t deviceId_ = 0;
  std::shared_ptr<AudioMixer> callbackMixer_;
};

}  // namespace host
