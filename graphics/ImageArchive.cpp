/*
 * Opens a picture archive, checks its whole index up front and serves pictures by group and item
 * from the file it keeps open. Open fills entries_, and BuildLookup then derives the two hash
 * tables and noName_ from it; these hold entry numbers, so all four must change together. Find
 * turns a query into an entry number. Load reads and decodes that entry's data from the file,
 * while GetRect answers from the index alone.
 */
#include "graphics/ImageArchive.h"

#include <algorithm>

#include "graphics/ArchiveReader.h"
#include "graphics/Image.h"

namespace {

constexpr char kMagic[] = "IMAGEDATE ";
constexpr uint32_t kMinEntryBytes = 36;  // sizes, rect, two lengths and the offset
constexpr size_t kStoredGroupExtra = 4;  // a stored group is the asked-for one plus 4 bytes
constexpr std::string_view kAnyItem = "NO NAME";

void Invert(std::string& bytes) {
  for (char& c : bytes) c = static_cast<char>(~static_cast<unsigned char>(c));
}

}  // namespace

bool CImageArchive::Open(const char* path) {
  // The old index goes first, so an early return leaves no entries instead of those of the
  // previous archive.
  groups_.Clear();
  items_.Clear();
  noName_.clear();
  entries_.clear();
  uint32_t count = 0;
  if (!OpenArchive(file_, path, kMagic, count)) return false;
  CArchiveReader in(file_);
  if (!in.Seek(kArchiveHeaderBytes)) return false;
  // An entry takes at least 36 bytes, so a count the rest of the file cannot hold is refused
  // before the vector is sized by it. With 360 bytes left, 10 entries pass and 11 fail.
  if (count > in.Left() / kMinEntryBytes) return false;

  std::vector<ImageEntry> entries(count);
  for (ImageEntry& e : entries) {
    uint32_t groupLength = 0, itemLength = 0;
    if (!in.U32(e.width) || !in.U32(e.height) || !in.I32(e.rect.left) || !in.I32(e.rect.top) ||
        !in.I32(e.rect.right) || !in.I32(e.rect.bottom) || !in.U32(groupLength) || !in.Bytes(e.group, groupLength) ||
        !in.U32(itemLength) || !in.Bytes(e.item, itemLength) || !in.U32(e.dataOffset)) {
      return false;
    }
    Invert(e.group);
    Invert(e.item);
  }
  // Each picture runs to the next one's data; offsets must ascend within the file.
  for (size_t i = 0; i < entries.size(); ++i) {
    // Offsets 100 and 250 in a 400-byte file give sizes of 150 and 150. Two equal offsets pass and
    // give the earlier entry a size of 0.
    const uint64_t end = i + 1 < entries.size() ? entries[i + 1].dataOffset : in.FileSize();
    if (entries[i].dataOffset > end || end > in.FileSize()) return false;
    entries[i].dataSize = static_cast<uint32_t>(end - entries[i].dataOffset);
  }
  entries_ = std::move(entries);
  BuildLookup();
  return true;
}

// The stored group must have at least 4 bytes, or the subtraction wraps; BuildLookup keeps shorter
// ones out of the tables. "FACE0123" answers to "FACE". The view points into entries_ and lasts
// only as long as that string.
std::string_view CImageArchive::AskedGroup(uint32_t i) const {
  const std::string& stored = entries_[i].group;
  return std::string_view(stored.data(), stored.size() - kStoredGroupExtra);
}

void CImageArchive::BuildLookup() {
  const uint32_t count = static_cast<uint32_t>(entries_.size());
  groups_.Reset(count);
  items_.Reset(count);
  // Indexed by entry number for simplicity of lookup; only the slots of groups' first entries are
  // ever filled.
  noName_.assign(count, CFirstIndexTable::kNone);
  for (uint32_t i = 0; i < count; ++i) {
    const ImageEntry& e = entries_[i];
    if (e.group.size() < kStoredGroupExtra) continue;  // no group asked for can match it
    const std::string_view group = AskedGroup(i);
    const uint64_t groupHash = CFirstIndexTable::Hash(group);
    // Different groups can share a hash, so the callback compares the text itself.
    const uint32_t first = groups_.AddFirst(groupHash, i, [&](uint32_t j) { return AskedGroup(j) == group; });
    // This is a prefix test, so "NO NAME 2" counts as well. The kNone check keeps the earliest
    // such entry of the group.
    if (noName_[first] == CFirstIndexTable::kNone && std::string_view(e.item).substr(0, kAnyItem.size()) == kAnyItem) {
      noName_[first] = i;
    }
    items_.AddFirst(CFirstIndexTable::Hash(group, e.item), i,
                    [&](uint32_t j) { return entries_[j].item == e.item && AskedGroup(j) == group; });
  }
}

int32_t CImageArchive::Find(const char* group, const char* item) const {
  if (!group) return -1;
  const std::string_view asked(group);
  const uint32_t first =
      groups_.Find(CFirstIndexTable::Hash(asked), [&](uint32_t j) { return AskedGroup(j) == asked; });
  if (first == CFirstIndexTable::kNone) return -1;
  // Without an item the group's first entry; else the earlier of its first "NO NAME"
  // entry (such an entry matches any item) and its first entry of exactly that item.
  if (!item) return static_cast<int32_t>(first);
  const std::string_view wanted(item);
  const uint32_t exact = items_.Find(CFirstIndexTable::Hash(asked, wanted), [&](uint32_t j) {
    return entries_[j].item == wanted && AskedGroup(j) == asked;
  });
  // Taking the smaller number relies on kNone lying above every entry number. With "NO NAME" at 5
  // and the exact item at 3 the result is 3; without an exact item it is 5.
  const uint32_t found = std::min(noName_[first], exact);
  return found == CFirstIndexTable::kNone ? -1 : static_cast<int32_t>(found);
}

bool CImageArchive::Load(CBuffer<uint8_t>* pixels, uint32_t* width, uint32_t* height, RECT* rect, const char* group,
                         const char* item, uint32_t* index) {
  auto fail = [&] {
    pixels->Free();
    *width = *height = 0;
    *rect = RECT{};
    return false;
  };
  const int32_t found = Find(group, item);
  if (found < 0) return fail();
  const ImageEntry& e = entries_[static_cast<size_t>(found)];
  // The block is read into pixels and decoded there, so the size checked below is the decoded one.
  if (!ReadArchiveBlock(file_, e.dataOffset, e.dataSize, *pixels) || !DecodeArchiveBlock(*pixels)) return fail();
  // The pixels must fill the placement exactly; anything else would be walked out of bounds.
  if (!PixelsFillRect(e.rect, pixels->size)) return fail();
  *index = static_cast<uint32_t>(found);
  *width = e.width;
  *height = e.height;
  *rect = e.rect;
  return true;
}

RECT* CImageArchive::GetRect(RECT* out, const char* group, const char* item) const {
  const int32_t found = Find(group, item);
  *out = found < 0 ? RECT{} : entries_[static_cast<size_t>(found)].rect;
  return out;
}

// Load writes straight into this image's own buffer and fields, so the picture held before is
// given up even when the new one cannot be loaded. The result is the entry's index, or -1.
int32_t CMemImage::LoadFromArchive(CImageArchive& archive, const char* group, const char* item) {
  CImage::Release();
  uint32_t index = 0;
  if (!archive.Load(&GetBuffer(), &width, &height, &rect, group, item, &index)) {
    CImage::Release();
    return -1;
  }
  return static_cast<int32_t>(index);
}
