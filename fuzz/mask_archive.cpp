// Damaged mask archives: a failed load never leaves a mask behind.
#include "fuzz/ArchiveFuzzFile.h"
#include "graphics/MaskArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteFuzzFile(data, size, "mask.dat");
  CMaskArchive masks;
  for (const char* name : {"wipe", "x"}) {
    if (!masks.Load(path.c_str(), name) && masks.GetData().size != 0) __builtin_trap();
  }
  return 0;
}
