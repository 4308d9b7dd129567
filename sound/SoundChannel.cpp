#include "sound/SoundChannel.h"

#include <algorithm>

CSoundChannel::CSoundChannel() { Release(); }

CSoundChannel::~CSoundChannel() { Release(); }

bool CSoundChannel::Load(const std::string& name, const std::string& archive, uint8_t cache, ChannelMode mode,
                         IDirectSound* object) {
  if (name.empty()) return false;
  if (mode == CHANNEL_MODE_DIRECTSOUND && !object) return false;
  // End the current sound, and its thread, before the source changes under it (in
  // waveOut mode the stop has joined the player's thread).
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
  bool bound = false;
  if (loaded) {
    switch (mode) {
      case CHANNEL_MODE_DIRECTSOUND: bound = stream_.LoadSoundData(object, this); break;
      case CHANNEL_MODE_WAVEOUT: bound = waveOut_.SetSoundLoader(this); break;
      default: break;
    }
  }
  if (!bound) {
    // Nothing of the new sound is left where the old back end could read it.
    Reset();
    return false;
  }
  mode_ = mode;
  return true;
}

bool CSoundChannel::LoadZeroSoundData(IDirectSound* object) {
  if (!object || !stream_.LoadZeroSoundData(object)) return false;
  mode_ = CHANNEL_MODE_DIRECTSOUND;
  return true;
}

bool CSoundChannel::Start(bool loop) {
  switch (mode_) {
    case CHANNEL_MODE_DIRECTSOUND:
      stream_.SetVolume(volume_);
      if (loop) {
        stream_.PlayLoop();
      } else {
        stream_.Play();
      }
      break;
    case CHANNEL_MODE_WAVEOUT:
      // The player's output is opened anew with every sound: its level is applied here too.
      waveOut_.SetVolume(WaveOutVolume(volume_));
      if (loop) {
        waveOut_.PlayLoop();
      } else {
        waveOut_.Play();
      }
      break;
    default: return false;
  }
  state_ = CHANNEL_STATE_PLAYING;
  return true;
}

bool CSoundChannel::Play() { return Start(false); }

bool CSoundChannel::PlayLoop() { return Start(true); }

bool CSoundChannel::Stop() {
  switch (mode_) {
    case CHANNEL_MODE_DIRECTSOUND: stream_.Stop(); break;
    case CHANNEL_MODE_WAVEOUT: waveOut_.Stop(); break;
    default: return false;
  }
  state_ = CHANNEL_STATE_STOPPED;
  return true;
}

bool CSoundChannel::IsPlaying() const {
  switch (mode_) {
    case CHANNEL_MODE_DIRECTSOUND: return stream_.GetState() != STREAM_IDLE;
    case CHANNEL_MODE_WAVEOUT: return true;  // the player does not tell
    default: return false;
  }
}

bool CSoundChannel::FadeOut() {
  if (IsPlaying()) {
    if (mode_ == CHANNEL_MODE_DIRECTSOUND) {
      stream_.FadeOut();
    } else {
      waveOut_.Stop();
    }
  }
  state_ = CHANNEL_STATE_FADING;
  return true;
}

void CSoundChannel::SetVolume(int32_t hundredthsDb) {
  volume_ = std::clamp(hundredthsDb, host::kAudioVolumeMin, host::kAudioVolumeMax);
  stream_.SetVolume(volume_);
  waveOut_.SetVolume(WaveOutVolume(volume_));
}

void CSoundChannel::Release() {
  stream_.Release();
  waveOut_.Reset();
  ClearCache();
  Reset();
  volume_ = 0;
  mode_ = CHANNEL_MODE_NONE;
}
