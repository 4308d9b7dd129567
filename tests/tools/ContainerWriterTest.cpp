/*
 * Packs sample bytes into containers and reads them back through compression::uncompress, so
 * writer and reader have to agree. A container is a 32-byte header, whose first byte is the
 * format, followed by the payload. Unpack and Sample serve the round-trip and file tests, while
 * the header test pins the byte layout without the reader.
 */
#include "tools/container/ContainerWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Compression.h"
#include "tests/support/TestSupport.h"

namespace {

// One buffer is both input and output, so its size after the call is the unpacked length. Building
// the string from a pointer range keeps embedded zero bytes.
std::string Unpack(const std::vector<uint8_t>& container) {
  CBuffer<uint8_t> buffer;
  EXPECT_TRUE(buffer.Allocate(static_cast<uint32_t>(container.size())));
  std::memcpy(buffer.data, container.data(), container.size());
  compression::uncompress(buffer, buffer);
  return std::string(buffer.data, buffer.data + buffer.size);
}

// The numbers repeat every 37 lines, which gives the compressors something to shrink. The tail
// needs its explicit length 3: it begins with a zero byte, where a plain C string would end.
std::string Sample() {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i % 37) + "\n";
  text += std::string("\0\x01\xFF", 3);
  return text;
}

TEST(ContainerWriterTest, RoundTripsEveryFormat) {
  const container::Format formats[] = {container::Format::Stored, container::Format::Zlib, container::Format::Bzip2,
                                       container::Format::StoredAlt};
  for (const std::string& text : {Sample(), std::string(), std::string(1, 'x')}) {
    for (container::Format format : formats) {
      const std::vector<uint8_t> packed = container::Pack(text, format);
      ASSERT_GE(packed.size(), 32u);
      EXPECT_EQ(packed[0], static_cast<uint8_t>(format));
      EXPECT_EQ(Unpack(packed), text) << static_cast<int>(format) << " of " << text.size();
    }
  }
}

// The second field is little-endian, so 0x01020304 is stored as 04 03 02 01. Three stored bytes
// make 32 + 3 = 35, with the 3 in byte 4.
TEST(ContainerWriterTest, HeaderLayout) {
  const std::vector<uint8_t> header = container::Header(-1, 0x01020304);
  ASSERT_EQ(header.size(), 32u);
  EXPECT_EQ(std::vector<uint8_t>(header.begin(), header.begin() + 8),
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}));
  for (size_t i = 8; i < 32; ++i) EXPECT_EQ(header[i], 0) << i;
  const std::vector<uint8_t> stored = container::Pack("abc", container::Format::Stored);
  EXPECT_EQ(stored.size(), 35u);
  EXPECT_EQ(stored[4], 3);
}

// Sample is 15461 bytes long, so each packed result must stay under 3865, header included.
TEST(ContainerWriterTest, CompressedFormatsShrinkRepetitiveData) {
  const std::string text = Sample();
  EXPECT_LT(container::Pack(text, container::Format::Zlib).size(), text.size() / 4);
  EXPECT_LT(container::Pack(text, container::Format::Bzip2).size(), text.size() / 4);
}

TEST(ContainerWriterTest, FormatNames) {
  struct Case {
    const char* name;
    bool ok;
    container::Format format;
  };
  const Case cases[] = {{"stored", true, container::Format::Stored},  {"zlib", true, container::Format::Zlib},
                        {"bzip2", true, container::Format::Bzip2},    {"3", true, container::Format::StoredAlt},
                        {"1", true, container::Format::Zlib},         {"gzip", false, container::Format::Stored},
                        {"4", false, container::Format::Stored},      {"", false, container::Format::Stored}};
  for (const Case& c : cases) {
    container::Format format = container::Format::Stored;
    EXPECT_EQ(container::ParseFormat(c.name, format), c.ok) << c.name;
    // The output is compared only after success; what a refused name leaves in it is not pinned.
    if (c.ok) {
      EXPECT_EQ(format, c.format) << c.name;
    }
  }
}

TEST(ContainerWriterTest, PackFile) {
  testing_support::TempFolder folder;
  const std::string text = Sample();
  // The temporary stream closes at the end of this statement, so PackFile finds the whole text in
  // the file.
  std::ofstream(folder.File("in.txt"), std::ios::binary) << text;
  ASSERT_TRUE(container::PackFile(folder.File("in.txt"), folder.File("out.skr"), container::Format::Bzip2));
  std::ifstream in(folder.File("out.skr"), std::ios::binary);
  const std::vector<uint8_t> packed{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(Unpack(packed), text);
  EXPECT_FALSE(container::PackFile(folder.File("missing.txt"), folder.File("x"), container::Format::Zlib));
}

}  // namespace
