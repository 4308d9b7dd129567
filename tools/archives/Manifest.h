#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace archives {

// One line of a manifest split into words; "double quotes" keep spaces inside a word.
struct ManifestLine {
  int number = 0;
  std::vector<std::string> words;
};

// The non-empty lines of a UTF-8 manifest ('#' starts a comment); false with a reason
// when the file cannot be read or a quote is left open.
bool ReadManifest(const std::string& path, std::vector<ManifestLine>& lines, std::string* error);

// Numbers of a line; false (with "line N: ...") when the word is not one.
bool ParseInt(const ManifestLine& line, size_t index, int32_t& out, std::string* error);
bool ParseColour(const ManifestLine& line, size_t index, uint32_t& out, std::string* error);
bool LineError(const ManifestLine& line, const std::string& text, std::string* error);

}  // namespace archives
