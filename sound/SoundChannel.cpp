#include "sound/SoundChannel.h"

#include <algorithm>

CSoundChannel::CSoundChannel() { Release(); }

CSoundChannel::~CSoundChannel() { Release(); }

bool CSoundChannel::Load(const std::string& name, const std::string& archive, uint8_t cache, ChannelMode mode,
                         IDirectSound* object) {
  if (name.empty()) return false;
  if (mode == CHANNEL_MODE_DIRECTSOUND && !object) return false;
  // End the current sound, and its thread, before the source changes under it.
  if (state_ == CHANNEL_STATE_FADING) {
    FadeOut();
  } else {
    Stop();
  }
  stream_.StopThread();
  bool loaded;
  if (!archive.empty()) {
    loaded = LoadSoundFromArchive(archive, name, cache);
  } else if (cache) {
    loaded = LoadSoundCached(name, cache);
  } else {
    loaded = LoadSound(name);
  }
  if (!loaded) {
    Reset();
    return false;
  }
  if (mode != CHANNEL_MODE_DIRECTSOUND || !stream_.LoadSoundData(object, this)) return false;
  mode_ = mode;
  return true;
}

bool CSoundChannel::LoadZeroSoundData(IDirectSound* object) {
  if (!object || !stream_.LoadZeroSoundData(object)) return false;
  mode_ = CHANNEL_MODE_DIRECTSOUND;
  return true;
}

bool CSoundChannel::Start(bool loop) {
  if (mode_ != CHANNEL_MODE_DIRECTSOUND) return false;
  stream_.SetVolume(volume_);
  if (loop) {
    stream_.PlayLoop();
  } else {
    stream_.Play();
  }
  state_ = CHANNEL_STATE_PLAYING;
  return true;
}

bool CSoundChannel::Play() { return Start(false); }

bool CSoundChannel::PlayLoop() { return Start(true); }

bool CSoundChannel::Stop() {
  if (mode_ != CHANNEL_MODE_DIRECTSOUND) return false;
  stream_.Stop();
  state_ = CHANNEL_STATE_STOPPED;
  return true;
}

bool CSoundChannel::IsPlaying() const {
  return mode_ == CHANNEL_MODE_DIRECTSOUND && stream_.GetState() != STREAM_IDLE;
}

bool CSoundChannel::FadeOut() {
  if (IsPlaying()) stream_.FadeOut();
  state_ = CHANNEL_STATE_FADING;
  return true;
}

void CSoundChannel::SetVolume(int32_t hundredthsDb) {
  volume_ = std::clamp(hundredthsDb, host::kAudioVolumeMin, host::kAudioVolumeMax);
  stream_.SetVolume(volume_);
}

void CSoundChannel::Release() {
  stream_.Release();
  ClearCache();
  Reset();
  volume_ = 0;
  mode_ = CHANNEL_MODE_NONE;
}
