#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes compression containers: the 32-byte header (format id, unpacked size, 24 zero
// bytes, little-endian) and the payload, stored or compressed with zlib or bzip2.
namespace container {

enum class Format : int32_t { Stored = 0, Zlib = 1, Bzip2 = 2, StoredAlt = 3 };

// "stored", "zlib", "bzip2" or a format number 0..3; false for anything else.
bool ParseFormat(std::string_view name, Format& format);

// The header alone, for any id and size (tests build damaged containers with it).
std::vector<uint8_t> Header(int32_t formatId, uint32_t unpackedSize);

// The whole container of bytes; false when the input is 4 GiB or more or the library fails.
bool Pack(const void* bytes, size_t n, Format format, std::vector<uint8_t>& container);
// The same; an empty result (a container never is) means failure.
std::vector<uint8_t> Pack(std::string_view bytes, Format format);

// Packs and writes the file whole (replacing an old one only when complete).
bool PackFile(const std::string& inputPath, const std::string& outputPath, Format format);

}  // namespace container
