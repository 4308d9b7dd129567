/*
 * Plays queued PCM blocks as one voice of the shared audio mixer. Open adds the new WaveOut to the
 * mixer's voices; a header then passes through PrepareHeader and Write, MixLocked resamples its
 * data into the output, and the header comes back marked WHDR_DONE. The methods take the mixer's
 * mutex around the queue, position, gains and byte count, and those ending in Locked expect it to
 * be held already. position_ counts frames within the front block in 32.32 fixed point.
 */
#include "host/WaveOut.h"

#include <algorithm>
#include <mutex>

#include "host/AudioSamples.h"

namespace host {
namespace {

using audio_samples::SampleAt;

// Only the low 16 bits count: 0xFFFF is full gain and 0x8000 about half. SetVolume shifts the
// right side's level down into them.
float SideGain(uint32_t level) { return static_cast<float>(level & 0xFFFFu) / 65535.0f; }

// Both bits change in a single store, so a caller polling the flags sees no state between queued
// and done.
void MarkReturned(WaveHeader* header) { header->flags = (header->flags.load() | WHDR_DONE) & ~WHDR_INQUEUE; }

}  // namespace

uint32_t WaveOut::DeviceCount() { return GetAudioDevice().IsOpen() ? 1u : 0u; }

uint32_t WaveOut::Open(std::unique_ptr<WaveOut>* out, uint32_t deviceId, const WaveFormat& format) {
  if (!out) return MMSYSERR_INVALPARAM;
  // An output already in *out is destroyed even if this call then fails. It must happen before the
  // lock below, because the destructor locks its mixer's mutex too.
  out->reset();
  AudioDevice& device = GetAudioDevice();
  std::shared_ptr<AudioMixer> mixer = device.Mixer();
  if (!mixer) return MMSYSERR_NODRIVER;
  if (deviceId != WAVE_MAPPER && deviceId != 0) return MMSYSERR_BADDEVICEID;
  if (!IsPlayablePcm(format)) return WAVERR_BADFORMAT;
  std::unique_ptr<WaveOut> opened(new WaveOut(device, mixer, format));
  {
    std::lock_guard<std::mutex> lock(mixer->mutex_);
    // The mixer holds a plain pointer, which the destructor takes out again.
    mixer->voices_.push_back(opened.get());
  }
  *out = std::move(opened);
  return MMSYSERR_NOERROR;
}

std::string WaveOut::ErrorText(uint32_t code) {
  switch (code) {
    case MMSYSERR_NOERROR: return "No error.";
    case MMSYSERR_ERROR: return "Unspecified error.";
    case MMSYSERR_BADDEVICEID: return "The device id is out of range.";
    case MMSYSERR_INVALHANDLE: return "The device handle is invalid.";
    case MMSYSERR_NODRIVER: return "No audio output is open.";
    case MMSYSERR_NOMEM: return "Out of memory.";
    case MMSYSERR_INVALPARAM: return "An invalid parameter was passed.";
    case WAVERR_BADFORMAT: return "The output cannot play this wave format.";
    case WAVERR_STILLPLAYING: return "The block is still playing.";
    case WAVERR_UNPREPARED: return "The block header is not prepared.";
    default: return "Unknown error " + std::to_string(code) + ".";
  }
}

// step_ is how many source frames one output frame advances, in 32.32 fixed point. A format at
// half the output rate gives 0x80000000, half a frame each time.
WaveOut::WaveOut(AudioDevice& device, std::shared_ptr<AudioMixer> mixer, const WaveFormat& format)
    : device_(device),
      mixer_(std::move(mixer)),
      format_(format),
      step_((uint64_t{format.samplesPerSec} << 32) / kAudioOutputRate) {}

WaveOut::~WaveOut() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  // Blocks still queued go back marked done, so nobody is left waiting for them. Leaving the voice
  // list under the same lock keeps the mixer from reaching a destroyed voice.
  ReturnAllLocked();
  auto& list = mixer_->voices_;
  list.erase(std::remove(list.begin(), list.end(), static_cast<AudioVoice*>(this)), list.end());
}

