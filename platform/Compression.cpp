#include "platform/Compression.h"

#include <bzlib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace compression {
namespace {

uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void RequireHeader(const CBuffer<uint8_t>& in) {
  if (in.size < kHeaderSize || !in.data) throw compression_error("no compression header");
}
const uint8_t* Payload(const CBuffer<uint8_t>& in) { return in.data + kHeaderSize; }
uint32_t PayloadSize(const CBuffer<uint8_t>& in) { return in.size - kHeaderSize; }

// The decoders grow their output as the stream fills it, up to the claimed size, instead
// of taking the whole claim at once: a header that claims far more than its payload holds
// costs no memory, and the library still gives its own verdict on the stream.
constexpr uint64_t kFirstOutputBlock = 64u << 10;

// Grows the block towards `limit` bytes (at least one more byte fits afterwards); false
// when the heap is exhausted.
bool GrowOutput(CBuffer<uint8_t>& block, uint32_t limit, uint32_t payloadSize) {
  const uint64_t first = std::max<uint64_t>(kFirstOutputBlock, payloadSize);
  const uint64_t wanted = block.capacity ? uint64_t{block.capacity} * 2 : first;
  const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(wanted, limit));
  void* grown = std::realloc(block.data, n);
  if (!grown) return false;
  block.data = static_cast<uint8_t*>(grown);
  block.capacity = n;
  return true;
}

// zlib's one-shot uncompress into a growing block, with the same answers: a stream that
// stops with room left in the claimed size is damaged, one that wants more is too big.
int Inflate(CBuffer<uint8_t>& block, uint32_t unpacked, const uint8_t* payload, uint32_t payloadSize,
            uint64_t& length) {
  if (unpacked == 0) {
    uint8_t none = 0;
    uLongf zero = 0;
    const int result = ::uncompress(&none, &zero, payload, payloadSize);
    length = zero;
    return result;
  }
  z_stream stream{};
  stream.next_in = const_cast<Bytef*>(payload);
  stream.avail_in = payloadSize;
  int result = inflateInit(&stream);
  if (result != Z_OK) return result;
  do {
    if (stream.avail_out == 0 && block.capacity < unpacked) {
      if (!GrowOutput(block, unpacked, payloadSize)) {
        result = Z_MEM_ERROR;
        break;
      }
      stream.next_out = block.data + stream.total_out;
      stream.avail_out = block.capacity - static_cast<uint32_t>(stream.total_out);
    }
    result = inflate(&stream, Z_NO_FLUSH);
  } while (result == Z_OK);
  length = stream.total_out;
  inflateEnd(&stream);
  if (result == Z_STREAM_END) return Z_OK;
  if (result == Z_NEED_DICT) return Z_DATA_ERROR;
  if (result == Z_BUF_ERROR && length < unpacked) return Z_DATA_ERROR;
  return result;
}

// bzip2's one-shot BZ2_bzBuffToBuffDecompress into a growing block, with the same
// answers: input used up with room left is a cut stream, a full output one too big.
int Bunzip2(CBuffer<uint8_t>& block, uint32_t unpacked, const uint8_t* payload, uint32_t payloadSize,
            uint64_t& length) {
  bz_stream stream{};
  int result = BZ2_bzDecompressInit(&stream, 0, 0);
  if (result != BZ_OK) return result;
  stream.next_in = reinterpret_cast<char*>(const_cast<uint8_t*>(payload));
  stream.avail_in = payloadSize;
  char none = 0;
  stream.next_out = &none;
  uint32_t produced = 0;
  for (;;) {
    if (stream.avail_out == 0 && block.capacity < unpacked) {
      if (!GrowOutput(block, unpacked, payloadSize)) {
        result = BZ_MEM_ERROR;
        break;
      }
      stream.next_out = reinterpret_cast<char*>(block.data) + produced;
      stream.avail_out = block.capacity - produced;
    }
    const uint32_t room = stream.avail_out;
    result = BZ2_bzDecompress(&stream);
    produced += room - stream.avail_out;
    // Anything but BZ_OK ends the stream; BZ_OK means the input or the output ran out.
    if (result != BZ_OK) break;
    if (stream.avail_out > 0) {
      result = BZ_UNEXPECTED_EOF;
      break;
    }
    if (block.capacity == unpacked) {
      result = BZ_OUTBUFF_FULL;
      break;
    }
  }
  length = produced;
  BZ2_bzDecompressEnd(&stream);
  return result == BZ_STREAM_END ? BZ_OK : result;
}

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
  if (unpacked_size > kMaxUnpackedSize) throw compression_error("compression error (xg:memory)");
  CBuffer<uint8_t> block;
  uint64_t length = 0;
  const int result = Inflate(block, unpacked_size, Payload(in), PayloadSize(in), length);
  detail::CheckZlibResult(result, length, unpacked_size);
  block.size = unpacked_size;
  out.Swap(block);
}

void uncompress_bzip2(CBuffer<uint8_t>& in, CBuffer<uint8_t>& out, uint32_t unpacked_size) {
  RequireHeader(in);
  if (unpacked_size > kMaxUnpackedSize) throw compression_error("compression error (xb:memory)");
  CBuffer<uint8_t> block;
  uint64_t length = 0;
  const int result = Bunzip2(block, unpacked_size, Payload(in), PayloadSize(in), length);
  detail::CheckBzip2Result(result, length, unpacked_size);
  block.size = unpacked_size;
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
