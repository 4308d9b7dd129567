#pragma once
#include <string>

namespace host {

// The full path of the running program.
std::string ProgramPath();
// The path cut at its last '/' or '\\'; empty when there is none.
std::string FolderOf(const std::string& path);
bool SetCurrentDirectory(const std::string& folder);

}  // namespace host
