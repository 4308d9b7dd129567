#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace host {

// The PCM layout of a sound: the fields of the platform's wave format record.
struct WaveFormat {
  uint16_t formatTag = 0;  // 1 = PCM
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t cbSize = 0;
};

constexpr uint16_t kWaveFormatPcm = 1;
constexpr int32_t kAudioVolumeMin = -10000;  // hundredths of a decibel; silence
constexpr int32_t kAudioVolumeMax = 0;
constexpr int32_t kAudioPanLeft = -10000;
constexpr int32_t kAudioPanRight = 10000;
constexpr uint32_t kAudioFrequencyMin = 100;
constexpr uint32_t kAudioFrequencyMax = 200000;
constexpr uint32_t kAudioOutputRate = 44100;

// PCM the mixer can play: 1 or 2 channels of 8-bit unsigned or 16-bit signed samples,
// a consistent block alignment and byte rate, and a rate the mixer can resample.
bool IsPlayablePcm(const WaveFormat& format);
// The PCM format of the layout given, with its block alignment and byte rate.
WaveFormat PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits);

// Linear gain of a level in hundredths of a decibel (0 = 1.0, -10000 and below = 0).
float VolumeToGain(int32_t hundredthsDb);

class AudioMixer;

// Something the mixer plays. The mixer calls it with its lock held.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;

 private:
  friend class AudioMixer;
  // Adds the voice's next frames to an interleaved stereo float accumulator.
  virtual void MixLocked(float* accumulator, uint32_t frames) = 0;
};

// One secondary buffer: a ring of PCM bytes in its own format, read by the mixer at its
// frequency. The play cursor is the next frame the mixer reads; the write cursor is one
// mixer period ahead of it. Both move only while the buffer plays, in whole periods.
class AudioBuffer : private AudioVoice {
 public:
  ~AudioBuffer() override;
  AudioBuffer(const AudioBuffer&) = delete;
  AudioBuffer& operator=(const AudioBuffer&) = delete;

  const WaveFormat& Format() const { return format_; }
  uint32_t Size() const { return size_; }

  // Region 1 is [offset, min(offset + bytes, size)); when the request wraps, region 2 is
  // [0, rest). The regions are a private copy; Unlock commits what was written.
  bool Lock(uint32_t offset, uint32_t bytes, uint8_t** first, uint32_t* firstLength, uint8_t** second,
            uint32_t* secondLength);
  bool Unlock(uint8_t* first, uint32_t firstLength, uint8_t* second, uint32_t secondLength);

  void GetCurrentPosition(uint32_t* play, uint32_t* write) const;
  bool SetCurrentPosition(uint32_t offset);
  // Looping playback wraps at the end of the ring; once-through playback stops there.
  bool Play(bool looping);
  void Stop();
  bool IsPlaying() const;
  bool IsLooping() const;

  // Out-of-range values are refused and the previous setting stays.
  bool SetVolume(int32_t hundredthsDb);
  bool SetPan(int32_t pan);
  // 0 restores the format's own rate.
  bool SetFrequency(uint32_t hz);
  int32_t GetVolume() const;
  int32_t GetPan() const;
  uint32_t GetFrequency() const;

 private:
  friend class AudioMixer;
  AudioBuffer(std::shared_ptr<AudioMixer> mixer, const WaveFormat& format, uint32_t bytes);
  void UpdateGainsLocked();
  void UpdateStepLocked();
  void MixLocked(float* accumulator, uint32_t frames) override;
  template <typename Sample, int Channels>
  void MixFrames(float* accumulator, uint32_t frames);

  std::shared_ptr<AudioMixer> mixer_;
  WaveFormat format_;
  uint32_t size_;
  uint32_t frameCount_;
  std::vector<uint8_t> ring_;
  std::vector<uint8_t> staging_;
  // Read position in frames, 32.32 fixed point, and its step per output frame.
  uint64_t position_ = 0;
  uint64_t step_ = 0;
  bool playing_ = false;
  bool looping_ = false;
  int32_t volume_ = 0;
  int32_t pan_ = 0;
  uint32_t frequency_;
  float gainLeft_ = 1.0f;
  float gainRight_ = 1.0f;
};

// Mixes every playing buffer into 44,100 Hz 16-bit stereo. Thread-safe: buffers are
// changed from play threads while the output thread renders.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // periodFrames: how many frames the output takes at a time (the cursor step).
  static std::shared_ptr<AudioMixer> Create(uint32_t periodFrames);
  uint32_t PeriodFrames() const { return periodFrames_; }

  // Null when the format is not playable or the size is not a whole number of frames.
  std::unique_ptr<AudioBuffer> CreateBuffer(const WaveFormat& format, uint32_t bytes);
  // Fills frames of interleaved stereo samples.
  void Render(int16_t* out, uint32_t frames);
  // Buffers and waveOut outputs alive on this mixer.
  size_t BufferCount() const;

 private:
  friend class AudioBuffer;
  friend class WaveOut;
  explicit AudioMixer(uint32_t periodFrames) : periodFrames_(periodFrames) {}

  mutable std::mutex mutex_;
  uint32_t periodFrames_;
  std::vector<AudioVoice*> voices_;
  std::vector<float> accumulator_;
};

