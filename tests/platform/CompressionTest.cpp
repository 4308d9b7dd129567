/*
 * Checks the unpacking of containers made of a 32-byte header and a payload that is stored, zlib
 * or bzip2 data. Small helpers build good and damaged containers, and Rows lists them with the
 * outcome each must give. Check runs one row and is used with separate buffers and with a single
 * buffer as both input and output. The same rows are then compared with the one-shot calls of zlib
 * and libbzip2, so the expected texts are tied to the libraries' own verdicts. The remaining tests
 * cover a bad checksum, large expansion, library codes that data cannot provoke and the error type
 * itself.
 */
#include "platform/Compression.h"

#include <bzlib.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the format at byte 0 and the unpacked size at byte 4, both low byte first, and leaves the
// other 24 bytes zero. A size of 200000, which is 0x30D40, becomes 40 0D 03 00. The format is cast
// to unsigned before shifting, so -1 gives four FF bytes.
Bytes HeaderOf(int32_t format, uint32_t unpacked) {
  Bytes h(32, 0);
  for (int i = 0; i < 4; ++i) {
    h[i] = static_cast<uint8_t>(static_cast<uint32_t>(format) >> (8 * i));
    h[4 + i] = static_cast<uint8_t>(unpacked >> (8 * i));
  }
  return h;
}

Bytes Zlib(const std::string& text) {
  // compressBound gives the worst case. compress2 then replaces n with the real length, and the
  // buffer is trimmed to it so that no padding follows the stream.
  uLongf n = compressBound(text.size());
  Bytes out(n);
  EXPECT_EQ(compress2(out.data(), &n, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9), Z_OK);
  out.resize(n);
  return out;
}

Bytes Bzip2(const std::string& text) {
  // Room for the worst case of bzip2, about one percent more than the input plus 600 bytes. The
  // division rounds down, and the extra byte makes up for it: 82 bytes of text get 683.
  unsigned int n = static_cast<unsigned int>(text.size() + text.size() / 100 + 601);
  Bytes out(n);
  // The library takes a non-const source pointer but only reads from it, hence the cast.
  EXPECT_EQ(BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &n, const_cast<char*>(text.data()),
                                     static_cast<unsigned int>(text.size()), 9, 0, 0),
            BZ_OK);
  out.resize(n);
  return out;
}

