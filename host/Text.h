#pragma once
// Shift-JIS (code page 932) text: conversion to and from UTF-8, stepping through
// characters and decoding them. The one place that knows the encoding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// Shift-JIS (code page 932) <-> UTF-8. Undecodable bytes become U+FFFD / '?'.
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

// Lead bytes of code page 932 (fixed ranges; no locale is consulted).
inline bool IsSjisLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Bytes that may follow a lead byte.
inline bool IsSjisTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The code of the character at p: the byte, or (lead << 8) | trail. A lead byte followed by
// the terminator is a one-byte character, so stepping never passes the terminator.
inline uint32_t GetCharCode(const uint8_t* p) {
  if (IsSjisLeadByte(p[0]) && p[1] != 0) return static_cast<uint32_t>(p[0]) << 8 | p[1];
  return p[0];
}

// Bytes a character code takes in the text.
inline int32_t CharByteCount(uint32_t code) { return code < 256 ? 1 : 2; }

// A fixed-size text field of a stored record: up to its first zero, never past the field
// (a field read from a file may lack its zero).
std::string FieldText(const char* field, size_t size);
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return FieldText(field, N);
}
// Stores Shift-JIS text in a field: cut to size - 1 bytes without splitting a character,
// the rest zero.
void SetFieldText(char* field, size_t size, const std::string& sjis);
template <size_t N>
void SetFieldText(char (&field)[N], const std::string& sjis) {
  SetFieldText(field, N, sjis);
}

// Characters of a NUL-terminated text; '\n' is not a character.
int32_t CountChars(const uint8_t* text);

// The Unicode code point of a character code; 0 when the code is not a character of code
// page 932. Half-width katakana (0xA1-0xDF) decode to U+FF61-U+FF9F.
char32_t DecodeCp932(uint32_t code);

}  // namespace host

// A Shift-JIS copy of a UTF-8 source literal, converted once on first use.
#define SJ(utf8_literal)                                                  \
  ([]() -> const std::string& {                                           \
    static const std::string converted = ::host::Utf8ToSjis(utf8_literal); \
    return converted;                                                     \
  }())
