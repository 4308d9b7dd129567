#pragma once
#include <cstddef>
#include <string>

// Reads text values from an INI file in the folder that was current when the file was set,
// with the rules of the private-profile reading: section and key names compared without
// regard to case, blanks around keys and values dropped, a value wholly in matching quotes
// loses them, the first of repeated keys wins, the default for a missing file, section
// or key.
class CIniFile {
 public:
  void SetFile(const std::string& name);
  // Writes the value (or the default) into out, cut to outSize - 1 bytes and zero-terminated.
  // With no file set, out is left unchanged.
  void GetString(const char* section, const char* key, char* out, size_t outSize, const char* defaultValue) const;

  // The value of key in [section] of INI text; false when the section or key is missing.
  static bool FindValue(const std::string& text, const std::string& section, const std::string& key,
                        std::string& value);

 private:
  std::string fileName_;
  std::string directory_;
};
