/*
 * Keeps one mask archive open and loads masks from it by name into a single buffer. Load reads the
 * index again only when no file is open or the path differs, then passes the entry found to
 * LoadEntry, which reads and decodes its block. A data_.size of 0 is the sign that no mask is
 * loaded.
 */
#include "graphics/MaskArchive.h"

#include <cstring>

#include "graphics/ArchiveReader.h"

namespace {
constexpr uint32_t kMinEntryBytes = 20;
}

void CMaskArchive::Close() {
  file_.Reset();
  data_.size = 0;
  byName_.Clear();
  entries_.clear();
}

bool CMaskArchive::ReadIndex(const char* path) {
  Close();
  if (!path) return false;
  const uint32_t size = file_.OpenRead(path);
  // Counts attempts, so an index that fails below is included.
  ++indexReads_;
  // A failed index leaves nothing open, so the next load reads it again.
  auto fail = [&] {
    Close();
    return false;
  };
  if (size == CBinaryFile::kFailed) return fail();
  CArchiveReader in(file_);
  std::string head;
  if (!in.Bytes(head, 8) || head[0] != 'M' || head[1] != 'K') return fail();
  std::memcpy(header_, head.data(), 8);
  // The count is little-endian: bytes 2C 01 00 00 give 300.
  const uint32_t count = uint32_t{header_[4]} | uint32_t{header_[5]} << 8 | uint32_t{header_[6]} << 16 |
                         uint32_t{header_[7]} << 24;
  // An entry with an empty name still takes 20 bytes, which bounds the count before memory is set
  // aside for it.
  if (count > in.Left() / kMinEntryBytes) return fail();
  std::vector<MaskEntry> entries(count);
  for (MaskEntry& e : entries) {
    uint32_t nameLength = 0;
    if (!in.U32(nameLength) || !in.Bytes(e.name, nameLength) || !in.U32(e.unused1) || !in.U32(e.unused2) ||
        !in.U32(e.dataSize) || !in.U32(e.dataOffset)) {
      return fail();
    }
  }
  entries_ = std::move(entries);
  byName_.Reset(entries_.size());
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const std::string& name = entries_[i].name;
    // When a name occurs twice, the earlier entry is the one found.
    byName_.AddFirst(CFirstIndexTable::Hash(name), i, [&](uint32_t j) { return entries_[j].name == name; });
  }
  return true;
}

bool CMaskArchive::Load(const char* archivePath, const char* name) {
  if (!archivePath || !name) {
    data_.size = 0;
    return false;
  }
  if (!file_.IsOpen() || file_.GetPath() != archivePath) {
    if (!ReadIndex(archivePath)) return false;
  }
  const std::string_view wanted(name);
  const uint32_t found =
      byName_.Find(CFirstIndexTable::Hash(wanted), [&](uint32_t j) { return entries_[j].name == wanted; });
  if (found != CFirstIndexTable::kNone) return LoadEntry(found);
  data_.size = 0;
  return false;
}

bool CMaskArchive::LoadEntry(uint32_t index) {
  // Callers can also come here directly with an index of their own, hence the range check.
  if (index >= entries_.size()) {
    data_.size = 0;
    return false;
  }
  const MaskEntry& e = entries_[index];
  if (!ReadArchiveBlock(file_, e.dataOffset, e.dataSize, data_) || !DecodeArchiveBlock(data_)) {
    data_.size = 0;
    return false;
  }
  return true;
}
