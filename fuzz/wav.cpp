// Damaged RIFF/WAVE (and Ogg) images in memory: opening and reading stay in bounds, and a
// read never delivers more than asked or more than the data chunk holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/SoundLoader.h"
#include "sound/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> copy(data, data + size);  // exactly the input, nothing after it
  CWaveFile wav;
  if (wav.Open(copy.data(), static_cast<int32_t>(copy.size()))) {
    const uint32_t total = wav.DataSize();
    if (total > copy.size()) __builtin_trap();
    std::vector<uint8_t> buf(777);
    uint32_t delivered = 0;
    for (int pass = 0; pass < 4096; ++pass) {
      uint32_t got = 0;
      const SoundReadResult r = wav.Read(buf.data(), static_cast<uint32_t>(buf.size()), &got);
      if (got > buf.size()) __builtin_trap();
      delivered += got;
      if (delivered > total) __builtin_trap();
      if (r != SOUND_READ_MORE) break;
    }
  }
  // The loader tries the Ogg decoder on whatever the WAV reader refused.
  CSoundLoader loader;
  if (loader.LoadSound(copy.data(), static_cast<int32_t>(copy.size()))) {
    std::vector<uint8_t> buf(4096);
    for (int pass = 0; pass < 64; ++pass) {
      uint32_t got = 0;
      if (loader.ReadData(buf.data(), static_cast<uint32_t>(buf.size()), &got) != SOUND_READ_MORE) break;
      if (got > buf.size()) __builtin_trap();
    }
  }
  return 0;
}