// The output device the sound subsystem plays through, and the time its play threads
// keep. The real backend feeds the mixer from the sound card; the headless one mixes on
// a virtual clock and keeps what it played.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Opens the output; false when there is none (the game then runs silent).
  virtual bool Open() = 0;
  virtual void Close() = 0;
  bool IsOpen() const { return mixer_ != nullptr; }
  // Whether the output grants a cooperative level (1 normal .. 4 write-primary).
  virtual bool SetCooperativeLevel(uint32_t level) { return level >= 1 && level <= 4; }
  // The mixer of the open device; null while closed.
  std::shared_ptr<AudioMixer> Mixer() const { return mixer_; }

  // A play thread's pause: returns after ms of device time, or as soon as wake() holds
  // (tested now and after every WakeSleepers).
  virtual void ThreadSleep(double ms, const std::function<bool()>& wake) = 0;
  // Makes sleeping play threads test their wake condition again.
  virtual void WakeSleepers() = 0;
  // A pause of the main thread (the play threads go on meanwhile).
  virtual void MainSleep(double ms) = 0;
  // Bracket the life of a play thread: called by the starter before the thread exists,
  // and by the thread as its last act.
  virtual void ThreadStarting() {}
  virtual void ThreadEnded() {}
  // Main thread, once per frame.
  virtual void Update() {}

  // Errors of play threads, shown later by the main thread (threads never show boxes).
  void PostNotice(const std::string& textSjis);
  std::vector<std::string> TakeNotices();

 protected:
  std::shared_ptr<AudioMixer> mixer_;

 private:
  std::mutex noticeMutex_;
  std::vector<std::string> notices_;
};

// A device whose output runs in real time (the sound card's callback renders the mixer).
class RealTimeAudioDevice : public AudioDevice {
 public:
  void ThreadSleep(double ms, const std::function<bool()>& wake) override;
  void WakeSleepers() override;
  void MainSleep(double ms) override;

 private:
  std::mutex sleepMutex_;
  std::condition_variable sleepCv_;
};

// The test host's device: time moves only through Advance (or by following the installed
// clock in Update and MainSleep). Each mixer period is rendered when its time comes, and
// every play thread due to wake runs until it sleeps again before time moves on, so a run
// is the same every time. Of what was rendered, counters and a checksum are kept, and the
// samples themselves only within a window a test asks for, so memory stays flat over a
// run of any length.
class HeadlessAudioDevice : public AudioDevice {
 public:
  static constexpr uint32_t kPeriodFrames = 441;  // 10 ms
  static constexpr uint64_t kChecksumOfNothing = 14695981039346656037ull;  // FNV-1a's basis

  HeadlessAudioDevice() = default;
  ~HeadlessAudioDevice() override;

  bool Open() override;
  void Close() override;
  // Whether Open finds an output (false models a machine without sound).
  void SetAvailable(bool available) { available_ = available; }
  // The highest cooperative level granted (models a device that refuses priority).
  void SetHighestLevel(uint32_t level) { highestLevel_ = level; }
  bool SetCooperativeLevel(uint32_t level) override { return level >= 1 && level <= highestLevel_; }

  void Advance(double ms);
  // Catches up with the installed clock (at most one second per call).
  void Update() override;
  void MainSleep(double ms) override;
  void ThreadSleep(double ms, const std::function<bool()>& wake) override;
  void WakeSleepers() override;
  void ThreadStarting() override;
  void ThreadEnded() override;

  // Device time since Open, in output frames and milliseconds.
  int64_t Frames() const;
  double NowMs() const;
  // Since Open: frames rendered, samples (left and right) that were not silence, and an
  // FNV-1a checksum of every sample in order (each as two bytes, low first).
  int64_t RenderedFrames() const;
  int64_t AudibleSamples() const;
  uint64_t Checksum() const;
  // Keeps the samples rendered from now on (and again from each Open), interleaved
  // stereo, up to maxFrames frames; later ones only count. 0, the default, keeps none.
  void KeepRendered(size_t maxFrames);
  const std::vector<int16_t>& Captured() const { return captured_; }
  // Whether the window filled up, so that Captured misses later samples.
  bool CapturedFull() const;
  // Play threads alive on this device.
  int RunningThreads() const;

 private:
  struct Sleeper {
    int64_t deadline;
    const std::function<bool()>* wake;
    bool woken;
  };
  void WaitIdleLocked(std::unique_lock<std::mutex>& lock);
  void WakeDueLocked();
  // Counts, checksums and (within the window) keeps the period just rendered.
  void TakePeriodLocked();

  bool available_ = true;
  uint32_t highestLevel_ = 4;
  mutable std::mutex mutex_;
  std::condition_variable threadCv_;  // sleepers wait here
  std::condition_variable idleCv_;    // Advance waits here
  std::vector<Sleeper*> sleepers_;
  int alive_ = 0;    // play threads started and not ended
  int running_ = 0;  // of those, not sleeping
  int64_t frames_ = 0;
  int64_t mixedUntil_ = 0;
  double clockBaseMs_ = 0;
  int64_t renderedFrames_ = 0;
  int64_t audibleSamples_ = 0;
  uint64_t checksum_ = kChecksumOfNothing;
  size_t keepSamples_ = 0;
  std::vector<int16_t> captured_;
  std::vector<int16_t> period_;
};

// The installed device; the process's headless device until the program installs another.
AudioDevice& GetAudioDevice();
// Installs a device (not owned); null puts the headless default back.
void SetAudioDevice(AudioDevice* device);
HeadlessAudioDevice& GetHeadlessAudioDevice();

// Installs a device for the lifetime of this object.
class ScopedAudioDevice {
 public:
  explicit ScopedAudioDevice(AudioDevice& device) { SetAudioDevice(&device); }
  ~ScopedAudioDevice() { SetAudioDevice(nullptr); }
  ScopedAudioDevice(const ScopedAudioDevice&) = delete;
  ScopedAudioDevice& operator=(const ScopedAudioDevice&) = delete;
};

}  // namespace host
