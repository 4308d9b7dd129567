/*
 * Parses a RIFF/WAVE source, either a file or a caller's memory block, and hands out its sample
 * data piece by piece. Once its arguments are accepted, either Open closes the previous source,
 * records the new one with its size, and runs OpenCommon, which checks the header, copies the
 * format and has SeekData locate the data chunk. The source's bytes are fetched through ReadAt, so
 * neither the parsing nor Read depends on which kind of source is open. Read moves position_
 * through the data chunk and calls SeekData at the end, so the next Read starts the sound over.
 */
#include "sound/WaveFile.h"

#include <algorithm>
#include <cstring>

#include "host/Files.h"
#include "host/Text.h"

namespace {

constexpr uint32_t kChunkHeaderSize = 8;
constexpr uint32_t kMinFormatSize = 16;

// RIFF numbers are little-endian. Building them from single bytes works at any alignment and on
// any host byte order: 10 01 00 00 (hex) gives 0x110 = 272.
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

CWaveFile::CWaveFile() : errorHistory_(SJ("オーディオエラー")) {}

CWaveFile::~CWaveFile() { Close(); }

// Errors accumulate: neither Close nor a later successful Open clears the flag or the text.
void CWaveFile::SetError(const std::string& textSjis) {
  errorFlag_ = 1;
  errorHistory_ += "\n";
  errorHistory_ += textSjis;
}

bool CWaveFile::Open(const std::string& path) {
  Close();
  file_ = std::fopen(host::ResolvePath(path).c_str(), "rb");
  if (!file_) {
    SetError(SJ("Open : ファイルオープン失敗"));
    return false;
  }
  if (std::fseek(file_, 0, SEEK_END) != 0) {
    Close();
    SetError(SJ("Open : ファイルオープン失敗"));
    return false;
  }
  const long size = std::ftell(file_);
  // A failed ftell (-1) becomes size 0; ReadAt then delivers nothing and OpenCommon rejects the
  // source.
  sourceSize_ = size > 0 ? static_cast<uint64_t>(size) : 0;
  // Must be set before OpenCommon, because SeekData refuses to work while open_ is false.
  open_ = true;
  if (!OpenCommon()) {
    Close();
    return false;
  }
  return true;
}

bool CWaveFile::Open(const uint8_t* data, int32_t size) {
  // Bad arguments are refused before Close, so a source that is already open stays open.
  if (!data || size <= 0) {
    SetError(SJ("Open : 不正なパラメーターが渡されました\n"));
    return false;
  }
  Close();
  memory_ = data;
  sourceSize_ = static_cast<uint64_t>(size);
  open_ = true;
  if (!OpenCommon()) {
    Close();
    return false;
  }
  return true;
}

bool CWaveFile::ReadAt(uint64_t offset, void* out, uint32_t bytes, uint32_t* got) {
  *got = 0;
  // Reading at or past the end succeeds with *got = 0, so a caller that needs a full block must
  // compare *got with what it asked for.
  if (offset >= sourceSize_) return true;
  const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(bytes, sourceSize_ - offset));
  if (memory_) {
    std::memcpy(out, memory_ + offset, n);
    *got = n;
    return true;
  }
  if (!file_ || std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) return false;
  const size_t r = std::fread(out, 1, n, file_);
  // A short read without a stream error still counts as success, for example when the file has
  // shrunk since its size was taken.
  if (r < n && std::ferror(file_)) return false;
  *got = static_cast<uint32_t>(r);
  return true;
}

bool CWaveFile::FindChunk(const char id[4], uint64_t* dataOffset, uint32_t* size) {
  uint64_t pos = 12;  // the first chunk after the "WAVE" form type
  // Each step advances by at least the 8 header bytes, so the walk ends, and 64-bit sums keep a
  // huge chunk size from wrapping. A 16-byte chunk at 12 leads to 12 + 8 + 16 = 36; a 5-byte chunk
  // there leads to 36 + 8 + 5 + 1 = 50.
  while (pos + kChunkHeaderSize <= riffEnd_) {
    uint8_t header[kChunkHeaderSize];
    uint32_t got = 0;
    if (!ReadAt(pos, header, kChunkHeaderSize, &got) || got < kChunkHeaderSize) return false;
    const uint32_t chunkSize = ReadU32(header + 4);
    if (std::memcmp(header, id, 4) == 0) {
      *dataOffset = pos + kChunkHeaderSize;
      *size = chunkSize;
      return true;
    }
    // Chunks of odd size carry one pad byte.
    pos += kChunkHeaderSize + uint64_t{chunkSize} + (chunkSize & 1u);
  }
  return false;
}

