/*
 * Looks up single values in INI text by scanning it line by line on each request; nothing parsed
 * is kept between calls. SetFile fixes the name and folder and has to come first. GetString then
 * reads the whole file, hands its text to FindValue and copies the result, or the default, into
 * the caller's buffer.
 */
#include "platform/IniReader.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "host/Files.h"

namespace {

// The carriage return is included because getline leaves it at the end of CRLF lines.
const char kBlanks[] = " \t\r\f\v";

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// Strips one pair only, and only when both ends are the same quote; a lone quote character is too
// short to be a pair and stays.
std::string Unquote(const std::string& value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

void CIniFile::SetFile(const std::string& name) {
  fileName_ = name;
  char cwd[4096];
  // Taken now, so a later change of the current folder does not redirect GetString.
  directory_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
}

bool CIniFile::FindValue(const std::string& text, const std::string& section, const std::string& key,
                         std::string& value) {
  std::istringstream lines(text);
  std::string line;
  bool first = true;
  bool inSection = false;
  while (std::getline(lines, line)) {
    // A UTF-8 byte order mark would otherwise hide a section header on the first line.
    if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    first = false;
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == ';') continue;
    if (trimmed[0] == '[') {
      // Only the first section of a name is searched.
      if (inSection) return false;
      const size_t close = trimmed.find(']');
      // "[Text]" has its bracket at 5, so 4 characters from 1 give "Text"; without a closing
      // bracket the rest of the line is the name.
      const std::string name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      inSection = SameName(name, section);
      continue;
    }
    if (!inSection) continue;
    const size_t equals = trimmed.find('=');
    if (equals == std::string::npos) continue;
    if (SameName(Trim(trimmed.substr(0, equals)), key)) {
      // Only the first '=' splits the line, so a = "x=1" yields x=1.
      value = Unquote(Trim(trimmed.substr(equals + 1)));
      return true;
    }
  }
  return false;
}

void CIniFile::GetString(const char* section, const char* key, char* out, size_t outSize,
                         const char* defaultValue) const {
  if (fileName_.empty() || out == nullptr || outSize == 0) return;
  std::string text;
  std::string value;
  // The name may differ in case from the file copied here.
  if (!host::ReadWholeSystemFile(host::ResolvePathIn(directory_, fileName_), text) ||
      !FindValue(text, section, key, value)) {
    value = defaultValue ? defaultValue : "";
  }
  const size_t length = std::min(value.size(), outSize - 1);
  std::memcpy(out, value.data(), length);
  out[length] = 0;
}
