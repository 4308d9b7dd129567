#pragma once
#include <cstdint>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "sound/SoundTypes.h"

// vorbisfile's decoder state, known only to the decoders' sources.
struct OggVorbis_File;

// The checks of a stream just opened: seekable (else notSeekable is the failure), with a
// playable channel layout. The failure's text, or null with the format filled.
const std::string* CheckOggStream(OggVorbis_File* vf, const std::string& notSeekable, WAVEFORMATEX* format);
// The decoded size estimated from the stream's duration, in bytes.
uint32_t EstimateOggDataSize(OggVorbis_File* vf, const WAVEFORMATEX& format);

// Decodes an Ogg Vorbis file from disk into 16-bit signed little-endian PCM.
class COggFile {
 public:
  COggFile();
  ~COggFile();
  COggFile(const COggFile&) = delete;
  COggFile& operator=(const COggFile&) = delete;

  void Clear();
  bool Open(const std::string& path);
  bool Close();
  SoundReadResult Read(uint8_t* buffer, uint32_t bytes, uint32_t* received);
  int32_t SetPosition(int32_t ms);
  uint32_t DataSize() const { return dataSize_; }
  int64_t GetLengthMs();
  uint8_t* GetBuffer() { return buffer_.data(); }
  const WAVEFORMATEX* GetWAVEFORMATEX() const { return &format_; }
  void SetError(const std::string& textSjis);
  uint8_t HasError() const { return errorFlag_; }
  const std::string& GetErrorText() const { return errorHistory_; }
  bool IsOpen() const { return streamOpen_; }

 private:
  WAVEFORMATEX format_{};
  std::unique_ptr<OggVorbis_File> vf_;
  bool streamOpen_ = false;
  std::FILE* file_ = nullptr;
  std::vector<uint8_t> buffer_;
  int64_t startOffset_ = 0;
  uint32_t dataSize_ = 0;
  std::string errorHistory_;
  uint8_t errorFlag_ = 0;
};
