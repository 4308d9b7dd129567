/*
 * Reads animations from an archive whose headers are parsed once on opening and whose frames are
 * decoded on demand. A caller opens the archive, looks an animation up by name to get its index,
 * and loads frames by that index. The frame table read last is kept, so frames of one animation
 * loaded in a row parse it once, while alternating between two animations parses a table at each
 * switch.
 */
#include "graphics/AnimeArchive.h"

#include "graphics/ArchiveReader.h"

namespace {

constexpr char kMagic[] = "ANIMEIMAGE";
// Eleven 4-byte words: the name length, seven fields and three array counts, for a header with an
// empty name and empty arrays.
constexpr uint32_t kMinHeaderBytes = 44;  // the fixed fields and the three array counts
constexpr uint32_t kPartRecBytes = 20;
constexpr uint32_t kFrameRecBytes = 20;  // rect and data offset, before the step records
constexpr size_t kStoredNameExtra = 4;  // a stored name is the asked-for one plus 4 bytes
// Cel positions beyond this are damage; it keeps every rectangle sum inside 32 bits.
constexpr int32_t kMaxPosition = 1 << 20;

bool ReadArray(CArchiveReader& in, std::vector<uint32_t>& out) {
  uint32_t n = 0;
  // The count is tested before the resize, so a damaged one cannot ask for a huge buffer. Dividing
  // the bytes left avoids a product n * 4 that could wrap.
  if (!in.U32(n) || n > in.Left() / 4) return false;
  out.resize(n);
  for (uint32_t& v : out) {
    if (!in.U32(v)) return false;
  }
  return true;
}

// The reads run left to right in stored order, so the terms must not be rearranged. The limits are
// exclusive: 1048575 passes, 1048576 fails.
bool ReadPartRec(CArchiveReader& in, PartRec& p) {
  return in.U32(p.first) && in.U32(p.visible) && in.I32(p.x) && in.I32(p.y) && in.U32(p.opacity) &&
         p.x > -kMaxPosition && p.x < kMaxPosition && p.y > -kMaxPosition && p.y < kMaxPosition;
}

}  // namespace

void AnimInfo::Clear() {
  // clear() alone keeps the memory; shrink_to_fit asks for its release. The number fields keep
  // their values.
  stepTimes.clear();
  stepTimes.shrink_to_fit();
  unused1.clear();
  unused1.shrink_to_fit();
  unused2.clear();
  unused2.shrink_to_fit();
}

bool CAnimeArchive::Open(const char* path) {
  // The old contents go first, so after a failed open LoadFrame refuses every index.
  byName_.Clear();
  entries_.clear();
  frames_.clear();
  cachedAnim_ = -1;
  uint32_t count = 0;
  if (!OpenArchive(file_, path, kMagic, count)) return false;
  CArchiveReader in(file_);
  if (!in.Seek(kArchiveHeaderBytes)) return false;
  // Each animation needs at least 48 bytes, 4 in the table and 44 of header, so 480 bytes left
  // allow at most 10.
  if (count > in.Left() / (4 + kMinHeaderBytes)) return false;
  std::vector<uint32_t> table(count);
  for (uint32_t& v : table) {
    if (!in.U32(v)) return false;
  }
  std::vector<AnimEntry> entries(count);
  for (AnimEntry& e : entries) {
    uint32_t nameLength = 0;
    if (!in.U32(nameLength) || !in.Bytes(e.name, nameLength) || !in.U32(e.width) || !in.U32(e.height) ||
        !in.U32(e.frameCount) || !in.U32(e.frameTableOffset) || !in.U32(e.info.stepCount) ||
        !in.U32(e.info.second) || !in.U32(e.info.markStep) || !ReadArray(in, e.info.stepTimes) ||
        !ReadArray(in, e.info.unused1) || !ReadArray(in, e.info.unused2)) {
      return false;
    }
    // Every step needs its time, and the frame table must fit in the file.
    if (e.info.stepTimes.size() != e.info.stepCount) return false;
    // With 3 steps a frame takes 20 + 3 * 20 = 80 bytes, so 10 frames take 800.
    const uint64_t tableBytes = uint64_t{e.frameCount} * (kFrameRecBytes + uint64_t{kPartRecBytes} * e.info.stepCount);
    if (uint64_t{e.frameTableOffset} + tableBytes > in.FileSize()) return false;
  }
  table_ = std::move(table);
  entries_ = std::move(entries);
  // The table is built after the move because AskedName reads entries_.
  byName_.Reset(entries_.size());
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name.size() < kStoredNameExtra) continue;  // no name asked for can match it
    const std::string_view name = AskedName(i);
    byName_.AddFirst(CFirstIndexTable::Hash(name), i, [&](uint32_t j) { return AskedName(j) == name; });
  }
  return true;
}

