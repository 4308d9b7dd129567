/*
 * Stores sounds as rings of PCM bytes and mixes them into 16-bit stereo. CreateBuffer checks the
 * format and registers a new buffer with the mixer; Lock and Unlock pass bytes through a staging
 * copy into the ring. Render clears a float accumulator, lets each registered voice add its frames
 * at its own rate and gain, then clamps and rounds the sum. Buffers share the mixer's one mutex,
 * which guards cursors, settings and ring data.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/Audio.h"
#include "host/AudioSamples.h"

namespace host {
namespace {

using audio_samples::kUnityStep;
using audio_samples::SampleAt;

}  // namespace

bool IsPlayablePcm(const WaveFormat& f) {
  if (f.formatTag != kWaveFormatPcm) return false;
  if (f.channels != 1 && f.channels != 2) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
  if (f.samplesPerSec < kAudioFrequencyMin || f.samplesPerSec > kAudioFrequencyMax) return false;
  if (f.blockAlign != f.channels * f.bitsPerSample / 8) return false;
  return f.avgBytesPerSec == f.samplesPerSec * f.blockAlign;
}

WaveFormat PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits) {
  WaveFormat f;
  f.formatTag = kWaveFormatPcm;
  f.channels = channels;
  f.samplesPerSec = rate;
  f.bitsPerSample = bits;
  f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  f.avgBytesPerSec = rate * f.blockAlign;
  return f;
}

float VolumeToGain(int32_t hundredthsDb) {
  if (hundredthsDb <= kAudioVolumeMin) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  // 2000 is 20 for an amplitude ratio times 100 for hundredths: -600 (-6 dB) gives 10 to the power
  // -0.3, about 0.501.
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// ---- AudioBuffer ----

AudioBuffer::AudioBuffer(std::shared_ptr<AudioMixer> mixer, const WaveFormat& format, uint32_t bytes)
    : mixer_(std::move(mixer)),
      format_(format),
      size_(bytes),
      frameCount_(bytes / format.blockAlign),
      // Silence: 128 for unsigned 8-bit samples, 0 for signed 16-bit ones.
      ring_(bytes, format.bitsPerSample == 8 ? 0x80 : 0),
      staging_(bytes, 0),
      frequency_(format.samplesPerSec) {
  UpdateStepLocked();
  UpdateGainsLocked();
}

AudioBuffer::~AudioBuffer() {
  // The mixer keeps a raw pointer, so it must be gone before the object is. Taking the lock also
  // waits for a Render in progress.
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  auto& list = mixer_->voices_;
  list.erase(std::remove(list.begin(), list.end(), static_cast<AudioVoice*>(this)), list.end());
}

// In a 1000-byte ring, offset 900 and 300 bytes give 100 bytes at 900 and 200 at 0. The ring's
// bytes are copied in first, so a caller who writes only part of a region commits the rest
// unchanged.
bool AudioBuffer::Lock(uint32_t offset, uint32_t bytes, uint8_t** first, uint32_t* firstLength, uint8_t** second,
                       uint32_t* secondLength) {
  if (!first || !firstLength || offset >= size_ || bytes == 0 || bytes > size_) return false;
  const uint32_t len1 = std::min(bytes, size_ - offset);
  const uint32_t len2 = bytes - len1;
  {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    std::memcpy(staging_.data() + offset, ring_.data() + offset, len1);
    if (len2) std::memcpy(staging_.data(), ring_.data(), len2);
  }
  *first = staging_.data() + offset;
  *firstLength = len1;
  if (second) *second = len2 ? staging_.data() : nullptr;
  if (secondLength) *secondLength = len2;
  return len2 == 0 || (second && secondLength);
}

bool AudioBuffer::Unlock(uint8_t* first, uint32_t firstLength, uint8_t* second, uint32_t secondLength) {
  uint8_t* base = staging_.data();
  // A null pointer passes and is skipped below. The length is compared with size_ first, so that
  // size_ - len cannot wrap below zero.
  auto inside = [&](const uint8_t* p, uint32_t len) {
    return !p || (p >= base && len <= size_ && static_cast<size_t>(p - base) <= size_ - len);
  };
  if (!inside(first, firstLength) || !inside(second, secondLength)) return false;
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  if (first && firstLength) std::memcpy(ring_.data() + (first - base), first, firstLength);
  if (second && secondLength) std::memcpy(ring_.data() + (second - base), second, secondLength);
  return true;
}

void AudioBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  const uint32_t frame = static_cast<uint32_t>(position_ >> 32);
  if (play) *play = frame * format_.blockAlign;
  if (write) {
    // The frames the output has already taken beyond the play cursor: one period.
    uint64_t margin = (uint64_t{mixer_->periodFrames_} * frequency_ + kAudioOutputRate - 1) / kAudioOutputRate;
    // At 22050 Hz a 441-frame period is 220.5 frames, rounded up to 221. The cap keeps a short
    // ring's write cursor from running a full lap or more ahead.
    margin = std::min<uint64_t>(margin, frameCount_ - 1);
    *write = static_cast<uint32_t>((frame + margin) % frameCount_) * format_.blockAlign;
  }
}

bool AudioBuffer::SetCurrentPosition(uint32_t offset) {
  if (offset >= size_) return false;
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  // Offsets inside a frame round down: with 4-byte frames, offset 7 becomes frame 1. The fraction
  // is cleared.
  position_ = uint64_t{offset / format_.blockAlign} << 32;
  return true;
}

bool AudioBuffer::Play(bool looping) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  // The position is left alone, so playback resumes where Stop left it; a once-through sound that
  // ran out has already been rewound to 0.
  looping_ = looping;
  playing_ = true;
  return true;
}

void AudioBuffer::Stop() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  playing_ = false;
}

bool AudioBuffer::IsPlaying() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return playing_;
}

bool AudioBuffer::IsLooping() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return looping_;
}

bool AudioBuffer::SetVolume(int32_t hundredthsDb) {
  if (hundredthsDb < kAudioVolumeMin || hundredthsDb > kAudioVolumeMax) return false;
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  volume_ = hundredthsDb;
  UpdateGainsLocked();
  return true;
}

bool AudioBuffer::SetPan(int32_t pan) {
  if (pan < kAudioPanLeft || pan > kAudioPanRight) return false;
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  pan_ = pan;
  UpdateGainsLocked();
  return true;
}

bool AudioBuffer::SetFrequency(uint32_t hz) {
  if (hz == 0) hz = format_.samplesPerSec;
  if (hz < kAudioFrequencyMin || hz > kAudioFrequencyMax) return false;
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  frequency_ = hz;
  UpdateStepLocked();
  return true;
}

int32_t AudioBuffer::GetVolume() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return volume_;
}

int32_t AudioBuffer::GetPan() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return pan_;
}

uint32_t AudioBuffer::GetFrequency() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return frequency_;
}

void AudioBuffer::UpdateGainsLocked() {
  const float gain = VolumeToGain(volume_);
  // A positive pan attenuates the left side, a negative one the right.
  gainLeft_ = gain * (pan_ > 0 ? VolumeToGain(-pan_) : 1.0f);
  gainRight_ = gain * (pan_ < 0 ? VolumeToGain(pan_) : 1.0f);
}

// In 32.32 fixed point 44100 Hz gives exactly 1 << 32, one source frame per output frame, and
// 22050 Hz half of that.
void AudioBuffer::UpdateStepLocked() { step_ = (uint64_t{frequency_} << 32) / kAudioOutputRate; }

template <typename Sample, int Channels>
void AudioBuffer::MixFrames(float* acc, uint32_t frames) {
  const uint8_t* data = ring_.data();
  const float gl = gainLeft_;
  const float gr = gainRight_;
  const Sample tag{};
  // At the output rate samples need no interpolation. The position is taken as a whole frame, and
  // any fraction left from another rate is dropped.
  if (step_ == kUnityStep) {
    uint32_t frame = static_cast<uint32_t>(position_ >> 32);
    while (frames > 0) {
      // Each run stops at the ring's end: a looping 100-frame ring at frame 90 asked for 30 frames
      // mixes 10, wraps and mixes 20 more.
      const uint32_t n = std::min(frames, frameCount_ - frame);
      for (uint32_t i = 0; i < n; ++i, ++frame, acc += 2) {
        const float l = SampleAt(data, frame * Channels, tag);
        const float r = Channels == 2 ? SampleAt(data, frame * Channels + 1, tag) : l;
        acc[0] += l * gl;
        acc[1] += r * gr;
      }
      frames -= n;
      if (frame == frameCount_) {
        frame = 0;
        if (!looping_) {
          playing_ = false;
          break;
        }
      }
    }
    position_ = uint64_t{frame} << 32;
    return;
  }
  const uint64_t end = uint64_t{frameCount_} << 32;
  for (uint32_t i = 0; i < frames; ++i, acc += 2) {
    const uint32_t frame = static_cast<uint32_t>(position_ >> 32);
    // The low half of the position is the fraction of a frame: 0x80000000 is 0.5, halfway between
    // this frame and the next.
    const float frac = static_cast<float>(static_cast<uint32_t>(position_)) * (1.0f / 4294967296.0f);
    float l = SampleAt(data, frame * Channels, tag);
    float r = Channels == 2 ? SampleAt(data, frame * Channels + 1, tag) : l;
    if (frac != 0.0f) {
      uint32_t next = frame + 1;
      float nl = 0.0f;
      float nr = 0.0f;
      // The last frame blends into the first when looping. Otherwise next stays out of range and
      // the frame blends toward silence.
      if (next == frameCount_) next = looping_ ? 0 : frameCount_;
      if (next < frameCount_) {
        nl = SampleAt(data, next * Channels, tag);
        nr = Channels == 2 ? SampleAt(data, next * Channels + 1, tag) : nl;
      }
      l += (nl - l) * frac;
      r += (nr - r) * frac;
    }
    acc[0] += l * gl;
    acc[1] += r * gr;
    position_ += step_;
    if (position_ >= end) {
      position_ -= end;
      if (!looping_) {
        playing_ = false;
        position_ = 0;
        return;
      }
    }
  }
}

void AudioBuffer::MixLocked(float* acc, uint32_t frames) {
  if (!playing_ || frameCount_ == 0) return;
  if (format_.bitsPerSample == 8) {
    format_.channels == 2 ? MixFrames<uint8_t, 2>(acc, frames) : MixFrames<uint8_t, 1>(acc, frames);
  } else {
    format_.channels == 2 ? MixFrames<int16_t, 2>(acc, frames) : MixFrames<int16_t, 1>(acc, frames);
  }
}

// ---- AudioMixer ----

std::shared_ptr<AudioMixer> AudioMixer::Create(uint32_t periodFrames) {
  return std::shared_ptr<AudioMixer>(new AudioMixer(periodFrames ? periodFrames : 1));
}

std::unique_ptr<AudioBuffer> AudioMixer::CreateBuffer(const WaveFormat& format, uint32_t bytes) {
  // IsPlayablePcm comes first because it guarantees a nonzero block alignment for the remainder.
  // Requiring at least one frame keeps frameCount_ - 1 from wrapping in GetCurrentPosition.
  if (!IsPlayablePcm(format) || bytes < format.blockAlign || bytes % format.blockAlign != 0 ||
      bytes > 0x0FFFFFFFu) {
    return nullptr;
  }
  std::unique_ptr<AudioBuffer> buffer(new AudioBuffer(shared_from_this(), format, bytes));
  std::lock_guard<std::mutex> lock(mutex_);
  voices_.push_back(buffer.get());
  return buffer;
}

void AudioMixer::Render(int16_t* out, uint32_t frames) {
  // Held for the whole period, so voices see steady settings. A voice must not call a method that
  // locks this mutex again.
  std::lock_guard<std::mutex> lock(mutex_);
  accumulator_.assign(size_t{frames} * 2, 0.0f);
  for (AudioVoice* voice : voices_) voice->MixLocked(accumulator_.data(), frames);
  const float* acc = accumulator_.data();
  for (size_t i = 0, n = size_t{frames} * 2; i < n; ++i) {
    // Clamping comes after the sum: two voices at 20000 add up to 40000 and come out as 32767, the
    // most an int16_t can hold.
    const float v = std::min(32767.0f, std::max(-32768.0f, acc[i]));
    out[i] = static_cast<int16_t>(std::lrint(v));
  }
}

size_t AudioMixer::BufferCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_.size();
}

}  // namespace host
