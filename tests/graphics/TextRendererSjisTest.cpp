#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Text.h"

namespace {

const uint8_t* U(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.c_str()); }

TEST(SjisText, CharCodesAndSteps) {
  struct Case {
    std::vector<uint8_t> bytes;  // NUL-terminated
    uint32_t code;
    int32_t length;
  } cases[] = {
      {{'A', 0}, 'A', 1},
      {{0x82, 0xA0, 0}, 0x82A0, 2},  // あ
      {{0xE0, 0x40, 0}, 0xE040, 2},  // second lead range
      {{0xFC, 0x4B, 0}, 0xFC4B, 2},
      {{0xB1, 0}, 0xB1, 1},          // half-width katakana is one byte
      {{0xA0, 0x40, 0}, 0xA0, 1},    // not a lead byte
      {{0x82, 0}, 0x82, 1},          // lead byte before the terminator
      {{0x81, 0x40, 0}, 0x8140, 2},  // full-width space
  };
  for (const Case& c : cases) {
    uint32_t code = host::GetCharCode(c.bytes.data());
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(host::CharByteCount(code), c.length);
  }
}

TEST(SjisText, CountCharsSkipsNewlines) {
  struct Case {
    std::vector<uint8_t> bytes;
    int32_t count;
  } cases[] = {
      {{0x82, 0xA0, '\n', '\n', 'a', 0}, 2},  // two-byte, two newlines, one byte
      {{'a', 'b', '\n', 0}, 2},               // ends in a newline
      {{'\n', '\n', 0}, 0},
      {{0}, 0},
      // The count stops inside a two-byte character: the lone lead byte is one character
      // and nothing past the terminator is read (the buffer ends there).
      {{0x82, 0xA0, 0x82, 0}, 2},
      {{0x81, 0x40, ' ', 0xB1, 0xB2, 0}, 4},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> exact(c.bytes);  // exactly sized, so a read past the end is caught
    EXPECT_EQ(host::CountChars(exact.data()), c.count);
  }
  EXPECT_EQ(host::CountChars(nullptr), 0);
}

TEST(SjisText, DecodesThroughCp932) {
  struct Case {
    std::string utf8;
    char32_t codePoint;
  } cases[] = {
      {"A", U'A'}, {"あ", U'あ'}, {"漢", U'漢'}, {"ｱ", U'ｱ'}, {"ﾟ", U'ﾟ'},
      {"　", U'　'}, {"・", U'・'}, {"①", U'①'}, {"ー", U'ー'},
  };
  for (const Case& c : cases) {
    std::string sjis = host::Utf8ToSjis(c.utf8);
    EXPECT_EQ(host::DecodeCp932(host::GetCharCode(U(sjis))), c.codePoint) << c.utf8;
  }
  EXPECT_EQ(host::DecodeCp932(0x82), 0u);      // a lead byte alone
  EXPECT_EQ(host::DecodeCp932(0x817F), 0u);    // 0x7F is never a trail byte
  EXPECT_EQ(host::DecodeCp932(0x8200), 0u);
  EXPECT_EQ(host::DecodeCp932(0x12345), 0u);
  EXPECT_EQ(host::DecodeCp932('\n'), U'\n');
}

}  // namespace
