/*
 * Builds small sound archives, writes them to a temporary folder and checks how CSoundLoader and
 * ParseSoundArchiveIndex read them. Most archives come from the soundpack builder; the refusal
 * cases patch such bytes by hand, and the last test spells out a whole archive in hex, so builder
 * and loader cannot agree on a wrong layout unnoticed. Expected offsets are worked out from the
 * layout: 14 header bytes, then 8 bytes plus the name for each record, then the data. The tests
 * look at the loader through its kind, its entry count and its running count of reads.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "sound/SoundLoader.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TestSupport.h"
#include "tools/soundpack/SoundPack.h"

namespace {

// Gives the four bytes of v with the lowest first, the order of the archive's number fields, so
// U32(10) is 0A 00 00 00. The result can be spliced over a field without moving anything behind
// it.
std::string U32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

struct ArchiveFixture : ::testing::Test {
  // The stream is a temporary, so it is flushed and closed at the end of its statement, before the
  // path is returned. A named stream would still be open while the caller's loader reads the file.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(temp.File(name), std::ios::binary) << bytes;
    return temp.File(name);
  }

  // Uses EXPECT because a gtest ASSERT needs a function that returns void. After a failed build
  // the test goes on with whatever bytes there are.
  std::string Archive(const std::vector<soundpack::Entry>& entries) {
    std::string bytes;
    std::string error;
    EXPECT_TRUE(soundpack::BuildArchive(entries, &bytes, &error)) << error;
    return bytes;
  }

  // The length decides the size of the result and the seed its samples, so entries made with
  // different arguments can be told apart by either.
  std::string Wav(double seconds, uint32_t seed) {
    return soundgen::MakeWav(sound_test::Pattern(seconds, 22050, 1, seed));
  }

  testing_support::TempFolder temp;
};

TEST_F(ArchiveFixture, DamagedArchivesAreRefusedWithoutReadingOutOfBounds) {
  const std::string good = Archive({{"se_001", Wav(0.05, 1)}, {"se_002", Wav(0.05, 2)}});
  // Where the data starts with two six-letter names: 14 + 2 * 14 = 42. The records themselves
  // start at 14 and 28, each with its offset field first.
  const uint32_t firstOffset = 14 + 2 * (8 + 6);
  std::string decreasing = good;
  // Overwrites the second record's offset, at byte 28, with 41, one below the first entry's 42. An
  // entry's size is the distance to the next offset, so a decreasing pair would give a negative
  // size.
  decreasing.replace(14 + 14, 4, U32(firstOffset - 1));  // second entry before the first
  std::string pastEnd = good;
  // One past the file size is the smallest offset that lies beyond the end.
  pastEnd.replace(14 + 14, 4, U32(static_cast<uint32_t>(good.size()) + 1));
  std::string intoIndex = good;
  // Points the first entry at byte 10, the count field of the header.
  intoIndex.replace(14, 4, U32(10));
  // The substr(10) and substr(14) calls keep the rest of a good archive behind the changed magic
  // or count, so each of those cases differs from a valid file in one field.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no trailing space", "SOUNDDATE_" + good.substr(10)},
      {"zero count", "SOUNDDATE " + U32(0) + good.substr(14)},
      {"count too large for the file", "SOUNDDATE " + U32(0xFFFFFFFFu) + good.substr(14)},
      {"name runs past the end", "SOUNDDATE " + U32(1) + U32(22) + U32(1000) + "abcd"},
      {"offsets decrease", decreasing},
      {"offset past the end", pastEnd},
      {"offset inside the index", intoIndex},
      {"header only", "SOUNDDATE "},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    CSoundLoader loader;
    EXPECT_FALSE(loader.OpenSoundArchive(Write("bad.vbd", c.second)));
    // The load that opens the archive itself must refuse it as well, and must leave nothing bound
    // after the earlier failed open.
    EXPECT_FALSE(loader.LoadSoundFromArchive(temp.File("bad.vbd"), "se_001", 0));
    EXPECT_EQ(loader.GetKind(), SOUND_SOURCE_NONE);
    std::vector<SoundArchiveEntry> index;
    // Runs the parser on the bytes in memory, so a refusal here cannot come from file handling.
    EXPECT_FALSE(ParseSoundArchiveIndex(reinterpret_cast<const uint8_t*>(c.second.data()),
                                        static_cast<uint32_t>(c.second.size()), &index));
  }
  // The unpatched archive must open, otherwise the refusals above would prove nothing.
  CSoundLoader loader;
  EXPECT_TRUE(loader.OpenSoundArchive(Write("good.vbd", good)));
  EXPECT_EQ(loader.GetKind(), SOUND_SOURCE_ARCHIVE_INDEX);
  EXPECT_FALSE(loader.OpenSoundArchive(temp.File("missing.vbd")));
}

TEST_F(ArchiveFixture, NamesAreFoundByPrefixInIndexOrder) {
  // The three lengths differ so that a lookup that returns the wrong entry also shows a wrong
  // size.
  const std::string a = Wav(0.02, 1);
  const std::string b = Wav(0.03, 2);
  const std::string c = Wav(0.04, 3);
  const std::string bytes = Archive({{"se_09", a}, {"se_091", b}, {"se_0910", c}});
  CSoundLoader loader;
  ASSERT_TRUE(loader.OpenSoundArchive(Write("se.vbd", bytes)));
  // The names have 5, 6 and 7 letters, so the data starts at 14 + 13 + 14 + 15 = 56.
  const uint32_t first = 14 + (8 + 5) + (8 + 6) + (8 + 7);
  const struct {
    const char* name;
    bool found;
    uint32_t offset;
    uint32_t size;
  } cases[] = {
      {"se_09", true, first, static_cast<uint32_t>(a.size())},
      {"se_091", true, first + static_cast<uint32_t>(a.size()), static_cast<uint32_t>(b.size())},
      {"se_0910", true, first + static_cast<uint32_t>(a.size() + b.size()), static_cast<uint32_t>(c.size())},
      {"se_0911", false, 0, 0},
      {"", true, first, static_cast<uint32_t>(a.size())},
      {"se_09100", false, 0, 0},
  };
  // "se_09" begins all three names and the empty name begins any name, so both give the first
  // record. "se_0911" and "se_09100" begin none of them.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    uint32_t offset = 0;
    uint32_t size = 0;
    ASSERT_EQ(loader.FindArchiveEntry(k.name, &offset, &size), k.found);
    // A miss promises nothing here about the two outputs, so they are compared for hits alone.
    if (!k.found) continue;
    EXPECT_EQ(offset, k.offset);
    EXPECT_EQ(size, k.size) << "the last entry runs to the end of the file";
  }
}

TEST_F(ArchiveFixture, CachedSoundsAreReadOnceAndAnotherArchiveIsReindexed) {
  const std::string first = Write("System_b.vbd", Archive({{"sys_001", Wav(0.05, 1)}, {"sys_002", Wav(0.06, 2)}}));
  const std::string second = Write("SE_b.vbd", Archive({{"se_001", Wav(0.07, 3)}}));
  CSoundLoader loader;
  ASSERT_TRUE(loader.LoadSoundFromArchive(first, "sys_002", 1));
  EXPECT_EQ(loader.GetKind(), SOUND_SOURCE_WAV_MEMORY);
  const uint32_t size = loader.DataSize();
  EXPECT_EQ(loader.GetEntryReads(), 1u);
  ASSERT_TRUE(loader.LoadSoundFromArchive(first, "sys_002", 1));
  EXPECT_EQ(loader.GetEntryReads(), 1u) << "the second load comes from memory";
  EXPECT_EQ(loader.DataSize(), size);
  // With 0 as the last argument the sound is read each time: one read so far plus these two gives
  // 3.
  ASSERT_TRUE(loader.LoadSoundFromArchive(first, "sys_001", 0));
  ASSERT_TRUE(loader.LoadSoundFromArchive(first, "sys_001", 0));
  EXPECT_EQ(loader.GetEntryReads(), 3u) << "without the cache every load reads";

  ASSERT_TRUE(loader.LoadSoundFromArchive(second, "se_001", 0));
  // The first archive has two entries, so a count of 1 shows that its index was replaced.
  EXPECT_EQ(loader.GetEntryCount(), 1u) << "the other archive's index was read";
  EXPECT_FALSE(loader.LoadSoundFromArchive(second, "sys_001", 0));
  EXPECT_EQ(loader.GetKind(), SOUND_SOURCE_NONE) << "a failed load leaves nothing bound";
  EXPECT_FALSE(loader.LoadSoundCached(first, 1)) << "an archive is not a sound";
  loader.ClearCache();
  ASSERT_TRUE(loader.LoadSoundFromArchive(first, "sys_002", 1));
  // The count runs on through ClearCache. It stood at 3, se_001 made it 4, the two refused loads
  // add one between them, and this reload makes it 6.
  EXPECT_EQ(loader.GetEntryReads(), 6u) << "cleared caches read again";
}

// A file outside an archive follows the same rule: two cached loads of one path cost one read.
TEST_F(ArchiveFixture, LooseFilesThroughTheCache) {
  const std::string path = Write("M_01.dat", Wav(0.1, 9));
  CSoundLoader loader;
  ASSERT_TRUE(loader.LoadSoundCached(path, 1));
  ASSERT_TRUE(loader.LoadSoundCached(path, 1));
  EXPECT_EQ(loader.GetEntryReads(), 1u);
  EXPECT_FALSE(loader.LoadSoundCached(temp.File("none.dat"), 1));
}

}  // namespace

// An archive written byte by byte from the format's layout, not by our packer: two WAV
// files (8,000 Hz, 8-bit mono), the second name extending the first.
TEST_F(ArchiveFixture, ReadsAnArchiveBuiltByHand) {
  // The offsets add up by hand: 14 + 14 + 15 = 43 = 0x2B for the first WAV file, and 43 + 48 = 91
  // = 0x5B for the second.
  const std::vector<uint8_t> bytes = testing_support::FromHex(R"(
    53 4F 55 4E 44 44 41 54 45 20   | "SOUNDDATE "
    02 00 00 00                     | two entries
    2B 00 00 00  06 00 00 00  73 65 5F 30 30 31      | at 0x2B: "se_001"
    5B 00 00 00  07 00 00 00  73 65 5F 30 30 31 62   | at 0x5B: "se_001b"
    | 0x2B: RIFF/WAVE, PCM, 1 channel, 8000 Hz, 8000 bytes a second, blocks of 1, 8 bits
    52 49 46 46  28 00 00 00  57 41 56 45
    66 6D 74 20  10 00 00 00  01 00 01 00  40 1F 00 00  40 1F 00 00  01 00 08 00
    64 61 74 61  04 00 00 00  80 90 A0 B0
    | 0x5B: the same with two samples, up to the end of the file
    52 49 46 46  26 00 00 00  57 41 56 45
    66 6D 74 20  10 00 00 00  01 00 01 00  40 1F 00 00  40 1F 00 00  01 00 08 00
    64 61 74 61  02 00 00 00  7F 81
  )");
  // 43 index bytes plus files of 48 and 46 bytes. The check catches a typing slip in the hex
  // before it can look like a loader error.
  ASSERT_EQ(bytes.size(), 137u);
  const std::string path = temp.File("se.vbd");
  ASSERT_TRUE(testing_support::WriteBytes(path, bytes));
  CSoundLoader loader;
  ASSERT_TRUE(loader.OpenSoundArchive(path));
  const struct {
    const char* name;
    uint32_t offset, size;
    std::vector<uint8_t> samples;
  } cases[] = {
      {"se_001", 0x2B, 48, {0x80, 0x90, 0xA0, 0xB0}},  // the first of the two names it begins
      {"se_001b", 0x5B, 46, {0x7F, 0x81}},             // the last entry runs to the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t offset = 0, size = 0;
    ASSERT_TRUE(loader.FindArchiveEntry(c.name, &offset, &size));
    EXPECT_EQ(offset, c.offset);
    // This size is that of the whole WAV file, header included: 48 bytes for four samples.
    // DataSize below counts the sample bytes alone.
    EXPECT_EQ(size, c.size);
    ASSERT_TRUE(loader.LoadSoundFromArchive(path, c.name, 0));
    const WAVEFORMATEX* format = loader.GetWAVEFORMATEX();
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->channels, 1u);
    EXPECT_EQ(format->samplesPerSec, 8000u);
    EXPECT_EQ(format->bitsPerSample, 8u);
    EXPECT_EQ(loader.DataSize(), c.samples.size());
    // The buffer is larger than either sound, so the read must stop at the end of the data.
    // Cutting it to the received count makes the comparison cover length as well as content.
    std::vector<uint8_t> read(16, 0);
    uint32_t received = 0;
    loader.ReadData(read.data(), static_cast<uint32_t>(read.size()), &received);
    read.resize(received);
    EXPECT_EQ(read, c.samples);
  }
  uint32_t offset = 0, size = 0;
  // One letter longer than the longest name, so it begins neither of them.
  EXPECT_FALSE(loader.FindArchiveEntry("se_001bc", &offset, &size));
}
