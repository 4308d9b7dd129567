// corvanel-pack-container INPUT OUTPUT FORMAT: packs a file as a compression container.
#include <cstdio>

#include "tools/container/ContainerWriter.h"

int main(int argc, char** argv) {
  container::Format format;
  if (argc != 4 || !container::ParseFormat(argv[3], format)) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT stored|zlib|bzip2|0|1|2|3\n", argv[0]);
    return 2;
  }
  if (!container::PackFile(argv[1], argv[2], format)) {
    std::fprintf(stderr, "%s: cannot pack %s into %s\n", argv[0], argv[1], argv[2]);
    return 1;
  }
  return 0;
}
