#pragma once
#include <cstdint>
#include <cstring>

// Sample reading shared by the mixer's voices.
namespace host {
namespace audio_samples {

// A read step of one source frame per output frame, in 32.32 fixed point.
constexpr uint64_t kUnityStep = uint64_t{1} << 32;

// Unsigned 8-bit samples, scaled to the 16-bit range.
inline float SampleAt(const uint8_t* data, uint32_t index, uint8_t) {
  return static_cast<float>((static_cast<int32_t>(data[index]) - 128) * 256);
}

inline float SampleAt(const uint8_t* data, uint32_t index, int16_t) {
  int16_t value;
  std::memcpy(&value, data + index * 2u, sizeof value);
  return static_cast<float>(value);
}

}  // namespace audio_samples
}  // namespace host
