#pragma once
// Small file helpers for the tests of the settings, system data, INI and log files.
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace settings_test {

// Runs a test inside a fresh folder, as the game runs inside its own folder.
struct InFreshFolder {
  testing_support::TempFolder folder;
  std::string previous;
  InFreshFolder() {
    char cwd[4096];
    previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
    if (chdir(folder.Path().c_str()) != 0) previous.clear();
  }
  ~InFreshFolder() {
    if (!previous.empty() && chdir(previous.c_str()) != 0) previous.clear();
  }
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace settings_test
