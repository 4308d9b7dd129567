/*
 * Checks how masks are looked up by name in an archive file and what stays loaded when a lookup
 * fails. The fixture builds a two-mask archive in memory and writes it to a temporary file; a test
 * that alters the bytes must write them again before loading. The index-read count shows whether a
 * later lookup reused the index. One more archive is spelled out in hex, so the reader is also
 * checked without the project's writer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/MaskArchive.h"
#include "host/Files.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TestSupport.h"
#include "tools/archives/ArchiveWriters.h"

namespace {

struct Fixture {
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  // folder has to be declared before path: members are initialised in declaration order, and this
  // initialiser calls folder.File.
  std::string path = folder.File("mask.dat");
  std::vector<uint8_t> bytes;
  Fixture() {
    std::vector<archives::Mask> masks(2);
    masks[0].name = "wipe";
    masks[0].levels.assign(800 * 600, 7);
    masks[1].name = "wipe2";
    masks[1].levels.assign(16, 200);
    EXPECT_TRUE(archives::BuildMaskArchive(masks, container::Format::Bzip2, bytes));
    Write();
  }
  void Write() { ASSERT_TRUE(host::WriteFileAtomically(path, bytes.data(), bytes.size())); }
};

}  // namespace

TEST(MaskArchive, LoadsByExactNameAndReadsTheIndexOnce) {
  Fixture f;
  CMaskArchive masks;
  ASSERT_TRUE(masks.Load(f.path.c_str(), "wipe"));
  EXPECT_EQ(masks.GetData().size, 800u * 600u);
  EXPECT_EQ(masks.GetData().data[479999], 7);
  ASSERT_TRUE(masks.Load(f.path.c_str(), "wipe2"));
  EXPECT_EQ(masks.GetData().size, 16u);
  EXPECT_EQ(masks.IndexReads(), 1u);
  EXPECT_FALSE(masks.Load(f.path.c_str(), "wip"));  // a prefix is not the name
  EXPECT_EQ(masks.GetData().size, 0u);                 // and leaves no stale mask
  masks.Close();
  EXPECT_EQ(masks.GetData().size, 0u);
  ASSERT_TRUE(masks.Load(f.path.c_str(), "wipe"));
  // Close drops the index but not the counter: the earlier loads shared read 1, and this load
  // needs read 2.
  EXPECT_EQ(masks.IndexReads(), 2u);
}

TEST(MaskArchive, AnyBytesAfterTheMagicAreAccepted) {
  Fixture f;
  f.bytes[2] = 0xAB;
  f.bytes[3] = 0xCD;
  f.Write();
  CMaskArchive masks;
  EXPECT_TRUE(masks.Load(f.path.c_str(), "wipe2"));
}

TEST(MaskArchive, DamageLeavesNoMask) {
  struct Case {
    const char* name;
    size_t at;
    uint8_t value;
    bool truncate;
  } cases[] = {
      {"wrong magic", 1, 'X', false},
      {"huge count", 7, 0x7F, false},
      {"name length past the file", 11, 0x7F, false},
      {"corrupt container", 0, 0, true},
  };
  for (const Case& c : cases) {
    Fixture f;
    if (c.truncate) {
      f.bytes.resize(f.bytes.size() - 10);  // the last mask's data is short
    } else {
      // Offsets 7 and 11 are the top bytes of little-endian 32-bit fields: the mask count at 4
      // becomes 0x7F000002, and the first name's length at 8 becomes 0x7F000004.
      f.bytes[c.at] = c.value;
    }
    f.Write();
    CMaskArchive masks;
    EXPECT_FALSE(masks.Load(f.path.c_str(), "wipe2")) << c.name;
    EXPECT_EQ(masks.GetData().size, 0u) << c.name;
  }
}

// An archive written byte by byte from the format's layout, not by our writer.
TEST(MaskArchive, ReadsAnArchiveBuiltByHand) {
  const std::vector<uint8_t> bytes = testing_support::FromHex(R"(
    4D 4B 07 09                     | "MK", two bytes not used
    02 00 00 00                     | two masks
    04 00 00 00  77 69 70 65        | "wipe"
    11 11 11 11  22 22 22 22        | two values not used
    26 00 00 00  39 00 00 00        | 38 bytes at 0x39
    05 00 00 00  77 69 70 65 32     | "wipe2"
    00 00 00 00  00 00 00 00
    24 00 00 00  5F 00 00 00        | 36 bytes at 0x5F
    | 0x39: a stored container of 6 levels
    00 00 00 00  06 00 00 00  00*24
    00 10 20 30 40 FF
    | 0x5F: a stored container of 4 levels
    03 00 00 00  04 00 00 00  00*24
    80 81 82 83
  )");
  // A header of 8 bytes, index entries of 24 and 25, then containers of 38 and 36 make 131. The
  // containers therefore start at 57 (0x39) and 95 (0x5F), as the index says.
  ASSERT_EQ(bytes.size(), 131u);
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  const std::string path = folder.File("mask.dat");
  ASSERT_TRUE(testing_support::WriteBytes(path, bytes));
  CMaskArchive masks;
  const struct {
    const char* name;
    std::vector<uint8_t> levels;  // empty: not found
  } cases[] = {
      {"wipe", {0x00, 0x10, 0x20, 0x30, 0x40, 0xFF}},
      {"wipe2", {0x80, 0x81, 0x82, 0x83}},
      {"wip", {}},  // a prefix is not the name
      {"wipe22", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(masks.Load(path.c_str(), c.name), !c.levels.empty());
    if (c.levels.empty()) continue;
    EXPECT_EQ(std::vector<uint8_t>(masks.GetData().data, masks.GetData().data + masks.GetData().size), c.levels);
  }
  // Two hits and two misses share one read: a name that is not found does not send the reader back
  // to the index.
  EXPECT_EQ(masks.IndexReads(), 1u);
}
