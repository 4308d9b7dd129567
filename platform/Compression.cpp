#include "platform/Compression.h"

#include <bzlib.h>
#include <zlib.h>

#include <cstring>

namespace compression {
namespace {

uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The most a deflate stream can expand: 258 bytes from two bits.
constexpr uint64_t kZlibMaxRatio = 1032;
// The most one bzip2 block can give (900k run-length codes of 255 bytes each, about
// 45.9 MB), and the fewest payload bytes a block can take, rounded down generously.
constexpr uint64_t kBzip2MaxBlockOutput = 45899236;
constexpr uint64_t kBzip2MinBlockBytes = 16;

// The block for the decoded bytes, refused before the library sees it when the header
// claims more than the ceiling or than `mostPossible`, or the heap is exhausted.
void AllocateOutput(CBuffer<uint8_t>& block, uint32_t unpackedSize, uint64_t mostPossible, const char* memoryError,
                    const char* sizeError) {
  if (unpackedSize > kMaxUnpackedSize) throw compression_error(memoryError);
  if (unpackedSize > mostPossible) throw compression_error(sizeError);
  if (!block.Allocate(unpackedSize)) throw compression_error(memoryError);
}

void RequireHeader(const CBuffer<uint8_t>& in) {
  if (in.size < kHeaderSize || !in.data) throw compression_error("no compression header");
}
const uint8_t* Payload(const CBuffer<uint8_t>& in) { return in.data + kHeaderSize; }
uint32_t PayloadSize(const CBuffer<uint8_t>& in) { return in.size - kHeaderSize; }

using Decoder = void (*)(CBuffer<uint8_t>&, CBuffer<uint8_t>&, uint32_t);
constexpr Decoder kDecoders[] = {uncompress_stored, uncompress_zlib, uncompress_bzip2, uncompress_stored};

}  // namespace

void uncompress(CBuffer<uint8_t>& in, CBuffer<uint8_t>& out) {
  RequireHeader(in);
  CompressionHeader header;
  std::memcpy(&header, in.data, sizeof header);
  header.format_id = ReadLe32(in.data);
  header.unpacked_size = ReadLe32(in.data + 4);
  const int32_t format = static_cast<int32_t>(header.format_id);
  if (format < 0 || format > 3) throw std::invalid_argument("invalid format_id passed to uncompress()");
  kDecoders[format](in, out, header.unpacked_size);
}

void uncompress_stored(CBuffer<uint8_t>& in, CBuffer<uint8_t>& out, uint32_t unpacked_size) {
  RequireHeader(in);
  if (uint64_t{in.size} != uint64_t{unpacked_size} + kHeaderSize) throw compression_error("compression error (xn:size)");
  CBuffer<uint8_t> block;
  if (!block.Allocate(PayloadSize(in))) throw compression_error("compression error (xn:memory)");
  if (block.size) std::memcpy(block.data, Payload(in), block.size);
  out.Swap(block);
}

void uncompress_zlib(CBuffer<uint8_t>& in, CBuffer<uint8_t>& out, uint32_t unpacked_size) {
  RequireHeader(in);
  CBuffer<uint8_t> block;
  AllocateOutput(block, unpacked_size, uint64_t{PayloadSize(in)} * kZlibMaxRatio, "compression error (xg:memory)",
                 "compression error (xg:size)");
  // zlib refuses a null destination even for an empty result.
  uint8_t empty = 0;
  uLongf length = unpacked_size;
  const int result = ::uncompress(block.data ? block.data : &empty, &length, Payload(in), PayloadSize(in));
  detail::CheckZlibResult(result, length, unpacked_size);
  out.Swap(block);
}

void uncompress_bzip2(CBuffer<uint8_t>& in, CBuffer<uint8_t>& out, uint32_t unpacked_size) {
  RequireHeader(in);
  CBuffer<uint8_t> block;
  const uint64_t blocks = PayloadSize(in) / kBzip2MinBlockBytes + 1;
  AllocateOutput(block, unpacked_size, blocks * kBzip2MaxBlockOutput, "compression error (xb:memory)",
                 "compression error (xb:size)");
  char empty = 0;
  unsigned int length = unpacked_size;
  const int result = BZ2_bzBuffToBuffDecompress(block.data ? reinterpret_cast<char*>(block.data) : &empty, &length,
                                                reinterpret_cast<char*>(const_cast<uint8_t*>(Payload(in))),
                                                PayloadSize(in), 0, 0);
  detail::CheckBzip2Result(result, length, unpacked_size);
  out.Swap(block);
}

namespace detail {

void CheckZlibResult(int result, uint64_t length, uint32_t unpacked_size) {
  switch (result) {
    case Z_OK:
      if (length != unpacked_size) throw compression_error("compression error (xg:size)");
      break;
    case Z_MEM_ERROR: throw compression_error("compression error (xg:memory)");
    case Z_BUF_ERROR: throw compression_error("compression error (xg:buffer)");
    case Z_DATA_ERROR: throw compression_error("compression error (xg:data)");
    default: throw compression_error("compression error (xg:default)");
  }
}

void CheckBzip2Result(int result, uint64_t length, uint32_t unpacked_size) {
  switch (result) {
    case BZ_OK:
      if (length != unpacked_size) throw compression_error("compression error (xb:size)");
      break;
    case BZ_PARAM_ERROR: throw std::invalid_argument("invalid compression parameter specified");
    case BZ_MEM_ERROR: throw compression_error("compression error (xb:memory)");
    case BZ_OUTBUFF_FULL: throw compression_error("compression error (xb:buffer)");
    case BZ_DATA_ERROR: throw compression_error("compression error (xb:data)");
    case BZ_DATA_ERROR_MAGIC: throw compression_error("compression error (xb:id)");
    case BZ_UNEXPECTED_EOF: throw compression_error("compression error (xb:eof)");
    case BZ_CONFIG_ERROR: throw std::invalid_argument("compression library configuration error");
    default: throw compression_error("compression error (xb:default)");
  }
}

}  // namespace detail

}  // namespace compression
