#include <cstring>

#include "sound/SoundLoader.h"

namespace {

uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

}  // namespace

bool ParseSoundArchiveIndex(const SoundArchiveReader& read, uint32_t size, std::vector<SoundArchiveEntry>* index) {
  index->clear();
  uint8_t header[kSoundArchiveHeaderSize];
  if (size < kSoundArchiveHeaderSize || !read(0, header, kSoundArchiveHeaderSize)) return false;
  if (std::memcmp(header, kSoundArchiveMagic, kSoundArchiveMagicSize) != 0) return false;
  const uint32_t count = U32(header + kSoundArchiveMagicSize);
  // Every record takes at least eight bytes: a count the file cannot hold is refused
  // before anything is allocated for it.
  if (count == 0 || count > (size - kSoundArchiveHeaderSize) / kSoundArchiveRecordHeaderSize) return false;
  std::vector<SoundArchiveEntry> entries(count);
  uint64_t pos = kSoundArchiveHeaderSize;
  for (SoundArchiveEntry& entry : entries) {
    uint8_t record[kSoundArchiveRecordHeaderSize];
    if (pos + kSoundArchiveRecordHeaderSize > size || !read(static_cast<uint32_t>(pos), record, sizeof record)) {
      return false;
    }
    pos += kSoundArchiveRecordHeaderSize;
    entry.dataOffset = U32(record);
    const uint32_t nameLength = U32(record + 4);
    if (nameLength > size - pos) return false;
    entry.name.resize(nameLength);
    if (nameLength && !read(static_cast<uint32_t>(pos), &entry.name[0], nameLength)) return false;
    pos += nameLength;
  }
  // Entries run from their offset to the next one's: offsets must lie behind the index,
  // inside the file and in order.
  uint64_t previous = pos;
  for (const SoundArchiveEntry& entry : entries) {
    if (entry.dataOffset < previous || entry.dataOffset > size) return false;
    previous = entry.dataOffset;
  }
  index->swap(entries);
  return true;
}

bool ParseSoundArchiveIndex(const uint8_t* data, uint32_t size, std::vector<SoundArchiveEntry>* index) {
  auto read = [&](uint32_t offset, void* out, uint32_t n) {
    if (uint64_t{offset} + n > size) return false;
    std::memcpy(out, data + offset, n);
    return true;
  };
  return ParseSoundArchiveIndex(read, size, index);
}
