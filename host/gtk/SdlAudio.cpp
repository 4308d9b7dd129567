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

int SdlAudioDevice::OnSdlEvent(void* self, SDL_Event* event) {
  // Called on the thread that noticed the change; the main thread acts on it.
  auto* device = static_cast<SdlAudioDevice*>(self);
  if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture &&
      event->adevice.which == device->deviceId_.load()) {
    device->reopen_ = true;
  } else if (event->type == SDL_AUDIODEVICEADDED && !event->adevice.iscapture && device->deviceId_.load() == 0) {
    device->reopen_ = true;
  }
  return 0;
}

bool SdlAudioDevice::OpenOutput() {
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(kAudioOutputRate);
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kPeriodFrames;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the card takes.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  deviceId_ = id;
  if (id == 0) return false;
  SDL_PauseAudioDevice(id, 0);
  return true;
}

bool SdlAudioDevice::Open() {
  if (mixer_) return true;
  // SDL's audio is started only for the output and stopped when there is none: its device
  // watch would otherwise look for sound cards every few seconds for the whole run.
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "sound: no audio output (%s); the game runs silent\n", SDL_GetError());
    return false;
  }
  callbackMixer_ = AudioMixer::Create(kPeriodFrames);
  if (!OpenOutput()) {
    std::fprintf(stderr, "sound: no audio output (%s); the game runs silent\n", SDL_GetError());
    callbackMixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer_ = callbackMixer_;
  SDL_AddEventWatch(&SdlAudioDevice::OnSdlEvent, this);
  return true;
}

void SdlAudioDevice::Update() {
  // The output went (a card unplugged, a server restarted) or one came while none was
  // open: open the desktop's output again, on the same mixer, so the game's sounds go on.
  if (!mixer_ || !reopen_.exchange(false)) return;
  if (const SDL_AudioDeviceID old = deviceId_.exchange(0)) SDL_CloseAudioDevice(old);
  if (!OpenOutput()) std::fprintf(stderr, "sound: the audio output went (%s); waiting for one\n", SDL_GetError());
}

void SdlAudioDevice::Close() {
  if (mixer_) SDL_DelEventWatch(&SdlAudioDevice::OnSdlEvent, this);
  if (const SDL_AudioDeviceID id = deviceId_.exchange(0)) SDL_CloseAudioDevice(id);  // waits for a running callback
  if (mixer_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer_.reset();
  callbackMixer_.reset();
  reopen_ = false;
}

}  // namespace host
