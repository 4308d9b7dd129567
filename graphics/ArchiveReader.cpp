/*
 * Opens an archive, reads single blocks out of it, unpacks them and checks pixel sizes against
 * rectangles. Each step reports failure as false, so damaged data can be refused one entry at a
 * time.
 */
#include "graphics/ArchiveReader.h"

#include <stdexcept>

#include "host/Backend.h"
#include "host/Text.h"
#include "platform/Compression.h"

bool OpenArchive(CBinaryFile& file, const char* path, const char* magic, uint32_t& count) {
  if (!path) return false;
  const uint32_t size = file.OpenRead(path);
  if (size == CBinaryFile::kFailed || size == 0) return false;
  CArchiveReader in(file);
  std::string head;
  return in.Bytes(head, 10) && head == magic && in.U32(count) && count != 0;
}

bool ReadArchiveBlock(CBinaryFile& file, uint32_t offset, uint32_t n, CBuffer<uint8_t>& out) {
  // The sum is made in 64 bits: offset 0xFFFFFFFF plus 2 would wrap to 1 in 32 bits and pass. The
  // second limit is there because Seek takes a signed offset.
  if (uint64_t{offset} + n > file.GetSize() || offset > INT32_MAX) return false;
  if (!out.Resize(n)) return false;
  if (file.Seek(static_cast<int32_t>(offset), nullptr, FILE_BEGIN) == CBinaryFile::kFailed) return false;
  return n == 0 || file.Read(out.data, n) == n;
}

bool PixelsFillRect(const RECT& rect, uint64_t bytes) {
  const int64_t w = int64_t{rect.right} - rect.left, h = int64_t{rect.bottom} - rect.top;
  if (w < 0 || h < 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
  // Four bytes a pixel: 640 by 480 needs exactly 1,228,800.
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
