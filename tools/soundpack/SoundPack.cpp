/*
 * Lays out a sound archive in memory and writes it to disk. BuildArchive first checks the entries,
 * then computes the offsets, and then emits the header, a table of offsets and names, and the data
 * in the same order. WriteArchive touches the disk only once the build has succeeded.
 */
#include "tools/soundpack/SoundPack.h"

#include <cstdint>

#include "host/Files.h"

namespace soundpack {
namespace {

void PutU32(std::string* out, uint64_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool BuildArchive(const std::vector<Entry>& entries, std::string* archive, std::string* error) {
  if (entries.empty()) {
    *error = "an archive needs at least one entry";
    return false;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].data.empty()) {
      *error = "entry \"" + entries[i].name + "\" is empty";
      return false;
    }
    // A later entry whose name begins an earlier one's would never be found by it.
    for (size_t j = 0; j < i; ++j) {
      // Equal names match here too, so duplicates are refused.
      if (entries[j].name.compare(0, entries[i].name.size(), entries[i].name) == 0) {
        *error = "entry \"" + entries[i].name + "\" is hidden by the earlier \"" + entries[j].name + "\"";
        return false;
      }
    }
  }
  // 10 bytes of signature and 4 of count, then 8 bytes plus the name for each entry. With one
  // entry "se_001" the data starts at 14 + 8 + 6 = 28.
  uint64_t offset = 14;
  for (const Entry& e : entries) offset += 8 + e.name.size();
  uint64_t total = offset;
  for (const Entry& e : entries) total += e.data.size();
  // PutU32 keeps just the low 32 bits, so this limit is what keeps the stored offsets whole.
  if (total > 0xFFFFFFFFull) {
    *error = "the archive would exceed 4 GiB";
    return false;
  }
  std::string out("SOUNDDATE ", 10);
  PutU32(&out, entries.size());
  for (const Entry& e : entries) {
    PutU32(&out, offset);
    PutU32(&out, e.name.size());
    out += e.name;
    offset += e.data.size();
  }
  for (const Entry& e : entries) out += e.data;
  // The caller's string changes only on success.
  archive->swap(out);
  return true;
}

bool WriteArchive(const std::string& path, const std::vector<Entry>& entries, std::string* error) {
  std::string bytes;
  if (!BuildArchive(entries, &bytes, error)) return false;
  if (!host::WriteFileAtomically(path, bytes)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace soundpack
