#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "sound/SoundTypes.h"

// Reads the PCM data of a RIFF/WAVE file, from disk or from a block in memory, in the
// file's own sample format. Rewinds itself when it reaches the end of the data.
class CWaveFile {
 public:
  CWaveFile();
  ~CWaveFile();
  CWaveFile(const CWaveFile&) = delete;
  CWaveFile& operator=(const CWaveFile&) = delete;

  bool Open(const std::string& path);
  // The bytes must stay in place while the sound is open.
  bool Open(const uint8_t* data, int32_t size);
  bool SeekData();
  SoundReadResult Read(uint8_t* buffer, uint32_t bytes, uint32_t* received);
  bool Close();
  void SetError(const std::string& textSjis);

  const WAVEFORMATEX* GetFormat() const { return format_.get(); }
  // The data chunk's size (no more than the file holds); reads stop after its last whole
  // sample frame.
  uint32_t DataSize() const { return dataSize_; }
  bool HasError() const { return errorFlag_ != 0; }
  const std::string& GetErrorText() const { return errorHistory_; }

 private:
  bool OpenCommon();
  bool ReadAt(uint64_t offset, void* out, uint32_t bytes, uint32_t* got);
  // Finds a chunk among the RIFF chunk's children; its data offset and size.
  bool FindChunk(const char id[4], uint64_t* dataOffset, uint32_t* size);

  std::unique_ptr<WAVEFORMATEX> format_;
  // The open source: a file, or a block in memory.
  std::FILE* file_ = nullptr;
  const uint8_t* memory_ = nullptr;
  uint64_t sourceSize_ = 0;
  bool open_ = false;
  uint64_t riffEnd_ = 0;
  uint64_t dataOffset_ = 0;
  uint32_t dataSize_ = 0;
  uint32_t position_ = 0;
  std::string errorHistory_;
  uint8_t errorFlag_ = 0;
};
