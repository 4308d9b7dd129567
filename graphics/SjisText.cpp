/*
 * Counts the characters of Shift-JIS text and turns single CP932 codes into Unicode code points
 * with iconv. DecodeCp932 reads a table shared by the whole process, whose pages FillPage converts
 * on first use; 0 stands for a code without a conversion. CountChars needs no table, only byte
 * lengths.
 */
#include "graphics/SjisText.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <mutex>

int32_t CountChars(const uint8_t* text) {
  if (!text) return 0;
  int32_t count = 0;
  for (const uint8_t* p = text; *p;) {
    // Line feeds are stepped over uncounted, so "A\nB" has 2 characters.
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
// each page converted the first time one of its codes is asked for.
struct DecodeTable {
  std::once_flag opened;
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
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
  // Success means all input used and exactly 4 bytes written, which is one UTF-32 code point.
  if (r == static_cast<size_t>(-1) || srcLeft != 0 || sizeof out - dstLeft != 4) return 0;
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24);
}

void FillPage(DecodeTable& table, unsigned page) {
  std::call_once(table.opened, [&] { table.cd = iconv_open("UTF-32LE", "CP932"); });
  // The page then stays all zeros and counts as filled, so it is not tried again.
  if (table.cd == reinterpret_cast<iconv_t>(-1)) return;
  for (unsigned low = 0; low < 256; ++low) {
    uint8_t bytes[2] = {static_cast<uint8_t>(page), static_cast<uint8_t>(low)};
    char32_t cp = 0;
    if (page == 0) {
      // A lead byte alone is no character and keeps 0 here.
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
  // Code 0x82A0 is page 0x82, entry 0xA0, and gives U+3042.
  unsigned page = code >> 8;
  std::call_once(table.filled[page], [&] { FillPage(table, page); });
  return table.codePoints[page][code & 0xFF];
}
