/*
 * Keeps one host file open for reading or for writing, never both, with mode_ as the gate in front
 * of Read and Write. Opening the same path again in the same mode rewinds the handle; failing
 * that, Reset closes it before the new open. The path and mode_ are set only once an open has
 * succeeded, so a failed one leaves the path empty and mode_ at None.
 */
#include "platform/BinaryFile.h"

#include <cstdio>

uint32_t CBinaryFile::OpenRead(const std::string& newPath) {
  // The shortcut holds only for the same use: a file held for writing is reopened.
  if (mode_ == Mode::Read && newPath == path) {
    const int64_t current = handle.Size();
    if (handle.Seek(0, SEEK_SET) == 0 && current >= 0 && current < int64_t{kFailed}) {
      size = static_cast<uint32_t>(current);
      return size;
    }
  }
  Reset();
  if (!handle.Open(newPath, host::OpenMode::Read)) return kFailed;
  const int64_t bytes = handle.Size();
  // A size equal to kFailed is refused too: 0xFFFFFFFF bytes could not be told from an error.
  if (bytes < 0 || bytes >= int64_t{kFailed}) {
    Reset();
    return kFailed;
  }
  path = newPath;
  size = static_cast<uint32_t>(bytes);
  mode_ = Mode::Read;
  return size;
}

bool CBinaryFile::OpenWrite(const std::string& newPath) {
  if (mode_ == Mode::Write && newPath == path && handle.Seek(0, SEEK_SET) == 0) return true;
  Reset();
  if (!handle.Open(newPath, host::OpenMode::Write)) return false;
  path = newPath;
  mode_ = Mode::Write;
  return true;
}

uint32_t CBinaryFile::Read(void* buffer, uint32_t n) {
  if (mode_ != Mode::Read) return 0;
  return static_cast<uint32_t>(handle.Read(buffer, n));
}

uint32_t CBinaryFile::Write(const void* buffer, uint32_t n) {
  if (mode_ != Mode::Write) return 0;
  return static_cast<uint32_t>(handle.Write(buffer, n));
}

uint32_t CBinaryFile::Seek(int32_t low, int32_t* high, uint32_t method) {
  int whence;
  switch (method) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: return kFailed;
  }
  if (!handle.IsOpen()) return kFailed;
  // The low half passes through uint32_t so that its sign does not spill into the high half: *high
  // = 1 with low = -1 gives 0x1FFFFFFFF. Without high, low = -1 stays -1.
  const int64_t offset = high ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*high)) << 32) |
                                                     static_cast<uint32_t>(low))
                              : int64_t{low};
  const int64_t position = handle.Seek(offset, whence);
  if (position < 0) return kFailed;
  if (high) *high = static_cast<int32_t>(static_cast<uint64_t>(position) >> 32);
  return static_cast<uint32_t>(position);
}

bool CBinaryFile::Close() {
  if (!handle.IsOpen()) return false;
  Reset();
  return true;
}

void CBinaryFile::Reset() {
  size = 0;
  handle.Close();
  path.clear();
  mode_ = Mode::None;
}
