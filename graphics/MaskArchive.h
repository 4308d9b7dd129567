#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/BinaryFile.h"
#include "platform/Buffer.h"
#include "platform/FirstIndexTable.h"

struct MaskEntry {
  std::string name;
  uint32_t unused1 = 0;
  uint32_t unused2 = 0;
  uint32_t dataSize = 0;
  uint32_t dataOffset = 0;
};

// The "MK" archive of transition masks: one grey byte per pixel, found by exact name.
class CMaskArchive {
 public:
  CMaskArchive() { Close(); }
  void Close();
  bool ReadIndex(const char* path);
  // Reads the index of archivePath when another file is open, then loads the mask named
  // name. Every failure leaves no mask (GetData().size 0).
  bool Load(const char* archivePath, const char* name);
  bool LoadEntry(uint32_t index);

  const CBuffer<uint8_t>& GetData() const { return data_; }
  uint32_t IndexReads() const { return indexReads_; }

 private:
  CBinaryFile file_;
  CBuffer<uint8_t> data_;
  uint8_t header_[8] = {};
  std::vector<MaskEntry> entries_;
  CFirstIndexTable byName_;
  uint32_t indexReads_ = 0;
};
