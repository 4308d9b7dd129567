#include "graphics/ImageArchive.h"

#include <cstring>

#include "graphics/ArchiveReader.h"
#include "graphics/Image.h"

namespace {

constexpr char kMagic[] = "IMAGEDATE ";
constexpr uint32_t kMinEntryBytes = 36;  // sizes, rect, two lengths and the offset

std::string Inverted(std::string bytes) {
  for (char& c : bytes) c = static_cast<char>(~static_cast<unsigned char>(c));
  return bytes;
}

bool StartsWith(const std::string& s, const char* prefix, size_t n) {
  return s.size() >= n && std::memcmp(s.data(), prefix, n) == 0;
}

}  // namespace

bool CImageArchive::Open(const char* path) {
  entries_.clear();
  uint32_t count = 0;
  if (!OpenArchive(file_, path, kMagic, count)) return false;
  CArchiveReader in(file_);
  if (!in.Seek(kArchiveHeaderBytes)) return false;
  if (count > in.Left() / kMinEntryBytes) return false;

  std::vector<ImageEntry> entries(count);
  for (ImageEntry& e : entries) {
    uint32_t groupLength = 0, itemLength = 0;
    std::string group, item;
    if (!in.U32(e.width) || !in.U32(e.height) || !in.I32(e.rect.left) || !in.I32(e.rect.top) ||
        !in.I32(e.rect.right) || !in.I32(e.rect.bottom) || !in.U32(groupLength) || !in.Bytes(group, groupLength) ||
        !in.U32(itemLength) || !in.Bytes(item, itemLength) || !in.U32(e.dataOffset)) {
      return false;
    }
    e.group = Inverted(std::move(group));
    e.item = Inverted(std::move(item));
  }
  // Each picture runs to the next one's data; offsets must ascend within the file.
  for (size_t i = 0; i < entries.size(); ++i) {
    const uint64_t end = i + 1 < entries.size() ? entries[i + 1].dataOffset : in.FileSize();
    if (entries[i].dataOffset > end || end > in.FileSize()) return false;
    entries[i].dataSize = static_cast<uint32_t>(end - entries[i].dataOffset);
  }
  entries_ = std::move(entries);
  return true;
}

int32_t CImageArchive::Find(const char* group, const char* item) const {
  if (!group) return -1;
  const size_t groupLength = std::strlen(group);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const ImageEntry& e = entries_[i];
    if (e.group.size() != groupLength + 4 || !StartsWith(e.group, group, groupLength)) continue;
    if (!item || StartsWith(e.item, "NO NAME", 7) || e.item == item) return static_cast<int32_t>(i);
  }
  return -1;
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

int32_t CMemImage::LoadFromArchive(CImageArchive& archive, const char* group, const char* item) {
  CImage::Release();
  uint32_t index = 0;
  if (!archive.Load(&GetBuffer(), &width, &height, &rect, group, item, &index)) {
    CImage::Release();
    return -1;
  }
  return static_cast<int32_t>(index);
}
