#include "host/gtk/SdlAudio.h"

#include <SDL.h>

#include <cstdio>

namespace host {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const uint32_t frames = static_cast<uint32_t>(bytes) / 4;
  device->callbackMixer_->Render(reinterpret_cast<int16_t*>(stream), frames);
}

bool SdlAudioDevice::Open() {
  if (deviceId_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) return false;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(kAudioOutputRate);
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kPeriodFrames;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Create(kPeriodFrames);
  callbackMixer_ = mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the card takes.
  deviceId_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (deviceId_ == 0) {
    std::fprintf(stderr, "sound: no audio output (%s); the game runs silent\n", SDL_GetError());
    callbackMixer_.reset();
    return false;
  }
  mixer_ = mixer;
  SDL_PauseAudioDevice(deviceId_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (deviceId_) {
    SDL_CloseAudioDevice(deviceId_);  // waits for a running callback
    deviceId_ = 0;
  }
  mixer_.reset();
  callbackMixer_.reset();
}

}  // namespace host
