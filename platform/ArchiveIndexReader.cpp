/*
 * Serves an index's bytes from a window of memory, data_, that covers the file offsets dataStart_
 * to dataEnd_. Requests that the inline Take cannot meet fall to TakeSlow, which checks them
 * against the end of the file and refills the window through ReadBlock. Seek and Skip only move
 * position_, so the next read decides whether a new block is needed.
 */
#include "platform/ArchiveIndexReader.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t kLargestBlock = 1u << 20;
}

bool CArchiveReader::Seek(uint64_t offset) {
  if (!ok_ || offset > size_ || offset > INT32_MAX) return Fail();
  position_ = offset;
  return true;
}

bool CArchiveReader::ReadBlock(uint32_t n) {
  // n <= Left() was checked, so the block stays inside the file.
  const uint32_t want = static_cast<uint32_t>(std::min<uint64_t>(std::max(n, nextBlock_), Left()));
  if (want > blockCapacity_) {
    block_.reset(new uint8_t[want]);
    blockCapacity_ = want;
  }
  // The old window is dropped before its block is overwritten, so a failed read leaves no stale
  // bytes to hand out.
  data_ = nullptr;
  dataStart_ = dataEnd_ = 0;
  int32_t high = static_cast<int32_t>(position_ >> 32);
  if (file_->Seek(static_cast<int32_t>(position_ & 0xFFFFFFFFu), &high, FILE_BEGIN) == CBinaryFile::kFailed ||
      file_->Read(block_.get(), want) != want) {
    return false;
  }
  data_ = block_.get();
  dataStart_ = position_;
  dataEnd_ = position_ + want;
  nextBlock_ = std::min(nextBlock_ * 2, kLargestBlock);
  return true;
}

const uint8_t* CArchiveReader::TakeSlow(uint32_t n) {
  // A zero-length request needs a non-null answer, because callers take null for failure.
  static const uint8_t kNothing = 0;
  if (!ok_ || Left() < n) {
    Fail();
    return nullptr;
  }
  if (n == 0) return &kNothing;
  if (position_ < dataStart_ || position_ + n > dataEnd_) {
    if (!file_ || !ReadBlock(n)) {
      Fail();
      return nullptr;
    }
  }
  const uint8_t* p = data_ + (position_ - dataStart_);
  position_ += n;
  return p;
}

bool CArchiveReader::Bytes(std::string& out, uint32_t n) {
  const uint8_t* b = Take(n);
  if (!b) return false;
  out.assign(reinterpret_cast<const char*>(b), n);
  return true;
}

bool CArchiveReader::Bytes(void* out, uint32_t n) {
  const uint8_t* b = Take(n);
  if (!b) return false;
  if (n != 0) std::memcpy(out, b, n);
  return true;
}

bool CArchiveReader::Skip(uint64_t n) {
  if (!ok_ || Left() < n) return Fail();
  return Seek(position_ + n);
}
