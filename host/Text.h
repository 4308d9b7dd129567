#pragma once
#include <string>
#include <string_view>

namespace host {

// Shift-JIS (code page 932) <-> UTF-8. Undecodable bytes become U+FFFD / '?'.
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

}  // namespace host

// A Shift-JIS copy of a UTF-8 source literal, converted once on first use.
#define SJ(utf8_literal)                                                  \
  ([]() -> const std::string& {                                           \
    static const std::string converted = ::host::Utf8ToSjis(utf8_literal); \
    return converted;                                                     \
  }())
