/*
 * Builds a small archive in memory and parses its index with the loader's function, so writer and
 * reader must agree on the layout.
 */
#include <gtest/gtest.h>

#include "sound/SoundLoader.h"
#include "tools/soundpack/SoundPack.h"

namespace {

TEST(SoundPack, BuildsTheIndexTheLoaderReadsAndRefusesHiddenNames) {
  std::string bytes;
  std::string error;
  ASSERT_TRUE(soundpack::BuildArchive({{"a", "xyz"}, {"bb", "1234"}}, &bytes, &error));
  EXPECT_EQ(bytes.substr(0, 10), "SOUNDDATE ");
  std::vector<SoundArchiveEntry> index;
  ASSERT_TRUE(ParseSoundArchiveIndex(reinterpret_cast<const uint8_t*>(bytes.data()),
                                     static_cast<uint32_t>(bytes.size()), &index));
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[0].name, "a");
  // After 14 bytes each entry takes its name's length plus 8: 9 for a, 10 for bb.
  EXPECT_EQ(index[0].dataOffset, 14u + 9u + 10u);
  EXPECT_EQ(bytes.substr(index[1].dataOffset), "1234");
  // Refused because the earlier name begins with the later one.
  EXPECT_FALSE(soundpack::BuildArchive({{"se_0910", "x"}, {"se_091", "y"}}, &bytes, &error));
  EXPECT_NE(error.find("hidden"), std::string::npos);
  EXPECT_FALSE(soundpack::BuildArchive({}, &bytes, &error));
}

}  // namespace
