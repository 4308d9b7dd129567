#pragma once
// Texts in the fixed fields of stored records: written zero-terminated and cut to the
// field's size minus one, the rest of the field zero; read no further than the field.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

template <size_t N>
void CopyFixedText(char (&field)[N], std::string_view text) {
  const size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, N - n);
}

// The text up to its first zero byte, or all N bytes when it has none.
template <size_t N>
std::string FixedText(const char (&field)[N]) {
  const void* end = std::memchr(field, 0, N);
  return std::string(field, end ? static_cast<const char*>(end) - field : N);
}

// A field read from a file ends inside itself: its last byte becomes zero when no byte
// before it is.
template <size_t N>
void TerminateFixedText(char (&field)[N]) {
  if (!std::memchr(field, 0, N)) field[N - 1] = '\0';
}
