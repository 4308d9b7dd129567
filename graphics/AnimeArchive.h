#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Geometry.h"
#include "platform/BinaryFile.h"
#include "platform/Buffer.h"
#include "platform/FirstIndexTable.h"

// One cel at one step, 20 bytes as stored.
struct PartRec {
  uint32_t first = 0;    // not used
  uint32_t visible = 0;  // low byte: 0 hidden
  int32_t x = 0;
  int32_t y = 0;
  uint32_t opacity = 0;  // low byte drawn; the whole word takes part in change tests
};

// An animation's header.
struct AnimInfo {
  uint32_t markStep = 0;
  uint32_t second = 0;  // stored, not used
  uint32_t stepCount = 0;
  std::vector<uint32_t> stepTimes;  // 10 ms units
  std::vector<uint32_t> unused1;
  std::vector<uint32_t> unused2;
  void Clear();
};

struct AnimEntry {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t frameTableOffset = 0;
  uint32_t frameCount = 0;
  std::string name;
  AnimInfo info;
};

struct FrameRec {
  RECT rect{};
  uint32_t dataOffset = 0;
  std::vector<PartRec> parts;
};

// An "ANIMEIMAGE" archive: headers read once, the frame table of the last animation read
// kept, the file open.
class CAnimeArchive {
 public:
  bool Open(const char* path);
  bool Find(const char* name) const;
  // The index of the first animation whose stored name is the query plus 4 bytes, -1 when none.
  int32_t GetAnimInfo(AnimInfo* out, uint32_t* frameCount, const char* name) const;
  bool LoadFrame(CBuffer<uint8_t>* pixels, RECT* rect, uint32_t* width, uint32_t* height,
                 std::vector<PartRec>* parts, int32_t animIndex, int32_t frameIndex);

  int32_t CachedAnim() const { return cachedAnim_; }
  // How many times a frame table was read (each animation's once while loaded in a row).
  uint32_t FrameTableReads() const { return frameTableReads_; }

 private:
  int32_t Lookup(const char* name) const;
  std::string_view AskedName(uint32_t i) const;
  bool ReadFrameTable(int32_t animIndex);

  CBinaryFile file_;
  std::vector<AnimEntry> entries_;
  CFirstIndexTable byName_;  // by the name asked for: the stored name less its last 4 bytes
  std::vector<uint32_t> table_;  // stored after the count, not used
  int32_t cachedAnim_ = -1;
  std::vector<FrameRec> frames_;
  uint32_t frameTableReads_ = 0;
};
