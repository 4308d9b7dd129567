/*
 * Builds a container in one buffer: the header goes in first, and the payload is then appended or
 * compressed straight in behind its 32 bytes. The two compressors work alike: they take a vector
 * that already holds the header, grow it to the worst case and cut it to the real length on
 * success. The result is swapped into the caller's vector at the very end, so a failed pack leaves
 * that vector as it was.
 */
#include "tools/container/ContainerWriter.h"

#include <bzlib.h>
#include <zlib.h>

#include <cstring>
#include <limits>

#include "host/Files.h"

namespace container {
namespace {

// Lowest byte first: 0x12345678 is stored as 78 56 34 12. The four bytes from `at` on must already
// exist.
void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool CompressZlib(const uint8_t* bytes, uLong n, std::vector<uint8_t>& container) {
  uLongf length = compressBound(n);
  container.resize(32 + length);
  // length goes in as the room available and comes back as the number of bytes written.
  if (compress2(container.data() + 32, &length, bytes, n, Z_BEST_COMPRESSION) != Z_OK) return false;
  container.resize(32 + length);
  return true;
}

bool CompressBzip2(const uint8_t* bytes, unsigned int n, std::vector<uint8_t>& container) {
  // The library's bound: 1 % more plus 600 bytes.
  const uint64_t bound = uint64_t{n} + n / 100 + 601;
  // The sum is made in 64 bits because in 32 it could wrap to a small buffer size for inputs near
  // 4 GiB.
  if (bound > std::numeric_limits<unsigned int>::max()) return false;
  unsigned int length = static_cast<unsigned int>(bound);
  container.resize(32 + length);
  if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(container.data() + 32), &length,
                               const_cast<char*>(reinterpret_cast<const char*>(bytes)), n, 9, 0, 0) != BZ_OK) {
    return false;
  }
  container.resize(32 + length);
  return true;
}

}  // namespace

bool ParseFormat(std::string_view name, Format& format) {
  if (name == "stored" || name == "0") format = Format::Stored;
  else if (name == "zlib" || name == "1") format = Format::Zlib;
  else if (name == "bzip2" || name == "2") format = Format::Bzip2;
  else if (name == "3") format = Format::StoredAlt;
  else return false;
  return true;
}

std::vector<uint8_t> Header(int32_t formatId, uint32_t unpackedSize) {
  std::vector<uint8_t> header(32, 0);
  PutLe32(header, 0, static_cast<uint32_t>(formatId));
  PutLe32(header, 4, unpackedSize);
  return header;
}

bool Pack(const void* bytes, size_t n, Format format, std::vector<uint8_t>& container) {
  if (n > std::numeric_limits<uint32_t>::max() - 32) return false;
  const uint8_t* src = static_cast<const uint8_t*>(bytes);
  static const uint8_t kNothing = 0;
  // An empty input may come with a null pointer; the substitute keeps the pointer valid for the
  // calls below. It has one byte behind it, so null is acceptable only with n = 0.
  if (!src) src = &kNothing;
  std::vector<uint8_t> packed = Header(static_cast<int32_t>(format), static_cast<uint32_t>(n));
  bool ok = true;
  switch (format) {
    case Format::Stored:
    case Format::StoredAlt:
      packed.insert(packed.end(), src, src + n);
      break;
    case Format::Zlib: ok = CompressZlib(src, static_cast<uLong>(n), packed); break;
    case Format::Bzip2: ok = CompressBzip2(src, static_cast<unsigned int>(n), packed); break;
    default: ok = false;
  }
  if (ok) container.swap(packed);
  return ok;
}

std::vector<uint8_t> Pack(std::string_view bytes, Format format) {
  std::vector<uint8_t> container;
  if (!Pack(bytes.data(), bytes.size(), format, container)) container.clear();
  return container;
}

bool PackFile(const std::string& inputPath, const std::string& outputPath, Format format) {
  std::string input;
  std::vector<uint8_t> container;
  return host::ReadWholeFile(inputPath, input) && Pack(input.data(), input.size(), format, container) &&
         host::WriteFileAtomically(outputPath, container.data(), container.size());
}

}  // namespace container
