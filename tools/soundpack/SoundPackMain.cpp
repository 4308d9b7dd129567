// corvanel-soundpack: packs sound files into a "SOUNDDATE " archive.
//   corvanel-soundpack OUT.vbd [NAME=]FILE...
// An entry is named NAME, or by default after its file without folder and extension.
#include <cstdio>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/Text.h"
#include "tools/soundpack/SoundPack.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.vbd [NAME=]FILE...\n", argv[0]);
    return 2;
  }
  std::vector<soundpack::Entry> entries;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    std::string name;
    std::string file = arg;
    const size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      name = arg.substr(0, eq);
      file = arg.substr(eq + 1);
    } else {
      const size_t slash = file.find_last_of('/');
      name = slash == std::string::npos ? file : file.substr(slash + 1);
      const size_t dot = name.find_last_of('.');
      if (dot != std::string::npos && dot > 0) name.resize(dot);
    }
    soundpack::Entry entry;
    entry.name = host::Utf8ToSjis(name);
    if (!host::ReadWholeFile(file, entry.data)) {
      std::fprintf(stderr, "cannot read %s\n", file.c_str());
      return 1;
    }
    entries.push_back(std::move(entry));
  }
  std::string error;
  if (!soundpack::WriteArchive(argv[1], entries, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
