// Damaged mask archives: a failed load never leaves a mask behind, and whatever the
// archive gives, the wipes of every effect on a 16 x 9 screen read inside their buffers.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "fuzz/ArchiveFuzzFile.h"
#include "graphics/Image.h"
#include "graphics/MaskArchive.h"
#include "screens/Screen.h"

namespace {

// The display object reads its masks from Image/mask_c.dat in the current folder.
bool EnterGameFolder() {
  const std::string folder = "/tmp/corvanel-fuzz-" + std::to_string(getpid()) + "-masks";
  mkdir(folder.c_str(), 0700);
  mkdir((folder + "/Image").c_str(), 0700);
  return chdir(folder.c_str()) == 0;
}

void WriteMaskFile(const uint8_t* data, size_t size) {
  FILE* f = std::fopen("Image/mask_c.dat", "wb");
  if (!f) return;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteFuzzFile(data, size, "mask.dat");
  if (path.empty()) return 0;
  CMaskArchive masks;
  for (const char* name : {"wipe", "x"}) {
    if (!masks.Load(path.c_str(), name) && masks.GetData().size != 0) __builtin_trap();
  }

  static const bool inFolder = EnterGameFolder();
  if (!inFolder) return 0;
  WriteMaskFile(data, size);
  CDibImage virtualScreen;
  virtualScreen.Create(nullptr, 16, 9);
  // A fresh display object: it keeps its mask archive open by name.
  CScreen screen;
  screen.InitScreen(nullptr, &virtualScreen, 0);
  screen.RebuildBaseScreen(nullptr, 0);
  const uint32_t start = size ? data[size - 1] : 0;
  for (uint8_t effect = 0; effect <= 6; ++effect) {
    if (!screen.LoadTransitionMask(effect % 2 ? "x" : "wipe") && screen.MaskArchive.GetData().size != 0) {
      __builtin_trap();
    }
    screen.ClearPicture(SLOT_BACKGROUND, effect % 3);
    screen.BeginMaskTransition(effect, start - 8, 4, 1);
    for (int frame = 0; frame < 20 && !screen.MaskTransitionStep(nullptr, 0); ++frame) {
    }
  }
  host::GetHeadlessBackend().boxes.clear();
  return 0;
}
