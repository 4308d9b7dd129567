#pragma once
#include <cstdint>
#include <string>

#include "host/Geometry.h"
#include "platform/ArchiveIndexReader.h"
#include "platform/BinaryFile.h"
#include "platform/Buffer.h"

// Opens an archive for reading and checks its 10-byte magic and non-zero u32 count.
bool OpenArchive(CBinaryFile& file, const char* path, const char* magic, uint32_t& count);
constexpr uint32_t kArchiveHeaderBytes = 14;

// Reads n bytes at offset into the buffer (sized to n); false on a short read or an
// offset past the end of the file.
bool ReadArchiveBlock(CBinaryFile& file, uint32_t offset, uint32_t n, CBuffer<uint8_t>& out);

// Whether `bytes` of decoded pixels fill the rectangle exactly. A side longer than any
// picture is damage even when its area comes out right (an empty picture of zero rows):
// it keeps every width, pitch and placement sum of the image inside 32 bits.
constexpr int64_t kMaxPictureSide = 1 << 20;
bool PixelsFillRect(const RECT& rect, uint64_t bytes);

// Decodes a compression container in place. A damaged container shows its error in a box
// captioned "確認" and gives false; the buffer is then emptied.
bool DecodeArchiveBlock(CBuffer<uint8_t>& block);
