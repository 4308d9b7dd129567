#pragma once
#include <cstdint>
#include <string>

#include "sound/DirectSoundStream.h"
#include "sound/SoundLoader.h"
#include "sound/WaveBuffer.h"

enum ChannelMode : uint32_t {
  CHANNEL_MODE_NONE = 0,
  CHANNEL_MODE_WAVEOUT = 1,  // the waveOut player
  CHANNEL_MODE_DIRECTSOUND = 2,
};

enum ChannelState : uint32_t {
  CHANNEL_STATE_NEW = 0,
  CHANNEL_STATE_PLAYING = 1,
  CHANNEL_STATE_STOPPED = 2,
  CHANNEL_STATE_FADING = 4,
};

// One playback line of the sound manager: one sound at a time, which the channel itself
// serves as the source of its back end, the stream or the waveOut player.
class CSoundChannel : public CSoundLoader {
 public:
  CSoundChannel();
  ~CSoundChannel() override;

  // archive empty: a loose file.
  bool Load(const std::string& name, const std::string& archive, uint8_t cache, ChannelMode mode,
            IDirectSound* object);
  bool LoadZeroSoundData(IDirectSound* object);
  bool Play();
  bool PlayLoop();
  bool Stop();
  bool IsPlaying() const;
  bool FadeOut();
  void SetVolume(int32_t hundredthsDb);
  void Release();

  ChannelMode GetMode() const { return mode_; }
  ChannelState GetState() const { return state_; }
  int32_t GetVolume() const { return volume_; }
  CDirectSoundStream& GetStream() { return stream_; }
  CWaveBuffer& GetWaveOut() { return waveOut_; }

 private:
  bool Start(bool loop);

  // Destroyed in reverse order: the waveOut player first, then the stream.
  CDirectSoundStream stream_;
  CWaveBuffer waveOut_;
  ChannelMode mode_ = CHANNEL_MODE_NONE;
  ChannelState state_ = CHANNEL_STATE_NEW;
  int32_t volume_ = 0;
};
