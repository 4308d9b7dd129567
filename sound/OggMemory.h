#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/SoundTypes.h"

struct OggVorbis_File;

// Decodes an Ogg Vorbis stream held in memory (read through callbacks of its own) into
// 16-bit signed little-endian PCM.
class COggMemory {
 public:
  COggMemory();
  ~COggMemory();
  COggMemory(const COggMemory&) = delete;
  COggMemory& operator=(const COggMemory&) = delete;

  void Clear();
  // The bytes must stay in place while the stream is open.
  bool Open(const uint8_t* data, uint32_t size);
  bool Close();
  SoundReadResult Read(uint8_t* buffer, uint32_t bytes, uint32_t* received);
  // Decodes up to bytes into destination (room bytes) without rewinding at the end.
  SoundReadResult BlockCopy(uint8_t* destination, uint32_t room, uint32_t bytes, uint32_t* received);
  int32_t SetPosition(int32_t ms);
  uint32_t DataSize() const { return dataSize_; }
  int64_t GetLengthMs();
  const WAVEFORMATEX* GetWAVEFORMATEX() const { return &format_; }
  void SetError(const std::string& textSjis);
  uint8_t HasError() const { return errorFlag_; }
  const std::string& GetErrorText() const { return errorHistory_; }
  bool IsOpen() const { return streamOpen_; }

  // The memory source's callbacks (the source is the COggMemory).
  static size_t ReadEmulation(void* destination, size_t size, size_t count, void* source);
  static int SeekEmulation(void* source, int64_t offset, int origin);
  static long TellEmulation(void* source);
  static int CloseEmulation(void* source);

 private:
  // Decodes until bytes are filled or the stream ends; returns the last ov_read result.
  long Decode(uint8_t* out, uint32_t bytes, uint32_t* got);

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t position_ = 0;
  WAVEFORMATEX format_{};
  std::unique_ptr<OggVorbis_File> vf_;
  bool streamOpen_ = false;
  std::vector<uint8_t> decodeBuffer_;
  uint32_t dataSize_ = 0;
  std::string errorHistory_;
  uint8_t errorFlag_ = 0;
};
