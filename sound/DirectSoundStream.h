#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "sound/DirectSoundBuffer.h"
#include "sound/Lock.h"
#include "sound/SoundTypes.h"

class CSoundLoader;

enum StreamState : uint32_t {
  STREAM_IDLE = 0,       // no thread, or the thread has ended
  STREAM_PLAYING = 1,
  STREAM_STOP = 2,       // stop requested
  STREAM_IMMEDIATE = 3,  // started by PlayImmediate
  STREAM_FADING = 4,
};

// Plays one decoded sound through a buffer holding one second of it, refilled behind the
// play cursor by a thread of its own. Handles looping, the end of a sound, stop requests
// and fade-outs.
class CDirectSoundStream : public CDirectSoundBuffer {
 public:
  CDirectSoundStream();
  ~CDirectSoundStream() override;

  void Reset() override;
  void Release() override;
  int32_t Play() override;
  int32_t PlayLoop() override;
  void Stop() override;
  bool CreateBuffer(IDirectSound* object, const WAVEFORMATEX* format, uint32_t bytes) override;
  bool CreateZeroBuffer(IDirectSound* object);
  int32_t PlayImmediate();
  int32_t PlayImmediateLoop();
  int32_t Resume();
  int32_t ResumeLoop();
  void FadeOut();
  void SetVolume(int32_t hundredthsDb);
  void SetPan(int32_t pan);
  void SetState(StreamState state);
  bool ClearBuffer();
  // Ends the play thread: a stop request, then a join (always; the thread never waits
  // on anything but bounded, interruptible sleeps).
  void StopThread();
  bool LoadSoundData(IDirectSound* object, CSoundLoader* source);
  bool LoadZeroSoundData(IDirectSound* object);

  StreamState GetState() const { return static_cast<StreamState>(state_.load()); }
  bool IsLooping() const { return loop_ != 0; }
  uint32_t RingSize() const { return ring_; }
  bool HasThread() const { return thread_.joinable(); }

 private:
  int32_t StartThread(StreamState state, bool loop);
  void PlayThread();
  uint32_t RunThread();
  // The prefill: seven eighths of the ring from the start of the sound.
  bool LoadSound();
  SoundReadResult GetNextData();
  // Reads from the source; a looping sound goes on across its end.
  SoundReadResult ReadSource(uint8_t* out, uint32_t bytes, uint32_t* received);
  uint32_t PlayOut();
  // After the last data of a sound: silence from the end of the data up to the play
  // cursor, so that nothing of an earlier lap can sound.
  void SilenceAfterEnd();
  // The byte value of silence in the buffer's format.
  int Silence() const;
  void ThreadSleep(double ms);
  void Notice(const char* text);

  CSoundLoader* source_ = nullptr;
  IDirectSound* device_ = nullptr;
  std::thread thread_;
  int32_t threadPriority_ = 0;
  CLock lock_;
  uint32_t lastWrite_ = 0;
  uint32_t fill_ = 0;
  uint32_t carry_ = 0;
  uint32_t lastPlay_ = 0;
  uint8_t endOfData_ = 0;
  uint32_t ring_ = 0;
  std::atomic<uint32_t> state_{STREAM_IDLE};
  std::atomic<uint8_t> loop_{0};
  std::vector<uint8_t> block_;
  std::function<bool()> stopRequested_;
};