// A zlib stream that needs a preset dictionary.
Bytes ZlibWithDictionary(const std::string& text) {
  z_stream s{};
  EXPECT_EQ(deflateInit(&s, 9), Z_OK);
  const std::string dictionary = "quick brown fox";
  // The dictionary has to be set after deflateInit and before the first deflate call. It marks the
  // stream header, so a reader that does not supply the same dictionary cannot go on.
  EXPECT_EQ(deflateSetDictionary(&s, reinterpret_cast<const Bytef*>(dictionary.data()), dictionary.size()), Z_OK);
  Bytes out(deflateBound(&s, text.size()));
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  s.avail_in = static_cast<uInt>(text.size());
  s.next_out = out.data();
  s.avail_out = static_cast<uInt>(out.size());
  // The output holds deflateBound bytes, so a single call with Z_FINISH is enough to end the
  // stream. total_out must be read before deflateEnd releases the state.
  EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// Text that compresses poorly, so that its streams are long enough to cut.
std::string Noise(size_t n) {
  std::string text(n, ' ');
  uint32_t x = 12345;
  for (char& c : text) {
    // A linear congruential generator with a fixed start, so the text is the same on every run.
    // Unsigned overflow wraps by definition, and the letter is taken from the upper bits because
    // the low bits of such a generator repeat quickly.
    x = x * 1103515245u + 12345u;
    c = static_cast<char>('a' + (x >> 16) % 26);
  }
  return text;
}

// n must not exceed the length; resize would otherwise add zero bytes instead of cutting.
Bytes First(Bytes b, size_t n) {
  b.resize(n);
  return b;
}

Bytes Container(int32_t format, uint32_t unpacked, Bytes payload) {
  Bytes c = HeaderOf(format, unpacked);
  c.insert(c.end(), payload.begin(), payload.end());
  return c;
}

// drop must not exceed the length, because the unsigned subtraction would wrap to a huge size.
Bytes Cut(Bytes b, size_t drop) {
  b.resize(b.size() - drop);
  return b;
}

Bytes Half(Bytes b) {
  b.resize(b.size() / 2);
  return b;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An empty vector leaves the buffer with a null block, so the copy is skipped. A failed
// ASSERT_TRUE returns from this helper only, not from the test that called it.
void Fill(CBuffer<uint8_t>& buffer, const Bytes& bytes) {
  ASSERT_TRUE(buffer.Allocate(static_cast<uint32_t>(bytes.size())));
  if (!bytes.empty()) std::memcpy(buffer.data, bytes.data(), bytes.size());
}

Bytes Contents(const CBuffer<uint8_t>& buffer) { return Bytes(buffer.data, buffer.data + buffer.size); }

const std::string kText = "The quick brown fox jumps over the lazy dog, again and again and again. 0123456789";

enum class Outcome { Ok, CompressionError, InvalidArgument };

// One container with its required result. The name appears in failure messages, since the loops
// run many rows within one test.
struct Row {
  const char* name;
  Bytes container;
  Outcome outcome;
  std::string expected;  // the bytes on success, the text on failure
};

// Most rows keep a good payload of n = 82 bytes and change the claimed size, or keep the claim and
// damage the payload. Claiming 83 gives a size error, claiming 81 a buffer error, though a zlib
// claim of 0 gives a data error. A stored payload must match its claim exactly, while bytes after
// a finished zlib stream are ignored. The stored claim 0xFFFFFFE0 plus the 32-byte header wraps to
// 0 in 32 bits, so it must not be accepted on that sum.
std::vector<Row> Rows() {
  const std::string t = kText;
  const uint32_t n = static_cast<uint32_t>(t.size());
  const Bytes raw(t.begin(), t.end());
  // When bzip2 input runs out before the end of the stream, the text depends on the room left in
  // the output. With space remaining it is xb:eof, as for half a stream; with the output full it
  // is xb:buffer. That is why an empty payload gives xb:eof for a claim of n but xb:buffer for a
  // claim of 0.
  return {
      {"stored", Container(0, n, raw), Outcome::Ok, t},
      {"stored_alt_id", Container(3, n, raw), Outcome::Ok, t},
      {"stored_empty", Container(0, 0, {}), Outcome::Ok, ""},
      {"zlib", Container(1, n, Zlib(t)), Outcome::Ok, t},
      {"zlib_empty", Container(1, 0, Zlib("")), Outcome::Ok, ""},
      {"bzip2", Container(2, n, Bzip2(t)), Outcome::Ok, t},
      {"bzip2_empty", Container(2, 0, Bzip2("")), Outcome::Ok, ""},
      {"header_31_bytes", Cut(HeaderOf(0, 0), 1), Outcome::CompressionError, "no compression header"},
      {"empty_input", {}, Outcome::CompressionError, "no compression header"},
      {"format_4", Container(4, n, raw), Outcome::InvalidArgument, "invalid format_id passed to uncompress()"},
      {"format_minus_1", Container(-1, n, raw), Outcome::InvalidArgument, "invalid format_id passed to uncompress()"},
      {"stored_claims_one_more", Container(0, n + 1, raw), Outcome::CompressionError, "compression error (xn:size)"},
      {"stored_trailing_byte", Container(0, n - 1, raw), Outcome::CompressionError, "compression error (xn:size)"},
      {"stored_size_wraps", Container(0, 0xFFFFFFE0u, raw), Outcome::CompressionError, "compression error (xn:size)"},
      {"zlib_fewer", Container(1, n + 1, Zlib(t)), Outcome::CompressionError, "compression error (xg:size)"},
      {"zlib_more", Container(1, n - 1, Zlib(t)), Outcome::CompressionError, "compression error (xg:buffer)"},
      {"zlib_truncated", Container(1, n, Cut(Zlib(t), 5)), Outcome::CompressionError, "compression error (xg:data)"},
      {"zlib_trailing_bytes_ignored", Container(1, n, Concat(Zlib(t), {9, 9, 9})), Outcome::Ok, t},
      {"zlib_not_a_stream", Container(1, n, raw), Outcome::CompressionError, "compression error (xg:data)"},
      {"zlib_huge_claim", Container(1, 0xFFFFFFF0u, Zlib(t)), Outcome::CompressionError,
       "compression error (xg:memory)"},
      {"zlib_beyond_ceiling", Container(1, compression::kMaxUnpackedSize + 1, Zlib(t)), Outcome::CompressionError,
       "compression error (xg:memory)"},
      // Below the ceiling the stream itself decides, whatever the header claims.
      {"zlib_at_ceiling", Container(1, compression::kMaxUnpackedSize, Zlib(t)), Outcome::CompressionError,
       "compression error (xg:size)"},
      {"zlib_more_than_payload_can_give", Container(1, 200000, Zlib(t)), Outcome::CompressionError,
       "compression error (xg:size)"},
      {"zlib_no_payload", Container(1, 1000, {}), Outcome::CompressionError, "compression error (xg:data)"},
      {"zlib_cut_claims_2000000", Container(1, 2000000, First(Zlib(Noise(3000)), 100)), Outcome::CompressionError,
       "compression error (xg:data)"},
      {"zlib_needs_dictionary", Container(1, n, ZlibWithDictionary(t)), Outcome::CompressionError,
       "compression error (xg:data)"},
      {"zlib_claims_nothing", Container(1, 0, Zlib(t)), Outcome::CompressionError, "compression error (xg:data)"},
      {"bzip2_fewer", Container(2, n + 1, Bzip2(t)), Outcome::CompressionError, "compression error (xb:size)"},
      {"bzip2_more", Container(2, n - 1, Bzip2(t)), Outcome::CompressionError, "compression error (xb:buffer)"},
      {"bzip2_truncated", Container(2, n, Half(Bzip2(t))), Outcome::CompressionError, "compression error (xb:eof)"},
      // Only the end-of-stream record is missing: the output is already full.
      {"bzip2_stream_end_cut", Container(2, n, Cut(Bzip2(t), 5)), Outcome::CompressionError,
       "compression error (xb:buffer)"},
      {"bzip2_bad_magic", Container(2, n, raw), Outcome::CompressionError, "compression error (xb:id)"},
      {"bzip2_no_payload", Container(2, n, {}), Outcome::CompressionError, "compression error (xb:eof)"},
      {"bzip2_huge_claim", Container(2, 0xFFFFFFF0u, Bzip2(t)), Outcome::CompressionError,
       "compression error (xb:memory)"},
      {"bzip2_beyond_ceiling", Container(2, compression::kMaxUnpackedSize + 1, Bzip2(t)), Outcome::CompressionError,
       "compression error (xb:memory)"},
      {"bzip2_at_ceiling", Container(2, compression::kMaxUnpackedSize, Bzip2(t)), Outcome::CompressionError,
       "compression error (xb:size)"},
      {"bzip2_cut_claims_200000000", Container(2, 200000000, First(Bzip2(Noise(3000)), 40)),
       Outcome::CompressionError, "compression error (xb:eof)"},
      {"bzip2_nothing_claimed_nothing_given", Container(2, 0, {}), Outcome::CompressionError,
       "compression error (xb:buffer)"},
  };
}

// A bzip2 stream whose block CRC no longer matches its data.
Bytes Bzip2WithBadCrc() {
  Bytes b = Bzip2(kText);
  b[10] ^= 0xFF;  // first byte of the block CRC, after "BZh9" and the 48-bit block magic
  return b;
}

// Runs one row and checks either the result or the error text. After an error the output must be
// as it was; for a compression_error even the block's address must be the same.
void Check(const Row& row, CBuffer<uint8_t>& in, CBuffer<uint8_t>& out) {
  // Copied before the call, because in the in-place test this buffer is also the input and a
  // success replaces it.
  const Bytes before = Contents(out);
  const uint8_t* beforeBlock = out.data;
  try {
    compression::uncompress(in, out);
    ASSERT_EQ(row.outcome, Outcome::Ok) << row.name << ": no error raised";
    EXPECT_EQ(std::string(out.data, out.data + out.size), row.expected) << row.name;
    // The finished block has no slack, even where the decoder had to enlarge it on the way.
    EXPECT_EQ(out.capacity, out.size) << row.name;
  } catch (const compression::compression_error& e) {
    EXPECT_EQ(row.outcome, Outcome::CompressionError) << row.name;
    EXPECT_EQ(std::string(e.what()), row.expected) << row.name;
    EXPECT_EQ(out.data, beforeBlock) << row.name;
    EXPECT_EQ(Contents(out), before) << row.name;
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(row.outcome, Outcome::InvalidArgument) << row.name;
    EXPECT_EQ(std::string(e.what()), row.expected) << row.name;
    EXPECT_EQ(Contents(out), before) << row.name;
  }
}

TEST(CompressionTest, TableWithSeparateBuffers) {
  for (const Row& row : Rows()) {
    CBuffer<uint8_t> in, out;
    Fill(in, row.container);
    // Known contents, so an output that was cleared or partly written by a failed call shows up.
    Fill(out, {1, 2, 3});
    Check(row, in, out);
  }
}

// With one buffer for both roles, a failed call must leave the container itself intact, and a
// successful one must not lose the payload before it has been read.
TEST(CompressionTest, TableInPlace) {
  for (const Row& row : Rows()) {
    CBuffer<uint8_t> buffer;
    Fill(buffer, row.container);
    Check(row, buffer, buffer);
  }
}

// What the one-shot library calls say of a container's payload when given the whole
// claimed size at once, in the container's texts ("" for a success).
std::string OneShotVerdict(const Bytes& container) {
  uint32_t unpacked = 0;
  // Reads the low-byte-first size from its top byte down. For 40 0D 03 00 the value goes 0, 3,
  // 0x30D, 0x30D40.
  for (int i = 3; i >= 0; --i) unpacked = unpacked << 8 | container[4 + i];
  // At least one byte is allocated, so a claim of 0 still passes a real pointer.
  std::unique_ptr<uint8_t[]> block(new uint8_t[unpacked ? unpacked : 1]);
  const uint8_t* payload = container.data() + 32;
  // Containers shorter than the header would wrap here; the caller filters them out, along with
  // formats other than 1 and 2.
  const uint32_t payloadSize = static_cast<uint32_t>(container.size() - 32);
  if (container[0] == 1) {
    uLongf length = unpacked;
    switch (::uncompress(block.get(), &length, payload, payloadSize)) {
      // The one-shot call reports success when the stream ends early and only lowers length, so a
      // short result has to be found by comparing.
      case Z_OK: return length == unpacked ? "" : "compression error (xg:size)";
      case Z_BUF_ERROR: return "compression error (xg:buffer)";
      case Z_DATA_ERROR: return "compression error (xg:data)";
      case Z_MEM_ERROR: return "compression error (xg:memory)";
      default: return "compression error (xg:default)";
    }
  }
  unsigned int length = unpacked;
  switch (BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(block.get()), &length,
                                     reinterpret_cast<char*>(const_cast<uint8_t*>(payload)), payloadSize, 0, 0)) {
    case BZ_OK: return length == unpacked ? "" : "compression error (xb:size)";
    case BZ_OUTBUFF_FULL: return "compression error (xb:buffer)";
    case BZ_DATA_ERROR: return "compression error (xb:data)";
    case BZ_DATA_ERROR_MAGIC: return "compression error (xb:id)";
    case BZ_UNEXPECTED_EOF: return "compression error (xb:eof)";
    case BZ_MEM_ERROR: return "compression error (xb:memory)";
    default: return "compression error (xb:default)";
  }
}

// The decoders grow their output step by step; their verdict must be the one the
// one-shot calls give with the whole claim allocated (rows whose claim a test can afford).
TEST(CompressionTest, VerdictsAgreeWithTheOneShotCalls) {
  std::vector<Row> rows = Rows();
  rows.push_back({"bzip2_bad_crc", Container(2, static_cast<uint32_t>(kText.size()), Bzip2WithBadCrc()),
                  Outcome::CompressionError, "compression error (xb:data)"});
  for (const Row& row : rows) {
    // The length test comes first because the next two read byte 0. Looking at one byte is enough
    // for the formats in the table: -1 appears as 0xFF and is skipped.
    if (row.container.size() < 32 || (row.container[0] != 1 && row.container[0] != 2)) continue;
    // Each byte is widened before shifting; as a plain int, a top byte of 0x80 or more would
    // overflow in the shift by 24.
    const uint32_t unpacked = uint32_t{row.container[4]} | uint32_t{row.container[5]} << 8 |
                              uint32_t{row.container[6]} << 16 | uint32_t{row.container[7]} << 24;
    // The one-shot call needs the whole claim in memory, so claims above 256 MiB are left out. The
    // bzip2 row claiming 200000000 still runs.
    if (unpacked > (256u << 20)) continue;
    EXPECT_EQ(OneShotVerdict(row.container), row.outcome == Outcome::Ok ? "" : row.expected) << row.name;
  }
}

TEST(CompressionTest, Bzip2DataErrorOnBadCrc) {
  CBuffer<uint8_t> in, out;
  Fill(in, Container(2, static_cast<uint32_t>(kText.size()), Bzip2WithBadCrc()));
  try {
    compression::uncompress(in, out);
    FAIL() << "no error raised";
  } catch (const compression::compression_error& e) {
    EXPECT_STREQ(e.what(), "compression error (xb:data)");
  }
  // The output started without a block and must not be given one by a failed call.
  EXPECT_EQ(out.data, nullptr);
}

// Data that expands a thousandfold decodes through many growth steps of the output.
TEST(CompressionTest, HighlyCompressibleDataStillDecodes) {
  const std::string zeros(4u << 20, '\0');
  for (int32_t format : {1, 2}) {
    CBuffer<uint8_t> buffer;
    // The same buffer is input and output, so the growing result must not overwrite packed bytes
    // still to be read.
    Fill(buffer, Container(format, static_cast<uint32_t>(zeros.size()), format == 1 ? Zlib(zeros) : Bzip2(zeros)));
    compression::uncompress(buffer, buffer);
    // Stops here on a wrong size, since the comparison below would read past a shorter block.
    ASSERT_EQ(buffer.size, zeros.size());
    EXPECT_EQ(std::memcmp(buffer.data, zeros.data(), zeros.size()), 0);
  }
}

// Library answers that well-formed calls cannot provoke from data, mapped to their errors.
TEST(CompressionTest, LibraryResultsMapToTheirErrors) {
  using Check = void (*)(int, uint64_t, uint32_t);
  struct Case {
    Check check;
    int result;
    Outcome outcome;
    const char* text;
  };
  const Case cases[] = {
      {compression::detail::CheckZlibResult, Z_MEM_ERROR, Outcome::CompressionError, "compression error (xg:memory)"},
      {compression::detail::CheckZlibResult, Z_STREAM_ERROR, Outcome::CompressionError,
       "compression error (xg:default)"},
      {compression::detail::CheckBzip2Result, BZ_PARAM_ERROR, Outcome::InvalidArgument,
       "invalid compression parameter specified"},
      {compression::detail::CheckBzip2Result, BZ_CONFIG_ERROR, Outcome::InvalidArgument,
       "compression library configuration error"},
      {compression::detail::CheckBzip2Result, BZ_MEM_ERROR, Outcome::CompressionError,
       "compression error (xb:memory)"},
      {compression::detail::CheckBzip2Result, BZ_SEQUENCE_ERROR, Outcome::CompressionError,
       "compression error (xb:default)"},
      {compression::detail::CheckBzip2Result, BZ_IO_ERROR, Outcome::CompressionError,
       "compression error (xb:default)"},
  };
  for (const Case& c : cases) {
    try {
      // The two numbers are the same in every case, so the result code alone decides the error.
      c.check(c.result, 10, 10);
      // Records the failure without returning, so the remaining codes are still tried.
      ADD_FAILURE() << c.text << ": no error raised";
    } catch (const compression::compression_error& e) {
      EXPECT_EQ(c.outcome, Outcome::CompressionError) << c.text;
      EXPECT_STREQ(e.what(), c.text);
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(c.outcome, Outcome::InvalidArgument) << c.text;
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

TEST(CompressionTest, ErrorIsCopyableAndOnlyAStdException) {
  static_assert(std::is_base_of<std::exception, compression::compression_error>::value, "");
  // A handler for std::runtime_error does not catch this type; callers must name it or
  // std::exception. Both conditions are checked at compile time.
  static_assert(!std::is_base_of<std::runtime_error, compression::compression_error>::value, "");
  compression::compression_error original("compression error (xg:data)");
  compression::compression_error copy = original;
  EXPECT_STREQ(copy.what(), "compression error (xg:data)");
}

}  // namespace
