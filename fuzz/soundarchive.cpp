// Damaged "SOUNDDATE " archives: the index is refused or every entry lies inside the file,
// and loading by name never reads outside it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/ArchiveFuzzFile.h"
#include "sound/SoundLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<SoundArchiveEntry> index;
  if (ParseSoundArchiveIndex(data, static_cast<uint32_t>(size), &index)) {
    uint32_t previous = 0;
    for (const SoundArchiveEntry& e : index) {
      if (e.dataOffset > size || e.dataOffset < previous) __builtin_trap();
      previous = e.dataOffset;
    }
  }
  const std::string path = WriteFuzzFile(data, size, "sound.vbd");
  if (path.empty()) return 0;
  CSoundLoader loader;
  if (loader.OpenSoundArchive(path) != !index.empty() && size > 0) __builtin_trap();
  for (const char* name : {"", "se_001", "sys_0"}) {
    uint32_t offset = 0;
    uint32_t bytes = 0;
    if (loader.FindArchiveEntry(name, &offset, &bytes) && uint64_t{offset} + bytes > size) __builtin_trap();
    if (!loader.LoadSoundFromArchive(path, name, 1) && loader.GetKind() != SOUND_SOURCE_NONE) __builtin_trap();
  }
  return 0;
}
