#pragma once
#include <cstdint>
#include <string>

#include "host/Files.h"

// Seek methods of CBinaryFile::Seek.
constexpr uint32_t FILE_BEGIN = 0;
constexpr uint32_t FILE_CURRENT = 1;
constexpr uint32_t FILE_END = 2;

// One file of the game's data, remembered with the path it was opened with.
class CBinaryFile {
 public:
  // OpenRead's answer for a file that cannot be opened; also Seek's failure.
  static constexpr uint32_t kFailed = 0xFFFFFFFF;

  CBinaryFile() = default;
  ~CBinaryFile() { Reset(); }
  CBinaryFile(const CBinaryFile&) = delete;
  CBinaryFile& operator=(const CBinaryFile&) = delete;

  // The file size, or kFailed. Re-opening the file already open for reading only
  // rewinds it (the size is read again). Files of 4 GiB or more are refused.
  uint32_t OpenRead(const std::string& path);
  // Creates a missing file; an existing one is opened at its start and NOT truncated,
  // so a shorter write keeps the old tail. Re-opening the file already open for
  // writing only rewinds it. size stays 0.
  bool OpenWrite(const std::string& path);
  // Bytes moved; 0 on failure or when no file is open (or it is open the other way).
  uint32_t Read(void* buffer, uint32_t n);
  uint32_t Write(const void* buffer, uint32_t n);
  // Moves the file pointer by low (sign-extended), or by the 64-bit ((high << 32) | low)
  // when high is given, from FILE_BEGIN, FILE_CURRENT or FILE_END. Returns the low 32
  // bits of the new position and stores the high ones in *high; kFailed on failure.
  uint32_t Seek(int32_t low, int32_t* high, uint32_t method);
  // False when no file is open.
  bool Close();
  void Reset();
  std::string GetPath() const { return path; }
  uint32_t GetSize() const { return size; }
  bool IsOpen() const { return handle.IsOpen(); }

 protected:
  uint32_t size = 0;
  host::File handle;
  std::string path;

 private:
  enum class Mode { None, Read, Write };
  Mode mode_ = Mode::None;
};
