#include "graphics/ArchiveReader.h"

#include <stdexcept>

#include "host/Backend.h"
#include "host/Text.h"
#include "platform/Compression.h"

bool CArchiveReader::Seek(uint64_t offset) {
  if (!ok_ || offset > size_ || offset > INT32_MAX) return Fail();
  if (file_.Seek(static_cast<int32_t>(offset), nullptr, FILE_BEGIN) == CBinaryFile::kFailed) return Fail();
  position_ = offset;
  return true;
}

bool CArchiveReader::U32(uint32_t& out) {
  uint8_t b[4];
  if (!ok_ || Left() < 4 || file_.Read(b, 4) != 4) return Fail();
  position_ += 4;
  out = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  return true;
}

bool CArchiveReader::I32(int32_t& out) {
  uint32_t v = 0;
  if (!U32(v)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool CArchiveReader::Bytes(std::string& out, uint32_t n) {
  if (!ok_ || Left() < n) return Fail();
  out.resize(n);
  if (n != 0 && file_.Read(out.data(), n) != n) return Fail();
  position_ += n;
  return true;
}

bool CArchiveReader::Skip(uint64_t n) {
  if (!ok_ || Left() < n) return Fail();
  return Seek(position_ + n);
}

bool OpenArchive(CBinaryFile& file, const char* path, const char* magic, uint32_t& count) {
  if (!path) return false;
  const uint32_t size = file.OpenRead(path);
  if (size == CBinaryFile::kFailed || size == 0) return false;
  CArchiveReader in(file);
  std::string head;
  return in.Bytes(head, 10) && head == magic && in.U32(count) && count != 0;
}

bool ReadArchiveBlock(CBinaryFile& file, uint32_t offset, uint32_t n, CBuffer<uint8_t>& out) {
  if (uint64_t{offset} + n > file.GetSize() || offset > INT32_MAX) return false;
  if (!out.Resize(n)) return false;
  if (file.Seek(static_cast<int32_t>(offset), nullptr, FILE_BEGIN) == CBinaryFile::kFailed) return false;
  return n == 0 || file.Read(out.data, n) == n;
}

bool PixelsFillRect(const RECT& rect, uint64_t bytes) {
  const int64_t w = int64_t{rect.right} - rect.left, h = int64_t{rect.bottom} - rect.top;
  if (w < 0 || h < 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
  return static_cast<uint64_t>(w * h) * 4 == bytes;
}

bool DecodeArchiveBlock(CBuffer<uint8_t>& block) {
  try {
    compression::uncompress(block, block);
    return true;
  } catch (const compression::compression_error& e) {
    host::GetBackend().ShowMessageBox(nullptr, host::Utf8ToSjis(e.what()), SJ("確認"), host::MB_OK);
  } catch (const std::invalid_argument& e) {
    // A bad format id in one entry is damage to that entry, not a reason to end the game.
    host::GetBackend().ShowMessageBox(nullptr, host::Utf8ToSjis(e.what()), SJ("確認"), host::MB_OK);
  }
  block.Free();
  return false;
}
