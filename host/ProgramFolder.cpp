/*
 * Asks Linux's /proc for the running program's path, cuts paths back to their folder and changes
 * the current directory.
 */
#include "host/ProgramFolder.h"

#include <unistd.h>

#include <vector>

namespace host {

std::string ProgramPath() {
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  // readlink writes no terminator, so the count sets the length.
  if (n <= 0) return {};
  return std::string(buffer.data(), static_cast<size_t>(n));
}

std::string FolderOf(const std::string& path) {
  size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return {};
  if (cut == 0) return "/";
  return path.substr(0, cut);
}

bool SetCurrentDirectory(const std::string& folder) {
  return !folder.empty() && chdir(folder.c_str()) == 0;
}

}  // namespace host
