// Finding sound entries by name prefix in a large index, against a walk of the index from
// its start: names that begin one another in any order, the empty name, bytes 0 and 0x82,
// and more name lengths asked for than the loader keeps tables for.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "sound/SoundLoader.h"
#include "tests/support/TestSupport.h"

namespace {

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The index, then one byte of data per entry plus `extra` for the last (the packer would
// refuse these orders, the format does not).
std::string ArchiveBytes(const std::vector<std::string>& names, uint32_t extra) {
  uint32_t indexEnd = kSoundArchiveHeaderSize;
  for (const std::string& n : names) indexEnd += kSoundArchiveRecordHeaderSize + static_cast<uint32_t>(n.size());
  std::string bytes(kSoundArchiveMagic, kSoundArchiveMagicSize);
  PutU32(bytes, static_cast<uint32_t>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    PutU32(bytes, indexEnd + static_cast<uint32_t>(i));
    PutU32(bytes, static_cast<uint32_t>(names[i].size()));
    bytes += names[i];
  }
  bytes.append(names.size() + extra, 'd');
  return bytes;
}

std::string RandomName(std::mt19937& rng, size_t longest) {
  static const char kBytes[] = {'a', 'b', '_', '1', '\0', '\x82'};
  std::string name(rng() % (longest + 1), 'a');
  for (char& c : name) c = kBytes[rng() % sizeof kBytes];
  return name;
}

struct Expected {
  bool found = false;
  uint32_t offset = 0, size = 0;
};

Expected Walk(const std::vector<SoundArchiveEntry>& index, uint32_t fileSize, const std::string& name) {
  for (size_t i = 0; i < index.size(); ++i) {
    if (index[i].name.compare(0, name.size(), name) != 0) continue;
    const uint32_t end = i + 1 < index.size() ? index[i + 1].dataOffset : fileSize;
    return Expected{true, index[i].dataOffset, end - index[i].dataOffset};
  }
  return {};
}

TEST(SoundArchiveLookup, PrefixesAreFoundAsAWalkFromTheStartFindsThem) {
  testing_support::TempFolder temp;
  std::mt19937 rng(17);
  // Three archives through one loader: each new one is indexed afresh.
  CSoundLoader loader;
  for (uint32_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) names.push_back(RandomName(rng, 7));
    const std::string bytes = ArchiveBytes(names, round);
    const std::string path = temp.File("a" + std::to_string(round) + ".vbd");
    std::ofstream(path, std::ios::binary) << bytes;
    std::vector<SoundArchiveEntry> index;
    ASSERT_TRUE(ParseSoundArchiveIndex(reinterpret_cast<const uint8_t*>(bytes.data()),
                                       static_cast<uint32_t>(bytes.size()), &index));

    ASSERT_TRUE(loader.OpenSoundArchive(path));
    ASSERT_EQ(loader.GetEntryCount(), 5000u);
    // Every length from 0 to 9, each asked for twice (the second time from its table).
    int found = 0;
    for (int pass = 0; pass < 2; ++pass) {
      for (int q = 0; q < 400; ++q) {
        const std::string name = q % 2 ? names[rng() % names.size()].substr(0, rng() % 9) : RandomName(rng, 9);
        const Expected expected = Walk(index, static_cast<uint32_t>(bytes.size()), name);
        Expected got;
        got.found = loader.FindArchiveEntry(name, &got.offset, &got.size);
        ASSERT_EQ(got.found, expected.found) << testing::PrintToString(name);
        if (!got.found) continue;
        ++found;
        EXPECT_EQ(got.offset, expected.offset) << testing::PrintToString(name);
        EXPECT_EQ(got.size, expected.size) << testing::PrintToString(name);
      }
    }
    EXPECT_GT(found, 400);
  }
}

}  // namespace
