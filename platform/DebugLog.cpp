/*
 * Appends formatted lines to the text file named in Start; an empty name means logging is off.
 */
#include "platform/DebugLog.h"

#include <cstdarg>
#include <cstdio>

namespace {
constexpr size_t kLineBufferSize = 256;
}

void CDebugLog::Start(const std::string& name) {
  std::remove(name.c_str());
  fileName_ = name;
}

void CDebugLog::Print(const char* format, ...) {
  if (fileName_.empty()) return;
  std::FILE* file = std::fopen(fileName_.c_str(), "ab");
  if (!file) file = std::fopen(fileName_.c_str(), "wb");
  if (!file) return;
  char text[kLineBufferSize];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // After a formatting error the buffer's contents cannot be relied on, so an empty line is
  // written.
  if (length < 0) text[0] = 0;
  std::fputs(text, file);
  std::fputc('\n', file);
  std::fclose(file);
}
