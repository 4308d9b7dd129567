// corvanel-pack-archive images|anime|masks <manifest> <output>: builds a picture,
// animation or mask archive from its readable manifest.
#include <cstdio>
#include <string>

#include "tools/archives/ArchiveManifests.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s images|anime|masks <manifest> <output>\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!archives::PackArchive(argv[1], argv[2], argv[3], &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
