#include <cstring>

#include "sound/SoundLoader.h"

bool ParseSoundArchiveIndex(CArchiveReader& in, std::vector<SoundArchiveEntry>* index) {
  index->clear();
  char magic[kSoundArchiveMagicSize];
  uint32_t count = 0;
  if (!in.Bytes(magic, kSoundArchiveMagicSize) || std::memcmp(magic, kSoundArchiveMagic, kSoundArchiveMagicSize) != 0 ||
      !in.U32(count)) {
    return false;
  }
  // Every record takes at least eight bytes: a count the file cannot hold is refused
  // before anything is allocated for it.
  if (count == 0 || count > in.Left() / kSoundArchiveRecordHeaderSize) return false;
  std::vector<SoundArchiveEntry> entries(count);
  for (SoundArchiveEntry& entry : entries) {
    uint32_t nameLength = 0;
    if (!in.U32(entry.dataOffset) || !in.U32(nameLength) || !in.Bytes(entry.name, nameLength)) return false;
  }
  // Entries run from their offset to the next one's: offsets must lie behind the index,
  // inside the file and in order.
  uint64_t previous = in.Position();
  for (const SoundArchiveEntry& entry : entries) {
    if (entry.dataOffset < previous || entry.dataOffset > in.FileSize()) return false;
    previous = entry.dataOffset;
  }
  index->swap(entries);
  return true;
}

bool ParseSoundArchiveIndex(const uint8_t* data, uint32_t size, std::vector<SoundArchiveEntry>* index) {
  CArchiveReader in(data, size);
  return ParseSoundArchiveIndex(in, index);
}