bool CWaveFile::OpenCommon() {
  uint8_t riff[12];
  uint32_t got = 0;
  if (!ReadAt(0, riff, kChunkHeaderSize, &got) || got < kChunkHeaderSize) {
    SetError(SJ("Open : チャンクがなさそうです"));
    return false;
  }
  if (std::memcmp(riff, "RIFF", 4) != 0 || !ReadAt(8, riff + 8, 4, &got) || got < 4 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    SetError(SJ("Open : waveファイルじゃないです"));
    return false;
  }
  // Children are searched within the RIFF chunk, and never past the end of the source.
  riffEnd_ = std::min<uint64_t>(kChunkHeaderSize + uint64_t{ReadU32(riff + 4)}, sourceSize_);

  uint64_t fmtOffset = 0;
  uint32_t fmtSize = 0;
  if (!FindChunk("fmt ", &fmtOffset, &fmtSize)) {
    SetError(SJ("Open : fmtチャンクが内です"));
    return false;
  }
  if (fmtSize < kMinFormatSize) return false;
  // The zero fill matters for a 16-byte format chunk, which has no cbSize field: cbSize then reads
  // as 0. Bytes beyond the first 18 are not read.
  uint8_t raw[18] = {};
  const uint32_t wanted = std::min<uint32_t>(fmtSize, sizeof raw);
  if (!ReadAt(fmtOffset, raw, wanted, &got) || got < wanted || fmtOffset + fmtSize > sourceSize_) return false;
  format_ = std::make_unique<WAVEFORMATEX>();
  format_->formatTag = ReadU16(raw);
  format_->channels = ReadU16(raw + 2);
  format_->samplesPerSec = ReadU32(raw + 4);
  format_->avgBytesPerSec = ReadU32(raw + 8);
  format_->blockAlign = ReadU16(raw + 12);
  format_->bitsPerSample = ReadU16(raw + 14);
  format_->cbSize = ReadU16(raw + 16);

  if (!SeekData()) return false;
  if (format_->formatTag != host::kWaveFormatPcm) {
    SetError(SJ("Open : PCMフォーマットではありません"));
    return false;
  }
  // The stream sizes its ring from these fields: refuse what no buffer can play.
  if (!host::IsPlayablePcm(*format_)) {
    SetError(SJ("Open : 再生できないPCMフォーマットです"));
    return false;
  }
  return true;
}

// Serves both to locate the data at open and to rewind after a pass. It relies on riffEnd_, so
// OpenCommon sets that first.
bool CWaveFile::SeekData() {
  if (!open_) return false;
  uint64_t offset = 0;
  uint32_t size = 0;
  if (!FindChunk("data", &offset, &size)) return false;
  dataOffset_ = offset;
  // A data chunk that claims more than the file holds ends where the file ends.
  const uint64_t present = offset < sourceSize_ ? sourceSize_ - offset : 0;
  // With data at offset 44 of a 544-byte source, a claimed size of 1000 becomes 500.
  dataSize_ = static_cast<uint32_t>(std::min<uint64_t>(size, present));
  position_ = 0;
  return true;
}

SoundReadResult CWaveFile::Read(uint8_t* buffer, uint32_t bytes, uint32_t* received) {
  *received = 0;
  if (!open_) return SOUND_READ_ERROR;
  // Only whole sample frames are delivered: a looping stream must start each pass on a
  // frame, so bytes of a last, incomplete frame are left out.
  const uint32_t align = format_ && format_->blockAlign > 1 ? format_->blockAlign : 1;
  // With 4-byte frames, 1002 data bytes give 1002 - 2 = 1000 playable. position_ never passes this
  // limit, so the subtraction below cannot wrap.
  const uint32_t playable = dataSize_ - dataSize_ % align;
  const uint32_t wanted = std::min(bytes, playable - position_);
  uint32_t got = 0;
  if (!ReadAt(dataOffset_ + position_, buffer, wanted, &got)) return SOUND_READ_ERROR;
  if (got == 0) {
    // Nothing more to read, whatever the chunk claimed: this is the end.
    SeekData();
    return SOUND_READ_END;
  }
  position_ += got;
  *received = got;
  // The last piece arrives together with SOUND_READ_END, so callers must use *received then too.
  // With 1000 playable bytes and requests of 400, the results are 400 MORE, 400 MORE, 200 END.
  if (position_ < playable && got == wanted) return SOUND_READ_MORE;
  SeekData();
  return SOUND_READ_END;
}

// Closes only a file; a memory block belongs to the caller and is merely forgotten. Repeated calls
// do no harm.
bool CWaveFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  memory_ = nullptr;
  sourceSize_ = 0;
  open_ = false;
  format_.reset();
  riffEnd_ = dataOffset_ = 0;
  dataSize_ = position_ = 0;
  return true;
}
