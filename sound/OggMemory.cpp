/*
 * Feeds an encoded Ogg Vorbis stream in the caller's memory to vorbisfile through four static
 * callbacks that treat data_, size_ and position_ as a file. Open binds the bytes, checks the
 * stream and estimates its decoded size; Read and BlockCopy then pull PCM through Decode. The
 * library moves position_ while the stream is open, so seeking goes through ov_time_seek. Close
 * ends the stream and unbinds the bytes without freeing them.
 */
#include "sound/OggMemory.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "host/Text.h"
#include "sound/OggFile.h"

COggMemory::COggMemory() : vf_(std::make_unique<OggVorbis_File>()) {}

COggMemory::~COggMemory() { Close(); }

void COggMemory::Clear() {
  data_ = nullptr;
  size_ = 0;
  position_ = 0;
}

void COggMemory::SetError(const std::string& textSjis) {
  errorFlag_ = 1;
  errorHistory_ += textSjis;
}

size_t COggMemory::ReadEmulation(void* destination, size_t size, size_t count, void* source) {
  auto* self = static_cast<COggMemory*>(source);
  if (!self || size == 0 || !self->data_) return 0;
  size_t n = size * count;
  // position_ never passes size_, so the difference cannot wrap. With 1000 bytes and position_ at
  // 900, a request for 1 x 4096 copies 100 and returns 100; the next returns 0, which the library
  // takes as the end.
  n = std::min(n, self->size_ - self->position_);
  std::memcpy(destination, self->data_ + self->position_, n);
  self->position_ += n;
  return n / size;
}

int COggMemory::SeekEmulation(void* source, ogg_int64_t offset, int origin) {
  auto* self = static_cast<COggMemory*>(source);
  if (!self) return -1;
  ogg_int64_t target;
  switch (origin) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = static_cast<ogg_int64_t>(self->position_) + offset; break;
    case SEEK_END: target = static_cast<ogg_int64_t>(self->size_) + offset; break;
    default: return -1;
  }
  // The end itself is a valid target, since vorbisfile seeks there to learn the length; a refused
  // seek leaves position_ alone.
  if (target < 0 || target > static_cast<ogg_int64_t>(self->size_)) return -1;
  self->position_ = static_cast<size_t>(target);
  return 0;
}

long COggMemory::TellEmulation(void* source) {
  auto* self = static_cast<COggMemory*>(source);
  return self ? static_cast<long>(self->position_) : -1;
}

int COggMemory::CloseEmulation(void* source) {
  auto* self = static_cast<COggMemory*>(source);
  if (!self) return -1;
  self->Clear();
  return 0;
}

bool COggMemory::Open(const uint8_t* data, uint32_t size) {
  if (!data) {
    SetError(SJ("Open : 無効なポインターが渡されました\n"));
    return false;
  }
  // vf_ is reused for the new stream, so the old one is released first.
  Close();
  data_ = data;
  size_ = size;
  position_ = 0;
  const ov_callbacks callbacks = {&COggMemory::ReadEmulation, &COggMemory::SeekEmulation,
                                  &COggMemory::CloseEmulation, &COggMemory::TellEmulation};
  if (ov_open_callbacks(this, vf_.get(), nullptr, 0, callbacks) != 0) {
    // After a failed open the library does not call the close callback, so the source is unbound
    // here.
    Clear();
    SetError(SJ("Open : コールバックでのオープンに失敗しました\n"));
    return false;
  }
  streamOpen_ = true;
  if (const std::string* failure = CheckOggStream(vf_.get(), SJ("Open : seekできないファイルです\n"), &format_)) {
    Close();
    SetError(*failure);
    return false;
  }
  dataSize_ = EstimateOggDataSize(vf_.get(), format_);
  return true;
}

bool COggMemory::Close() {
  if (streamOpen_) ov_clear(vf_.get());
  streamOpen_ = false;
  Clear();
  return true;
}

long COggMemory::Decode(uint8_t* out, uint32_t bytes, uint32_t* got) {
  *got = 0;
  // Stays positive when bytes is 0, so an empty request is not taken for the end of the stream.
  long n = 1;
  while (*got < bytes) {
    int section = 0;
    n = ov_read(vf_.get(), reinterpret_cast<char*>(out + *got), static_cast<int>(bytes - *got), 0, 2, 1, &section);
    if (n <= 0) break;
    *got += static_cast<uint32_t>(n);
  }
  return n;
}

SoundReadResult COggMemory::Read(uint8_t* buffer, uint32_t bytes, uint32_t* received) {
  *received = 0;
  if (!streamOpen_) return SOUND_READ_ERROR;
  // One decode buffer, kept between reads.
  if (decodeBuffer_.size() < bytes) decodeBuffer_.resize(bytes);
  uint32_t got = 0;
  const long last = Decode(decodeBuffer_.data(), bytes, &got);
  // On an error the caller's buffer is untouched and received stays 0, as the PCM is still in
  // decodeBuffer_.
  if (last < 0 && last != OV_EINVAL) return SOUND_READ_ERROR;
  SoundReadResult result = SOUND_READ_MORE;
  // The last PCM comes together with the end: with 1000 bytes left, a 4096-byte read gives 1000
  // and SOUND_READ_END. If the data ends exactly at the request, the end shows only at the next
  // read, with 0 bytes.
  if (last == 0) {
    // The seek moves the memory source itself; a seek that fails (a stream without
    // samples) leaves it at the end, where the library expects it.
    ov_time_seek(vf_.get(), 0.0);
    result = SOUND_READ_END;
  }
  std::memcpy(buffer, decodeBuffer_.data(), got);
  *received = got;
  return result;
}

SoundReadResult COggMemory::BlockCopy(uint8_t* destination, uint32_t room, uint32_t bytes, uint32_t* received) {
  if (!destination || !received || bytes == 0) {
    SetError(SJ("BlockCopy : 無効なパラメーターが渡されました\n"));
    return SOUND_READ_ERROR;
  }
  *received = 0;
  if (!streamOpen_) return SOUND_READ_ERROR;
  // Decodes straight into destination, so received can be above 0 even when an error is returned.
  const long last = Decode(destination, std::min(room, bytes), received);
  if (last < 0 && last != OV_EINVAL) return SOUND_READ_ERROR;
  return last == 0 ? SOUND_READ_END : SOUND_READ_MORE;
}

int32_t COggMemory::SetPosition(int32_t ms) {
  if (!streamOpen_ || ov_time_seek(vf_.get(), static_cast<double>(ms / 1000)) != 0) {
    SetError(SJ("SetPosition : 失敗"));
    return -1;
  }
  return 0;
}

int64_t COggMemory::GetLengthMs() {
  if (!streamOpen_) return 0;
  return static_cast<int64_t>(ov_time_total(vf_.get(), -1) * 1000.0);
}
