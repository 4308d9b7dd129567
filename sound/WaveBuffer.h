#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sound/Lock.h"
#include "sound/SoundTypes.h"
#include "sound/WaveOutDevice.h"

class CSoundLoader;

enum WavePlayState : uint32_t {
  WAVE_PLAY_IDLE = 0,
  WAVE_PLAY_PLAYING = 1,
  WAVE_PLAY_FAILED = 2,  // the play thread could not be started
};

// Plays a sound source through a waveOut output: four blocks of a tenth of a second each,
// queued in turn and refilled by a play thread of its own as the output returns them.
// Every public operation holds the player's lock; the play thread calls only those.
class CWaveBuffer : public CLock {
 public:
  static constexpr int kBlockCount = 4;

  CWaveBuffer();
  ~CWaveBuffer() override;

  bool SetSoundLoader(CSoundLoader* source);
  bool CreateBuffer(const WAVEFORMATEX* format, uint32_t blockSize);
  int32_t Play();
  int32_t PlayLoop();
  // Returns every queued block and ends the play thread (joined, unless the play thread
  // itself asks). False while no output is open.
  bool Stop();
  void Reset();
  void Release() { Reset(); }
  bool SetWFEX(const WAVEFORMATEX* format);
  uint32_t DataSize();
  bool SetVolume(uint32_t level);
  bool GetPosition(host::MmTime* time);
  void SetError(const std::string& textSjis);

  // The play thread's steps.
  SoundReadResult GetNextData();
  bool RefillWaveBlock(host::WaveHeader* header);
  host::WaveHeader* FindFreeWaveBlock();
  void PrefillWaveBlocks();

  WavePlayState GetPlayState() const { return static_cast<WavePlayState>(playState_.load()); }
  bool HasThread() const { return thread_.joinable(); }
  // Flags of block i (the output changes them as it plays).
  uint32_t GetBlockFlags(int i) const { return headers_[i].flags; }
  uint32_t GetBlockSize();
  int GetCurrentBlock();
  bool IsDeviceOpen();
  std::string GetErrorText();
  std::string GetDeviceErrorText();

 private:
  int32_t Start(bool loop);
  void PlayThread(host::AudioDevice* output);
  void RunThread(host::AudioDevice* output);
  // Waits until the output has played every byte queued since the start.
  void WaitForTheEnd(host::AudioDevice* output);
  void ThreadSleep(host::AudioDevice* output, double ms);
  void JoinThread();
  bool StopLocked();
  bool CreateBufferLocked(const WAVEFORMATEX* format, uint32_t blockSize);
  SoundReadResult GetNextDataLocked();
  bool QueueBlockLocked(host::WaveHeader* header, uint32_t length);
  void PrefillLocked();
  void FreeBlocksLocked();
  void SetErrorLocked(const std::string& textSjis);
  uint8_t SilenceLocked() const;

  std::thread thread_;
  int32_t threadPriority_ = 0;  // normal
  std::thread::id threadId_;
  CSoundLoader* source_ = nullptr;
  CWaveOutDevice device_;
  host::AudioDevice* output_ = nullptr;  // where the running thread keeps its time
  host::WaveHeader* current_ = nullptr;
  std::array<host::WaveHeader, kBlockCount> headers_;
  std::array<std::vector<uint8_t>, kBlockCount> blocks_;
  std::atomic<uint32_t> playState_{WAVE_PLAY_IDLE};
  std::atomic<uint8_t> started_{0};
  std::atomic<uint8_t> stopRequest_{0};
  uint8_t loop_ = 0;
  const WAVEFORMATEX* format_ = nullptr;
  uint32_t blockSize_ = 0;
  uint32_t stagedBytes_ = 0;
  std::vector<uint8_t> staging_;
  uint32_t bytesRead_ = 0;
  uint64_t queuedBytes_ = 0;  // sound bytes handed to the output since the start
  std::function<bool()> stopRequested_;
  std::string errorHistory_;
  uint8_t errorFlag_ = 0;
};
