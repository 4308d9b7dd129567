#pragma once
#include <cstdint>
#include <string>

#include "host/Audio.h"
#include "sound/SoundTypes.h"

namespace host {
class Window;
}

// The sound object the buffers are made on: the output device of the host layer.
using IDirectSound = host::AudioDevice;

// Cooperative levels.
enum : uint32_t {
  DSSCL_NORMAL = 1,
  DSSCL_PRIORITY = 2,
  DSSCL_EXCLUSIVE = 3,
  DSSCL_WRITEPRIMARY = 4,
};

// Capabilities the program reads: the secondary buffers' sample-rate range.
struct DSCapsRecord {
  uint32_t size = 96;
  uint32_t minSecondarySampleRate = 0;
  uint32_t maxSecondarySampleRate = 0;
};

// The next cooperative level to try after a refusal (0: give up).
uint32_t NextLowerLevel(uint32_t level);

// The program's one sound device and its primary buffer.
class CDirectSound {
 public:
  CDirectSound();
  ~CDirectSound();
  CDirectSound(const CDirectSound&) = delete;
  CDirectSound& operator=(const CDirectSound&) = delete;

  bool InitDirectSound(host::Window* window, uint32_t level, uint32_t channels, uint32_t rate, uint32_t bits);
  bool InitiObject();
  uint32_t SetLevel(host::Window* window, uint32_t level);
  bool CreatePrimaryBuffer();
  bool GetCaps();
  bool SetPrimaryFormat(uint32_t channels, uint32_t rate, uint32_t bits);
  void Release();
  void Reset();
  void SetError(const std::string& textSjis);

  // The sound object; null when the device could not be started.
  IDirectSound* GetDirectSound() const { return object_; }
  uint32_t GetLevel() const { return level_; }
  const WAVEFORMATEX& GetPrimaryFormat() const { return primaryFormat_; }
  const DSCapsRecord& GetCapsRecord() const { return caps_; }
  bool HasError() const { return errorFlag_ != 0; }
  const std::string& GetErrorText() const { return errorHistory_; }

  // Main thread, once per frame: moves the test host's audio time and shows the errors
  // the play threads handed over.
  void Update();

 private:
  host::Window* window_ = nullptr;
  IDirectSound* object_ = nullptr;
  bool primaryBuffer_ = false;
  WAVEFORMATEX primaryFormat_{};
  DSCapsRecord caps_;
  uint32_t level_ = 0;
  uint8_t errorFlag_ = 0;
  std::string errorHistory_;
};
