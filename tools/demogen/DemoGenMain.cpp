// corvanel-demogen DRAWING OUT_MANIFEST [OUT_ANIME_MANIFEST]: paints the parts (and the
// animations) a drawing manifest lists into PNG files and writes the picture manifest (and
// the animation manifest) that corvanel-pack-archive packs.
#include <cstdio>
#include <string>

#include "tools/demogen/Drawing.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s DRAWING OUT_MANIFEST [OUT_ANIME_MANIFEST]\n", argv[0]);
    return 2;
  }
  demogen::Drawing drawing;
  std::string error;
  if (!demogen::ReadDrawing(argv[1], drawing, &error) ||
      !demogen::WriteArchiveSources(drawing, argv[2], &error, argc == 4 ? argv[3] : "")) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
