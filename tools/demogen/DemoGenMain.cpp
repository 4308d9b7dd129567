// corvanel-demogen DRAWING OUT_MANIFEST [OUT_ANIME_MANIFEST]: paints the parts (and the
// animations) a drawing manifest lists into PNG files and writes the picture manifest (and
// the animation manifest) that corvanel-pack-archive packs.
// corvanel-demogen --pictures DRAWING FOLDER: paints each part into FOLDER/<item>.png.
#include <cstdio>
#include <string>

#include "tools/demogen/Drawing.h"

int main(int argc, char** argv) {
  const bool pictures = argc == 4 && std::string(argv[1]) == "--pictures";
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s DRAWING OUT_MANIFEST [OUT_ANIME_MANIFEST] | --pictures DRAWING FOLDER\n", argv[0]);
    return 2;
  }
  const char* drawingPath = argv[pictures ? 2 : 1];
  const char* out = argv[pictures ? 3 : 2];
  demogen::Drawing drawing;
  std::string error;
  const bool written = demogen::ReadDrawing(drawingPath, drawing, &error) &&
                       (pictures ? demogen::WritePictures(drawing, out, &error)
                                 : demogen::WriteArchiveSources(drawing, out, &error, argc == 4 ? argv[3] : ""));
  if (!written) {
    std::fprintf(stderr, "%s: %s\n", drawingPath, error.c_str());
    return 1;
  }
  return 0;
}
