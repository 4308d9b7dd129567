// corvanel-asm [--stored | --zlib | --bzip2] SOURCE OUTPUT
// Assembles a script source (UTF-8 text) into a script file (byte code in a compression
// container, zlib unless told otherwise).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assembler/Assembler.h"

int main(int argc, char** argv) {
  container::Format format = container::Format::Zlib;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) == 0 && container::ParseFormat(arg.substr(2), format)) {
      continue;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "corvanel-asm: unknown option %s\n", arg.c_str());
      return 2;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) {
    std::fprintf(stderr, "usage: corvanel-asm [--stored | --zlib | --bzip2] SOURCE OUTPUT\n");
    return 2;
  }
  std::vector<std::string> errors;
  if (!assembler::AssembleFile(files[0], files[1], format, errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s: %s\n", files[0].c_str(), e.c_str());
    return 1;
  }
  return 0;
}
