#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Geometry.h"
#include "platform/BinaryFile.h"
#include "platform/Buffer.h"
#include "platform/FirstIndexTable.h"

// One picture of an "IMAGEDATE " archive, as its index describes it.
struct ImageEntry {
  uint32_t width = 0;
  uint32_t height = 0;
  RECT rect{};
  std::string group;  // decoded (stored with every byte inverted)
  std::string item;
  uint32_t dataOffset = 0;
  uint32_t dataSize = 0;  // up to the next entry's data, or the end of the file
};

// A picture archive: the index is read once, the file stays open, pictures are loaded by
// group and item.
class CImageArchive {
 public:
  bool Open(const char* path);
  // Loads the first matching picture into pixels; false with the buffer emptied and the
  // sizes cleared when nothing matches or the data is damaged.
  bool Load(CBuffer<uint8_t>* pixels, uint32_t* width, uint32_t* height, RECT* rect, const char* group,
            const char* item, uint32_t* index);
  // The placement of the first matching picture, (0, 0, 0, 0) when none matches.
  RECT* GetRect(RECT* out, const char* group, const char* item) const;

  uint32_t GetEntryCount() const { return static_cast<uint32_t>(entries_.size()); }
  const std::vector<ImageEntry>& Entries() const { return entries_; }

 private:
  // The first entry whose group is the query plus 4 bytes and whose item matches; -1 when none.
  int32_t Find(const char* group, const char* item) const;
  void BuildLookup();
  // The group an entry answers to: its stored group less the last 4 bytes.
  std::string_view AskedGroup(uint32_t i) const;

  CBinaryFile file_;
  std::vector<ImageEntry> entries_;
  // Built once per index.
  CFirstIndexTable groups_;  // the first entry of each group
  CFirstIndexTable items_;   // the first entry of each group and item
  std::vector<uint32_t> noName_;  // at a group's first entry: its first "NO NAME" entry, or kNone
};
