/*
 * Splits a manifest into numbered lines of words and turns single words into integers or colours.
 * ReadManifest comes first; the parsers then pick words from its lines by index, counting from 0.
 * Failures tied to a line go through LineError, which puts the line number in front and returns
 * false, so callers can return its result directly.
 */
#include "tools/archives/Manifest.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace archives {

bool LineError(const ManifestLine& line, const std::string& text, std::string* error) {
  if (error) *error = "line " + std::to_string(line.number) + ": " + text;
  return false;
}

bool ReadManifest(const std::string& path, std::vector<ManifestLine>& lines, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  lines.clear();
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ManifestLine line;
    line.number = ++number;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : text) {
      if (quoted) {
        if (c == '"') {
          quoted = false;
        } else {
          word += c;
        }
      } else if (c == '"') {
        // Setting inWord here lets "" yield an empty word. Quotes in mid-word join up: a"b c"d is
        // the one word ab cd.
        quoted = inWord = true;
      } else if (c == '#') {
        break;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        if (inWord) line.words.push_back(word);
        word.clear();
        inWord = false;
      } else {
        word += c;
        inWord = true;
      }
    }
    if (quoted) return LineError(line, "unclosed quote", error);
    if (inWord) line.words.push_back(word);
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return true;
}

bool ParseInt(const ManifestLine& line, size_t index, int32_t& out, std::string* error) {
  if (index >= line.words.size()) return LineError(line, "missing number", error);
  const std::string& w = line.words[index];
  char* end = nullptr;
  errno = 0;
  // Base 0 reads 0x10 as 16 and 010 as 8. errno is cleared first because strtol sets it on
  // overflow but does not reset it.
  const long v = std::strtol(w.c_str(), &end, 0);
  if (w.empty() || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
    return LineError(line, "'" + w + "' is not a number", error);
  }
  out = static_cast<int32_t>(v);
  return true;
}

bool ParseColour(const ManifestLine& line, size_t index, uint32_t& out, std::string* error) {
  if (index >= line.words.size()) return LineError(line, "missing colour", error);
  const std::string& w = line.words[index];
  char* end = nullptr;
  // Six digits leave the alpha at zero: FF0000 becomes 0x00FF0000.
  const unsigned long v = std::strtoul(w.c_str(), &end, 16);
  if (w.empty() || *end != '\0' || v > 0xFFFFFFFFul) return LineError(line, "'" + w + "' is not an AARRGGBB colour", error);
  out = static_cast<uint32_t>(v);
  return true;
}

}  // namespace archives
