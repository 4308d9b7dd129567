#include "host/Text.h"

#include <iconv.h>

#include <cerrno>

namespace host {
namespace {

std::string Convert(const char* to, const char* from, std::string_view in, const char* replacement) {
  iconv_t cd = iconv_open(to, from);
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

}  // namespace host