std::string_view CAnimeArchive::AskedName(uint32_t i) const {
  const std::string& stored = entries_[i].name;
  // The stored name must have at least 4 bytes or the length would wrap; Open leaves shorter ones
  // out of the table.
  return std::string_view(stored.data(), stored.size() - kStoredNameExtra);
}

int32_t CAnimeArchive::Lookup(const char* name) const {
  if (!name) return -1;
  const std::string_view asked(name);
  const uint32_t found = byName_.Find(CFirstIndexTable::Hash(asked), [&](uint32_t j) { return AskedName(j) == asked; });
  return found == CFirstIndexTable::kNone ? -1 : static_cast<int32_t>(found);
}

bool CAnimeArchive::Find(const char* name) const { return Lookup(name) >= 0; }

int32_t CAnimeArchive::GetAnimInfo(AnimInfo* out, uint32_t* frameCount, const char* name) const {
  const int32_t index = Lookup(name);
  if (index < 0) return -1;
  const AnimEntry& e = entries_[static_cast<size_t>(index)];
  *out = e.info;
  *frameCount = e.frameCount;
  return index;
}

bool CAnimeArchive::ReadFrameTable(int32_t animIndex) {
  const AnimEntry& e = entries_[static_cast<size_t>(animIndex)];
  // The cache is marked empty before reading, so a failure midway cannot leave one animation's
  // frames under another's index.
  cachedAnim_ = -1;
  frames_.clear();
  CArchiveReader in(file_);
  if (!in.Seek(e.frameTableOffset)) return false;
  std::vector<FrameRec> frames(e.frameCount);
  for (FrameRec& f : frames) {
    if (!in.I32(f.rect.left) || !in.I32(f.rect.top) || !in.I32(f.rect.right) || !in.I32(f.rect.bottom) ||
        !in.U32(f.dataOffset)) {
      return false;
    }
    f.parts.resize(e.info.stepCount);
    for (PartRec& p : f.parts) {
      if (!ReadPartRec(in, p)) return false;
    }
  }
  ++frameTableReads_;
  frames_ = std::move(frames);
  cachedAnim_ = animIndex;
  return true;
}

bool CAnimeArchive::LoadFrame(CBuffer<uint8_t>* pixels, RECT* rect, uint32_t* width, uint32_t* height,
                              std::vector<PartRec>* parts, int32_t animIndex, int32_t frameIndex) {
  if (animIndex < 0 || static_cast<size_t>(animIndex) >= entries_.size()) return false;
  const AnimEntry& e = entries_[static_cast<size_t>(animIndex)];
  if (frameIndex < 0 || static_cast<uint32_t>(frameIndex) >= e.frameCount) return false;
  // Both range checks must come before this, since ReadFrameTable indexes entries_ without one.
  if (cachedAnim_ != animIndex && !ReadFrameTable(animIndex)) return false;
  const FrameRec& f = frames_[static_cast<size_t>(frameIndex)];

  CArchiveReader in(file_);
  uint32_t size = 0;
  CBuffer<uint8_t> block;
  if (!in.Seek(f.dataOffset) || !in.U32(size) || size > in.Left()) return false;
  // The block's size takes the first 4 bytes at the offset, so its data starts just after them.
  if (!ReadArchiveBlock(file_, f.dataOffset + 4, size, block) || !DecodeArchiveBlock(block)) return false;
  if (!PixelsFillRect(f.rect, block.size)) return false;
  // The outputs are written only from here on, so a failed load leaves the caller's values as they
  // were.
  pixels->Swap(block);
  *parts = f.parts;
  *rect = f.rect;
  *width = e.width;
  *height = e.height;
  return true;
}
