/*
 * Converts text between code page 932 and UTF-8 through iconv, fits it into fixed-size fields, and
 * counts or decodes its characters. Whole strings go through Convert, which opens a converter for
 * each call and is skipped when every byte is below 0x80. Single codes go through DecodeCp932,
 * which reads a process-wide table whose pages are filled on first use with one converter that
 * stays open.
 */
#include "host/Text.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace host {
namespace {

std::string Convert(const char* to, const char* from, std::string_view in, const char* replacement) {
  iconv_t cd = iconv_open(to, from);
  // Without a converter the input comes back unchanged, still in its old encoding.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      // Resizing can move the buffer, so the write pointer is rebuilt from its offset. src already
      // stands past the converted input, so the loop simply resumes.
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
      continue;
    }
    // Invalid or truncated input: replace one byte and go on.
    size_t used = static_cast<size_t>(dst - out.data());
    std::string_view rep(replacement);
    if (dstLeft < rep.size()) {
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
    for (char c : rep) {
      *dst++ = c;
      --dstLeft;
    }
    // Only one byte is skipped, so the bytes after it get their own chance to convert. When iconv
    // refuses a three-byte UTF-8 character that code page 932 lacks, the result is three question
    // marks.
    ++src;
    --srcLeft;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  iconv_close(cd);
  return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  for (unsigned char c : sjis) {
    if (c >= 0x80) return Convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD");
  }
  return std::string(sjis);
}

std::string Utf8ToSjis(std::string_view utf8) {
  for (unsigned char c : utf8) {
    if (c >= 0x80) return Convert("CP932", "UTF-8", utf8, "?");
  }
  return std::string(utf8);
}

std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

void SetFieldText(char* field, size_t size, const std::string& sjis) {
  if (size == 0) return;
  size_t length = 0;
  while (length < sjis.size()) {
    // A lead byte that ends the string counts as one byte. With size 4, three bytes are usable, so
    // of two double-byte characters only the first is kept and length stops at 2.
    const size_t step = IsSjisLeadByte(static_cast<uint8_t>(sjis[length])) && length + 1 < sjis.size() ? 2 : 1;
    if (length + step > size - 1) break;
    length += step;
  }
  std::memset(field, 0, size);
  std::memcpy(field, sjis.data(), length);
}

int32_t CountChars(const uint8_t* text) {
  if (!text) return 0;
  int32_t count = 0;
  for (const uint8_t* p = text; *p;) {
    if (*p == '\n') {
      ++p;
      continue;
    }
    p += CharByteCount(GetCharCode(p));
    ++count;
  }
  return count;
}

namespace {

// Code points by code, one page of 256 per first byte (page 0: the one-byte characters),
// each page converted the first time one of its codes is asked for. Every member starts
// as a constant, so the table is laid out zeroed by the loader and never written whole:
// a page costs memory only once it is filled.
struct DecodeTable {
  std::once_flag opened;
  bool open = false;
  iconv_t cd = nullptr;
  std::array<std::once_flag, 256> filled;
  std::array<std::array<char32_t, 256>, 256> codePoints{};
};

DecodeTable& Table() {
  static DecodeTable table;
  return table;
}

char32_t ConvertOne(iconv_t cd, const uint8_t* bytes, size_t length) {
  char in[2];
  std::memcpy(in, bytes, length);
  unsigned char out[8];
  char* src = in;
  size_t srcLeft = length;
  char* dst = reinterpret_cast<char*>(out);
  size_t dstLeft = sizeof out;
  size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state after any error
  // Success means exactly one UTF-32 unit of four bytes. Anything else gives 0, which the table
  // uses for "no character".
  if (r == static_cast<size_t>(-1) || srcLeft != 0 || sizeof out - dstLeft != 4) return 0;
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24);
}

void FillPage(DecodeTable& table, unsigned page) {
  // The first page asked for opens the converter for all later ones. If that fails, the pages stay
  // zero and every lookup answers 0.
  std::call_once(table.opened, [&] {
    table.cd = iconv_open("UTF-32LE", "CP932");
    table.open = table.cd != reinterpret_cast<iconv_t>(-1);
  });
  if (!table.open) return;
  for (unsigned low = 0; low < 256; ++low) {
    uint8_t bytes[2] = {static_cast<uint8_t>(page), static_cast<uint8_t>(low)};
    char32_t cp = 0;
    if (page == 0) {
      // One-byte characters pass only the low byte; lead bytes stay 0 because they are no
      // character alone.
      if (low != 0 && !IsSjisLeadByte(static_cast<uint8_t>(low))) cp = ConvertOne(table.cd, bytes + 1, 1);
    } else if (IsSjisLeadByte(static_cast<uint8_t>(page)) && low != 0) {
      cp = ConvertOne(table.cd, bytes, 2);
    }
    table.codePoints[page][low] = cp;
  }
}

}  // namespace

char32_t DecodeCp932(uint32_t code) {
  if (code > 0xFFFF) return 0;
  DecodeTable& table = Table();
  unsigned page = code >> 8;
  std::call_once(table.filled[page], [&] { FillPage(table, page); });
  // Code 0x82A0 is entry 0xA0 of page 0x82 and gives U+3042.
  return table.codePoints[page][code & 0xFF];
}

}  // namespace host
