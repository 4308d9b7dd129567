#pragma once
// What the save screens and the save list show of a slot file, read without loading it:
// whether it is there, some of its bytes, and when it was last written.
#include <cstddef>
#include <cstdint>
#include <string>

// True when the slot's file opens for reading.
bool SlotFileExists(uint32_t slot, uint32_t startMode);
// The size of the slot's file; -1 when it does not open.
int64_t SlotFileSize(uint32_t slot, uint32_t startMode);
// The n bytes at offset of the slot's file; false when it does not hold them all.
bool ReadSlotFileBytes(uint32_t slot, uint32_t startMode, size_t offset, size_t n, void* out);

// The six parts of a slot file's last-write time in local time, Shift-JIS: "%04d年",
// "%02d月", "%02d日", "%02d時", "%02d分", "%02d秒"; false (all empty) without a file.
struct SlotFileDate {
  std::string year, month, day, hour, minute, second;
};
bool ReadSlotFileDate(uint32_t slot, uint32_t startMode, SlotFileDate& out);
