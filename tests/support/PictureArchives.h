#pragma once
// Picture archives for tests: pictures by UTF-8 names, written as a game folder's files.
// The suite that includes this links archive_writers.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/Files.h"
#include "host/Text.h"
#include "tools/archives/ArchiveWriters.h"

namespace testing_support {

inline archives::Picture ArchivePicture(const std::string& groupUtf8, const std::string& itemUtf8, RECT rect,
                                        std::vector<uint32_t> pixels) {
  archives::Picture p;
  p.group = host::Utf8ToSjis(groupUtf8);
  p.item = host::Utf8ToSjis(itemUtf8);
  p.width = static_cast<uint32_t>(rect.right - rect.left);
  p.height = static_cast<uint32_t>(rect.bottom - rect.top);
  p.rect = rect;
  p.pixels = std::move(pixels);
  return p;
}

// A picture of one colour filling its rectangle.
inline archives::Picture FilledPicture(const std::string& groupUtf8, const std::string& itemUtf8, RECT rect,
                                       uint32_t colour) {
  const size_t n = static_cast<size_t>(rect.right - rect.left) * static_cast<size_t>(rect.bottom - rect.top);
  return ArchivePicture(groupUtf8, itemUtf8, rect, std::vector<uint32_t>(n, colour));
}

inline void WritePictureArchive(const std::string& path, const std::vector<archives::Picture>& pictures) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(archives::BuildImageArchive(pictures, container::Format::Zlib, bytes, &error)) << error;
  ASSERT_TRUE(host::WriteFileAtomically(path, bytes.data(), bytes.size()));
}

}  // namespace testing_support
