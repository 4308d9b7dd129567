#pragma once
// Files built by hand from a format's layout table, written in the tests as hex listings.
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The bytes of a hex listing: pairs of hex digits with any spacing; "XX*N" is the byte XX
// N times (N decimal); '|' starts a comment that runs to the end of the line. A malformed
// listing gives no bytes at all, so a test built on it fails.
inline std::vector<uint8_t> FromHex(std::string_view listing) {
  std::vector<uint8_t> bytes;
  size_t i = 0;
  const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  while (i < listing.size()) {
    const char c = listing[i];
    if (c == '|') {
      while (i < listing.size() && listing[i] != '\n') ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (i + 1 < listing.size() && hex(c) && hex(listing[i + 1])) {
      const auto byte = static_cast<uint8_t>(std::stoul(std::string(listing.substr(i, 2)), nullptr, 16));
      i += 2;
      size_t count = 1;
      if (i < listing.size() && listing[i] == '*') {
        size_t end = ++i;
        while (end < listing.size() && std::isdigit(static_cast<unsigned char>(listing[end]))) ++end;
        if (end == i) return {};
        count = std::stoul(std::string(listing.substr(i, end - i)));
        i = end;
      }
      bytes.insert(bytes.end(), count, byte);
    } else {
      return {};
    }
  }
  return bytes;
}

// Bytes read back as little-endian 32-bit words (pixels, for one); a last partial word is dropped.
inline std::vector<uint32_t> Words(const uint8_t* data, size_t bytes) {
  std::vector<uint32_t> words(bytes / 4);
  for (size_t i = 0; i < words.size(); ++i) {
    words[i] = uint32_t{data[4 * i]} | uint32_t{data[4 * i + 1]} << 8 | uint32_t{data[4 * i + 2]} << 16 |
               uint32_t{data[4 * i + 3]} << 24;
  }
  return words;
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace testing_support
