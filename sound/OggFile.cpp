/*
 * Decodes an Ogg Vorbis file to 16-bit PCM through vorbisfile. Open checks the stream, fills the
 * format and estimates the decoded size; Read then delivers blocks and rewinds at the end, so that
 * a looping caller can simply read on. streamOpen_ records whether the library owns the file,
 * which decides how it is closed.
 */
#include "sound/OggFile.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>

#include "host/Files.h"
#include "host/Text.h"

namespace {

// 16-bit PCM of the stream's channels and rate.
void FillOggFormat(const vorbis_info& info, WAVEFORMATEX* format) {
  format->formatTag = host::kWaveFormatPcm;
  format->channels = static_cast<uint16_t>(info.channels);
  format->samplesPerSec = static_cast<uint32_t>(info.rate);
  format->bitsPerSample = 16;
  format->blockAlign = static_cast<uint16_t>(info.channels * 2);
  // For 44100 Hz stereo: 44100 * 4 = 176400.
  format->avgBytesPerSec = format->samplesPerSec * format->blockAlign;
  format->cbSize = 0;
}

}  // namespace

uint32_t EstimateOggDataSize(OggVorbis_File* vf, const WAVEFORMATEX& format) {
  const double total = ov_time_total(vf, -1);
  // Seconds times samples per second times 2 bytes: 2.5 s of 44100 Hz stereo give 441000.
  const double bytes = std::ceil(total * (static_cast<double>(format.channels) * format.samplesPerSec) * 2.0);
  // Written as a negation so that NaN is caught along with zero and the library's negative error
  // result.
  if (!(bytes > 0)) return 0;
  return bytes >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}

// Null means success; otherwise the result points to the error text. That may be notSeekable
// itself, which must therefore outlive the result.
const std::string* CheckOggStream(OggVorbis_File* vf, const std::string& notSeekable, WAVEFORMATEX* format) {
  if (!ov_seekable(vf)) return &notSeekable;
  vorbis_info* info = ov_info(vf, -1);
  if (!info) return &SJ("Open : ov_info失敗\n");
  FillOggFormat(*info, format);
  if (!host::IsPlayablePcm(*format)) return &SJ("Open : 再生できないチャンネル数です\n");
  return nullptr;
}

COggFile::COggFile() : vf_(std::make_unique<OggVorbis_File>()) {}

COggFile::~COggFile() { Close(); }

// Only drops the pointer; the caller has already closed the file.
void COggFile::Clear() { file_ = nullptr; }

void COggFile::SetError(const std::string& textSjis) {
  errorFlag_ = 1;
  errorHistory_ += textSjis;
}

bool COggFile::Open(const std::string& path) {
  Close();
  file_ = std::fopen(host::ResolvePath(path).c_str(), "rb");
  if (!file_) {
    SetError(SJ("Open : ファイル読み込み失敗\n"));
    return false;
  }
  if (ov_open(file_, vf_.get(), nullptr, 0) != 0) {
    // After a failed ov_open the file still belongs to the caller.
    std::fclose(file_);
    Clear();
    SetError(SJ("Open : ov_open失敗\n"));
    return false;
  }
  streamOpen_ = true;  // from here ov_clear closes the file
  if (const std::string* failure = CheckOggStream(vf_.get(), SJ("Open : ov_seekable失敗"), &format_)) {
    Close();
    SetError(*failure);
    return false;
  }
  startOffset_ = ov_raw_tell(vf_.get());
  dataSize_ = EstimateOggDataSize(vf_.get(), format_);
  return true;
}

bool COggFile::Close() {
  if (streamOpen_) ov_clear(vf_.get());
  streamOpen_ = false;
  Clear();
  return true;
}

SoundReadResult COggFile::Read(uint8_t* buffer, uint32_t bytes, uint32_t* received) {
  *received = 0;
  // A request larger than the estimated size is cut to it; the caller learns the real amount from
  // received.
  bytes = std::min(bytes, dataSize_);
  // A stream without samples is at its end from the start.
  if (!streamOpen_ || bytes == 0) return SOUND_READ_END;
  SoundReadResult result = SOUND_READ_MORE;
  while (*received < bytes) {
    int section = 0;
    // One call may return less than asked, hence the loop. The constants ask for little-endian,
    // 2-byte, signed samples.
    const long n = ov_read(vf_.get(), reinterpret_cast<char*>(buffer + *received), static_cast<int>(bytes - *received),
                           0, 2, 1, &section);
    if (n == 0) {
      // Everything decoded, the last page included: start over for the next pass, at
      // the first sample exactly (a raw seek to the first page drifts by a few samples).
      if (ov_pcm_seek(vf_.get(), 0) != 0) ov_raw_seek(vf_.get(), startOffset_);
      result = SOUND_READ_END;
      break;
    }
    if (n == OV_EINVAL) break;  // less room left than one frame
    if (n < 0) return SOUND_READ_ERROR;
    *received += static_cast<uint32_t>(n);
  }
  // The zeroed tail is not counted in received.
  if (*received < bytes) std::memset(buffer + *received, 0, bytes - *received);
  return result;
}

int32_t COggFile::SetPosition(int32_t ms) {
  if (!streamOpen_ || ov_time_seek(vf_.get(), static_cast<double>(ms / 1000)) != 0) {
    SetError(SJ("SetPosition : 失敗"));
    return -1;
  }
  return 0;
}

int64_t COggFile::GetLengthMs() {
  if (!streamOpen_) return 0;
  // Seconds to whole milliseconds, the fraction cut off: 3.2504 gives 3250.
  return static_cast<int64_t>(ov_time_total(vf_.get(), -1) * 1000.0);
}
