#pragma once
#include <string>
#include <vector>

namespace soundpack {

// One entry of a sound archive: its stored name (Shift-JIS bytes) and one complete
// encoded file (RIFF/WAVE PCM or Ogg Vorbis), stored as it is.
struct Entry {
  std::string name;
  std::string data;
};

// The bytes of a "SOUNDDATE " archive holding the entries in the order given. Lookups
// go by name prefix, so an entry must not come after one whose name it begins: a refused
// order gives false and an error text.
bool BuildArchive(const std::vector<Entry>& entries, std::string* archive, std::string* error);
bool WriteArchive(const std::string& path, const std::vector<Entry>& entries, std::string* error);

}  // namespace soundpack
