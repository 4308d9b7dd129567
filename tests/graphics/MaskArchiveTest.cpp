#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/MaskArchive.h"
#include "host/Files.h"
#include "tests/support/TestSupport.h"
#include "tools/archives/ArchiveWriters.h"

namespace {

struct Fixture {
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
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
      f.bytes[c.at] = c.value;
    }
    f.Write();
    CMaskArchive masks;
    EXPECT_FALSE(masks.Load(f.path.c_str(), "wipe2")) << c.name;
    EXPECT_EQ(masks.GetData().size, 0u) << c.name;
  }
}
