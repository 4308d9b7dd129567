// Damaged picture archives: opening and loading every entry must fail cleanly or give
// pixels that fill the picture's rectangle.
#include "fuzz/ArchiveFuzzFile.h"
#include "graphics/Image.h"
#include "graphics/ImageArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteFuzzFile(data, size, "image.pcd");
  if (path.empty()) return 0;
  CImageArchive archive;
  if (!archive.Open(path.c_str())) return 0;
  for (const ImageEntry& e : archive.Entries()) {
    CMemImage image;
    if (image.LoadFromArchive(archive, e.group.substr(0, e.group.size() >= 4 ? e.group.size() - 4 : 0).c_str(),
                              e.item.c_str()) >= 0) {
      const uint64_t area = uint64_t(image.GetRectWidth()) * uint64_t(image.GetRectHeight());
      if (area * 4 != image.GetBuffer().size) __builtin_trap();
    }
  }
  return 0;
}
