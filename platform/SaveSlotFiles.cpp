/*
 * Answers questions about a save slot by opening its file or asking for its write time, without
 * interpreting the contents. Each call builds the file name afresh from slot and start mode, and
 * nothing is cached, so answers follow the file on disk.
 */
#include "platform/SaveSlotFiles.h"

#include <cstdio>

#include "host/Files.h"
#include "host/Text.h"
#include "records/SaveImage.h"

namespace {

// The buffer holds 31 bytes and the terminator; longer text would be cut.
std::string Part(const std::string& formatSjis, int value) {
  char text[32];
  std::snprintf(text, sizeof text, formatSjis.c_str(), value);
  return text;
}

}  // namespace

bool SlotFileExists(uint32_t slot, uint32_t startMode) {
  host::File file;
  return file.Open(SaveSlotFileName(slot, startMode), host::OpenMode::Read);
}

int64_t SlotFileSize(uint32_t slot, uint32_t startMode) {
  host::File file;
  // -1 keeps a file that does not open apart from an empty one, whose size is 0.
  return file.Open(SaveSlotFileName(slot, startMode), host::OpenMode::Read) ? file.Size() : -1;
}

bool ReadSlotFileBytes(uint32_t slot, uint32_t startMode, size_t offset, size_t n, void* out) {
  host::File file;
  if (!file.Open(SaveSlotFileName(slot, startMode), host::OpenMode::Read)) return false;
  return file.Seek(static_cast<int64_t>(offset), SEEK_SET) == static_cast<int64_t>(offset) && file.Read(out, n) == n;
}

bool ReadSlotFileDate(uint32_t slot, uint32_t startMode, SlotFileDate& out) {
  out = SlotFileDate{};
  host::LocalTime time;
  if (!host::FileLastWriteTime(SaveSlotFileName(slot, startMode), time)) return false;
  out.year = Part(SJ("%04d年"), time.year);
  // Zero padding keeps the width steady: month 3 gives "03月".
  out.month = Part(SJ("%02d月"), time.month);
  out.day = Part(SJ("%02d日"), time.day);
  out.hour = Part(SJ("%02d時"), time.hour);
  out.minute = Part(SJ("%02d分"), time.minute);
  out.second = Part(SJ("%02d秒"), time.second);
  return true;
}
