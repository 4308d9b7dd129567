#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/BinaryFile.h"

// Reads an archive's index, through an open file or from the archive's image in memory,
// refusing every count, length and offset that reaches past the end of the file. Once a
// read fails, every later one fails too.
//
// A file is read in blocks that double as the index goes on (4 KiB up to 1 MiB), so an
// index of any length costs a handful of system calls and holds little more memory than
// the index itself; the fields are then taken from memory.
class CArchiveReader {
 public:
  explicit CArchiveReader(CBinaryFile& file) : file_(&file), size_(file.GetSize()) {}
  CArchiveReader(const uint8_t* image, uint32_t size) : data_(image), dataEnd_(size), size_(size) {}

  bool Seek(uint64_t offset);
  bool U32(uint32_t& out) {
    const uint8_t* b = Take(4);
    if (!b) return false;
    out = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    return true;
  }
  bool I32(int32_t& out) {
    uint32_t v = 0;
    if (!U32(v)) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  bool Bytes(std::string& out, uint32_t n);
  bool Bytes(void* out, uint32_t n);
  bool Skip(uint64_t n);
  // Bytes between the read position and the end of the file.
  uint64_t Left() const { return position_ <= size_ ? size_ - position_ : 0; }
  uint64_t Position() const { return position_; }
  uint64_t FileSize() const { return size_; }
  bool Ok() const { return ok_; }

 private:
  bool Fail() { return ok_ = false; }
  // The next n bytes in memory, or null (and the reader failed) when they are not there.
  const uint8_t* Take(uint32_t n) {
    if (ok_ && position_ >= dataStart_ && position_ + n <= dataEnd_ && n != 0) {
      const uint8_t* p = data_ + (position_ - dataStart_);
      position_ += n;
      return p;
    }
    return TakeSlow(n);
  }
  const uint8_t* TakeSlow(uint32_t n);
  bool ReadBlock(uint32_t n);

  CBinaryFile* file_ = nullptr;  // null: the whole image is in memory
  const uint8_t* data_ = nullptr;  // the bytes from dataStart_ to dataEnd_
  uint64_t dataStart_ = 0;
  uint64_t dataEnd_ = 0;
  std::unique_ptr<uint8_t[]> block_;
  uint32_t blockCapacity_ = 0;
  uint32_t nextBlock_ = 4096;
  uint64_t size_;
  uint64_t position_ = 0;
  bool ok_ = true;
};
