#pragma once
#include <fstream>
#include <iterator>
#include <string>

// Plain file access through the standard library, independent of the code under test.
namespace file_fixtures {

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace file_fixtures
