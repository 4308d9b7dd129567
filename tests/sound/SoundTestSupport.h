#pragma once
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sound/SoundLoader.h"
#include "tools/soundgen/SoundGen.h"

namespace sound_test {

// Distinct, never-silent samples: every frame can be told from its neighbours.
inline soundgen::Pcm Pattern(double seconds, uint32_t rate, uint16_t channels, uint32_t seed = 1) {
  soundgen::Pcm pcm;
  pcm.rate = rate;
  pcm.channels = channels;
  const size_t n = static_cast<size_t>(seconds * rate) * channels;
  pcm.samples.resize(n);
  uint32_t s = seed;
  for (size_t i = 0; i < n; ++i) {
    s = s * 1664525u + 1013904223u;
    int v = static_cast<int>((s >> 16) % 40000) - 20000;
    if (v >= 0 && v < 100) v += 100;  // stay clear of silence
    if (v < 0 && v > -100) v -= 100;
    pcm.samples[i] = static_cast<int16_t>(v);
  }
  return pcm;
}

// The PCM bytes of 16-bit samples.
inline std::string Bytes(const std::vector<int16_t>& samples) {
  return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
}

// Index of the first non-zero sample, or size when all are zero.
inline size_t FirstSound(const std::vector<int16_t>& samples, size_t from = 0) {
  for (size_t i = from; i < samples.size(); ++i) {
    if (samples[i] != 0) return i;
  }
  return samples.size();
}

// One pass of a sound file through the loader's decoders: the PCM bytes a player gets.
inline std::vector<uint8_t> DecodeAll(const std::string& file) {
  CSoundLoader loader;
  std::vector<uint8_t> all;
  if (!loader.LoadSound(reinterpret_cast<const uint8_t*>(file.data()), static_cast<int32_t>(file.size()))) return all;
  std::vector<uint8_t> buf(65536);
  for (;;) {
    uint32_t got = 0;
    const SoundReadResult r = loader.ReadData(buf.data(), static_cast<uint32_t>(buf.size()), &got);
    all.insert(all.end(), buf.begin(), buf.begin() + got);
    if (r != SOUND_READ_MORE) break;
  }
  return all;
}

// Makes a folder the working folder (the game's folder, where the sound names are looked
// up), for the lifetime of this object.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) old_ = cwd;
    entered_ = chdir(folder.c_str()) == 0;
  }
  ~WorkingFolder() {
    if (entered_ && !old_.empty() && chdir(old_.c_str()) != 0) old_.clear();
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  bool Entered() const { return entered_; }

 private:
  std::string old_;
  bool entered_ = false;
};

}  // namespace sound_test
