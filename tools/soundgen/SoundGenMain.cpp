// corvanel-soundgen: writes the sample game's music, effects, system sounds and voices.
//   corvanel-soundgen GAME_FOLDER
#include <cstdio>
#include <string>

#include "tools/soundgen/SoundGen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s GAME_FOLDER\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!soundgen::WriteSampleSounds(argv[1], &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
