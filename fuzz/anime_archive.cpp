// Damaged animation archives: every animation either loads whole or not at all, and its
// cel states can be asked for every step.
#include "fuzz/ArchiveFuzzFile.h"
#include "graphics/AnimeArchive.h"
#include "graphics/AnimeImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteFuzzFile(data, size, "anime.pcd");
  if (path.empty()) return 0;
  CAnimeArchive archive;
  if (!archive.Open(path.c_str())) return 0;
  for (const char* name : {"LOGO", "A", ""}) {
    CAnimeImage anim;
    if (!anim.Load(&archive, name)) continue;
    for (uint32_t step = 0; step <= anim.GetStepCount() && step < 64; ++step) {
      for (uint32_t cel = 0; cel <= anim.GetCelCount() && cel < 64; ++cel) {
        RECT d, s;
        uint8_t o;
        anim.GetCelState(step, cel, &d, &s, &o);
      }
      anim.GetStepTime(step);
    }
  }
  return 0;
}
