#pragma once
// The fuzz input as a file the archive readers can open (they read through files).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/Backend.h"

inline std::string WriteFuzzFile(const uint8_t* data, size_t size, const char* name) {
  static const std::string path = "/tmp/corvanel-fuzz-" + std::to_string(getpid()) + "-" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return {};
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  // Boxes of damaged entries are recorded by the headless backend; keep the record small.
  host::GetHeadlessBackend().boxes.clear();
  return path;
}