uint32_t WaveOut::PrepareHeader(WaveHeader* header) {
  if (!header || (!header->data && header->bufferLength)) return MMSYSERR_INVALPARAM;
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  header->flags = header->flags.load() | WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

uint32_t WaveOut::UnprepareHeader(WaveHeader* header) {
  if (!header) return MMSYSERR_INVALPARAM;
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  if (header->flags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->flags = header->flags.load() & ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

uint32_t WaveOut::Write(WaveHeader* header) {
  if (!header || (!header->data && header->bufferLength)) return MMSYSERR_INVALPARAM;
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  const uint32_t flags = header->flags;
  if (!(flags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  if (flags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  // The samples are copied, so the caller's buffer is not read again, but the header must stay
  // valid until it is returned. Only whole frames play: 10 bytes with a blockAlign of 4 make 2
  // frames.
  Block block{header, std::vector<uint8_t>(header->data, header->data + header->bufferLength),
              header->bufferLength / format_.blockAlign};
  queue_.push_back(std::move(block));
  header->flags = (flags & ~WHDR_DONE) | WHDR_INQUEUE;
  return MMSYSERR_NOERROR;
}

uint32_t WaveOut::Reset() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  ReturnAllLocked();
  playedBytes_ = 0;
  return MMSYSERR_NOERROR;
}

uint32_t WaveOut::GetPosition(MmTime* time) {
  if (!time) return MMSYSERR_INVALPARAM;
  uint64_t bytes;
  {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    bytes = playedBytes_;
    // playedBytes_ covers finished blocks only, so the whole frames taken from the front block are
    // added: position 100.5 with a blockAlign of 4 adds 400 bytes.
    if (!queue_.empty()) bytes += (position_ >> 32) * format_.blockAlign;
  }
  switch (time->type) {
    case TIME_SAMPLES: time->value = static_cast<uint32_t>(bytes / format_.blockAlign); break;
    case TIME_MS: time->value = static_cast<uint32_t>(bytes * 1000 / format_.avgBytesPerSec); break;
    default:
      // Any other type is answered in bytes, and the type is rewritten to tell the caller so.
      time->type = TIME_BYTES;
      time->value = static_cast<uint32_t>(bytes);
      break;
  }
  return MMSYSERR_NOERROR;
}

uint32_t WaveOut::SetVolume(uint32_t volume) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  gainLeft_ = SideGain(volume);
  gainRight_ = SideGain(volume >> 16);
  return MMSYSERR_NOERROR;
}

void WaveOut::ReturnAllLocked() {
  for (Block& block : queue_) MarkReturned(block.header);
  queue_.clear();
  position_ = 0;
}

void WaveOut::FinishFrontLocked() {
  Block& front = queue_.front();
  playedBytes_ += front.bytes.size();
  // Needs a position at or past the block's end, or the subtraction would wrap. The overshoot
  // carries over: leaving a 100-frame block at 100.5 starts the next at 0.5, which keeps the seam
  // even.
  position_ -= uint64_t{front.frames} << 32;
  MarkReturned(front.header);
  queue_.pop_front();
}

float WaveOut::SampleLocked(size_t block, uint32_t frame, int channel) const {
  const uint8_t* data = queue_[block].bytes.data();
  // Channels are interleaved, so the right sample of stereo frame 3 is at index 7.
  const uint32_t index = frame * format_.channels + static_cast<uint32_t>(channel);
  return format_.bitsPerSample == 8 ? SampleAt(data, index, uint8_t{}) : SampleAt(data, index, int16_t{});
}

void WaveOut::MixLocked(float* acc, uint32_t frames) {
  // Mono reads channel 0 for both sides.
  const int right = format_.channels == 2 ? 1 : 0;
  // Finished blocks are dropped in a loop, since a block may have no frames and a large step may
  // pass over a short one.
  for (uint32_t i = 0; i < frames; ++i, acc += 2) {
    while (!queue_.empty() && (position_ >> 32) >= queue_.front().frames) FinishFrontLocked();
    if (queue_.empty()) {
      // With nothing queued the rest of acc is left as it is, and the next block written starts at
      // its first frame.
      position_ = 0;
      return;
    }
    const uint32_t frame = static_cast<uint32_t>(position_ >> 32);
    float l = SampleLocked(0, frame, 0);
    float r = SampleLocked(0, frame, right);
    const uint32_t fraction = static_cast<uint32_t>(position_);
    if (fraction != 0) {
      // Between two frames: the next one may begin the next block; silence after the last.
      size_t nextBlock = 0;
      uint32_t next = frame + 1;
      if (next >= queue_.front().frames) {
        nextBlock = 1;
        next = 0;
      }
      float nl = 0.0f;
      float nr = 0.0f;
      if (nextBlock < queue_.size() && next < queue_[nextBlock].frames) {
        nl = SampleLocked(nextBlock, next, 0);
        nr = SampleLocked(nextBlock, next, right);
      }
      // The low half of the position becomes a weight from 0 to 1: 0x40000000 gives 0.25, a
      // quarter of the way to the next frame.
      const float f = static_cast<float>(fraction) * (1.0f / 4294967296.0f);
      l += (nl - l) * f;
      r += (nr - r) * f;
    }
    // Added rather than stored, so what acc already holds is kept.
    acc[0] += l * gainLeft_;
    acc[1] += r * gainRight_;
    position_ += step_;
  }
  // A block whose last frame was just taken is done now, not a period later.
  while (!queue_.empty() && (position_ >> 32) >= queue_.front().frames) FinishFrontLocked();
}

}  // namespace host
