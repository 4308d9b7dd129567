#pragma once
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/Buffer.h"

// The container of every archive entry and of the script: a 32-byte header (little-endian)
// and a payload stored as is, or compressed with zlib or bzip2.
struct CompressionHeader {
  uint32_t format_id;      // 0 stored, 1 zlib, 2 bzip2, 3 stored; read as a signed number
  uint32_t unpacked_size;  // bytes after decoding
  uint8_t reserved[24];    // not read
};
static_assert(sizeof(CompressionHeader) == 32, "the header is 32 bytes");

namespace compression {

constexpr uint32_t kHeaderSize = sizeof(CompressionHeader);
// A claim above this is refused before decoding: no buffer can hold it. Below it the
// output grows only as far as the stream really goes.
constexpr uint32_t kMaxUnpackedSize = static_cast<uint32_t>(kMaxBufferBytes);

// A damaged container. A bad format id and a misused library are std::invalid_argument.
class compression_error : public std::exception {
 public:
  explicit compression_error(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Decodes the container in `in` into `out`; they may be the same buffer. On success out
// holds exactly the unpacked bytes (size = capacity) and its old block is freed; on any
// failure out is left as it was.
void uncompress(CBuffer<uint8_t>& in, CBuffer<uint8_t>& out);

// The decoders of the formats, given the whole container (header included).
void uncompress_stored(CBuffer<uint8_t>& in, CBuffer<uint8_t>& out, uint32_t unpacked_size);
void uncompress_zlib(CBuffer<uint8_t>& in, CBuffer<uint8_t>& out, uint32_t unpacked_size);
void uncompress_bzip2(CBuffer<uint8_t>& in, CBuffer<uint8_t>& out, uint32_t unpacked_size);

namespace detail {
// The library's answer turned into the container's errors (nothing when it succeeded
// with the expected length).
void CheckZlibResult(int result, uint64_t length, uint32_t unpacked_size);
void CheckBzip2Result(int result, uint64_t length, uint32_t unpacked_size);
}  // namespace detail

}  // namespace compression
