#pragma once
// The fuzz input as a file the archive readers can open (they read through files). The
// file lives in a private folder that is removed when the run ends.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/Backend.h"
#include "tests/support/TempFolder.h"

inline std::string WriteFuzzFile(const uint8_t* data, size_t size, const char* name) {
  static const testing_support::TempFolder folder;
  const std::string path = folder.File(name);
  // A file that could not be written whole (a full disk) is no input: an empty path says so.
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return {};
  const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !written) return {};
  // Boxes of damaged entries are recorded by the headless backend; keep the record small.
  host::GetHeadlessBackend().boxes.clear();
  return path;
}
