#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/Audio.h"
#include "host/MultimediaResults.h"

namespace host {

// Results of the waveOut calls besides the shared ones.
enum : uint32_t {
  WAVERR_BADFORMAT = 32,
  WAVERR_STILLPLAYING = 33,
  WAVERR_UNPREPARED = 34,
};

// The device id that lets the system choose the output.
constexpr uint32_t WAVE_MAPPER = 0xFFFFFFFFu;

// Block header flags.
enum : uint32_t {
  WHDR_DONE = 0x01,  // the output has finished the block (or a reset returned it)
  WHDR_PREPARED = 0x02,
  WHDR_INQUEUE = 0x10,
};

// Units of a position query.
enum : uint32_t {
  TIME_MS = 0x01,
  TIME_SAMPLES = 0x02,
  TIME_BYTES = 0x04,
};

// One block of PCM handed to the output. The owner keeps the header and its data; the
// output only sets the flags, from its own thread, as blocks finish.
struct WaveHeader {
  uint8_t* data = nullptr;
  uint32_t bufferLength = 0;
  uint32_t bytesRecorded = 0;
  uintptr_t user = 0;
  std::atomic<uint32_t> flags{0};
  uint32_t loops = 0;
};

// A position in the unit asked for; a unit the output does not keep is answered in bytes.
struct MmTime {
  uint32_t type = TIME_BYTES;
  uint32_t value = 0;
};

// An open waveOut output: blocks queued in order and played one after another on the
// mixer of the audio device, in the blocks' own format. The position counts the bytes
// played since the open or the last reset; it stands still while the queue is empty.
class WaveOut : private AudioVoice {
 public:
  // How many outputs there are: one while the audio device is open, else none.
  static uint32_t DeviceCount();
  // Opens an output for the format on the installed audio device (WAVE_MAPPER or 0).
  static uint32_t Open(std::unique_ptr<WaveOut>* out, uint32_t deviceId, const WaveFormat& format);
  // The platform's text for a result code.
  static std::string ErrorText(uint32_t code);

  // Returns the queued blocks and leaves the mixer.
  ~WaveOut() override;
  WaveOut(const WaveOut&) = delete;
  WaveOut& operator=(const WaveOut&) = delete;

  uint32_t PrepareHeader(WaveHeader* header);
  // WAVERR_STILLPLAYING while the block is queued.
  uint32_t UnprepareHeader(WaveHeader* header);
  uint32_t Write(WaveHeader* header);
  // Stops the output and returns every queued block as done; the position goes back to 0.
  uint32_t Reset();
  uint32_t GetPosition(MmTime* time);
  // Low word left, high word right, each a linear level 0..0xFFFF.
  uint32_t SetVolume(uint32_t volume);
  // The device whose time the output keeps (play threads sleep on it).
  AudioDevice& Device() const { return device_; }

 private:
  struct Block {
    WaveHeader* header;
    std::vector<uint8_t> bytes;  // a copy: the output never reads the owner's memory
    uint32_t frames;
  };
  WaveOut(AudioDevice& device, std::shared_ptr<AudioMixer> mixer, const WaveFormat& format);
  void MixLocked(float* accumulator, uint32_t frames) override;
  // A sample of one channel of a frame of the queued block given (0: the front one).
  float SampleLocked(size_t block, uint32_t frame, int channel) const;
  void FinishFrontLocked();
  void ReturnAllLocked();

  AudioDevice& device_;
  std::shared_ptr<AudioMixer> mixer_;
  WaveFormat format_;
  uint64_t step_;
  // Read position in frames of the front block, 32.32 fixed point.
  uint64_t position_ = 0;
  uint64_t playedBytes_ = 0;  // of the blocks finished since the open or the reset
  std::deque<Block> queue_;
  float gainLeft_ = 1.0f;
  float gainRight_ = 1.0f;
};

}  // namespace host
