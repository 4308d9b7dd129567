// Look-ups in large picture, animation and mask archives against a walk of the index from
// its start, and damage deep inside a large index.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "graphics/AnimeArchive.h"
#include "graphics/Image.h"
#include "graphics/ImageArchive.h"
#include "graphics/MaskArchive.h"
#include "host/Files.h"
#include "tests/support/TestSupport.h"
#include "tools/archives/ArchiveWriters.h"

namespace {

// Names that begin one another, a Shift-JIS one, and the empty name.
const std::vector<std::string> kGroups = {"a", "ab", "abc", "b", "\x94\x77\x8c\x69", ""};
const std::vector<std::string> kItems = {"x", "y", "z", "NO NAME", "NO NAME 2", "NO NAM", ""};

struct Folder {
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    EXPECT_TRUE(host::WriteFileAtomically(folder.File(name), bytes.data(), bytes.size()));
    return folder.File(name);
  }
};

// 3,000 pictures (an index of more than 100 KB, read in several blocks), each 1 x 1 and
// placed at its own position, so a rectangle tells which entry was found.
std::vector<uint8_t> LargeImageArchive() {
  std::mt19937 rng(21);
  std::vector<archives::Picture> pictures;
  for (int32_t i = 0; i < 3000; ++i) {
    archives::Picture p;
    p.group = kGroups[rng() % kGroups.size()];
    p.item = kItems[rng() % kItems.size()];
    if (rng() % 3 == 0) p.item += std::to_string(rng() % 5);
    p.width = p.height = 1;
    p.rect = RECT{i, 0, i + 1, 1};
    p.pixels = {0xFF000000u | static_cast<uint32_t>(i)};
    pictures.push_back(std::move(p));
  }
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(archives::BuildImageArchive(pictures, container::Format::Stored, bytes));
  return bytes;
}

// The lookup rule walked from the first entry.
int32_t FirstPicture(const std::vector<ImageEntry>& entries, const char* group, const char* item) {
  const size_t n = std::strlen(group);
  for (size_t i = 0; i < entries.size(); ++i) {
    const ImageEntry& e = entries[i];
    if (e.group.size() != n + 4 || e.group.compare(0, n, group) != 0) continue;
    if (!item || e.item.compare(0, 7, "NO NAME") == 0 || e.item == item) return static_cast<int32_t>(i);
  }
  return -1;
}

TEST(ArchiveLookup, PicturesAreFoundAsAWalkFromTheStartFindsThem) {
  Folder f;
  CImageArchive archive;
  ASSERT_TRUE(archive.Open(f.Write("large.pcd", LargeImageArchive()).c_str()));
  ASSERT_EQ(archive.GetEntryCount(), 3000u);
  std::vector<std::string> groups;
  for (const std::string& g : kGroups) {
    groups.insert(groups.end(), {g, g + ".png", g + ".pn", g + "x"});
  }
  std::vector<std::string> items = {"w", "NO NAMEx", "x9"};
  for (const std::string& i : kItems) {
    for (const char* digit : {"", "0", "4"}) items.push_back(i + digit);
  }
  int found = 0;
  for (const std::string& g : groups) {
    std::vector<const char*> asked = {nullptr};
    for (const std::string& i : items) asked.push_back(i.c_str());
    for (const char* item : asked) {
      const int32_t expected = FirstPicture(archive.Entries(), g.c_str(), item);
      RECT r;
      archive.GetRect(&r, g.c_str(), item);
      ASSERT_EQ(expected < 0 ? 0 : r.right, expected + 1) << g << " / " << (item ? item : "(none)");
      CMemImage image;
      ASSERT_EQ(image.LoadFromArchive(archive, g.c_str(), item), expected) << g << " / " << (item ? item : "(none)");
      if (expected >= 0) {
        ++found;
        EXPECT_EQ(image.GetBits()[0], 0xFF000000u | static_cast<uint32_t>(expected));
      }
    }
  }
  EXPECT_GT(found, 100);  // the queries mostly hit, and not all the same entry
}

TEST(ArchiveLookup, DamageDeepInALargeIndexRefusesTheArchiveAndForgetsTheOldOne) {
  Folder f;
  const std::vector<uint8_t> good = LargeImageArchive();
  CImageArchive archive;
  ASSERT_TRUE(archive.Open(f.Write("good.pcd", good).c_str()));
  // The index ends where the first picture's data begins; its last entry ends with the
  // item length, the item and the data offset.
  const size_t indexEnd = archive.Entries().front().dataOffset;
  const size_t lastItemSize = archive.Entries().back().item.size();
  const size_t lastItemLengthAt = indexEnd - 4 - lastItemSize - 4;
  // Cut inside the index at the edges of the reading blocks and well past them.
  for (size_t cut : {size_t{4096}, size_t{4097}, size_t{12288}, size_t{70000}, size_t{120000}}) {
    SCOPED_TRACE(cut);
    ASSERT_LT(cut, indexEnd);
    const std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(archive.Open(f.Write("cut.pcd", bytes).c_str()));
    RECT r;
    EXPECT_EQ(archive.GetRect(&r, "a", nullptr)->right, 0);
    EXPECT_EQ(archive.GetEntryCount(), 0u);
  }
  // An item length that runs past the file, in the last entry.
  std::vector<uint8_t> bytes = good;
  ASSERT_EQ(bytes[lastItemLengthAt], lastItemSize);
  for (int i = 0; i < 4; ++i) bytes[lastItemLengthAt + static_cast<size_t>(i)] = 0x7F;
  EXPECT_FALSE(archive.Open(f.Write("long.pcd", bytes).c_str()));
  ASSERT_TRUE(archive.Open(f.Write("good.pcd", good).c_str()));
  EXPECT_EQ(archive.GetEntryCount(), 3000u);
}

// 600 animations of one cel and one step each; the step time tells which one was found.
TEST(ArchiveLookup, AnimationsAreFoundAsAWalkFromTheStartFindsThem) {
  Folder f;
  std::mt19937 rng(5);
  std::vector<archives::Animation> animations;
  for (uint32_t i = 0; i < 600; ++i) {
    archives::Animation a;
    a.name = kGroups[rng() % kGroups.size()] + std::to_string(rng() % 40);
    a.stepTimes = {i};
    archives::Cel c;
    c.rect = RECT{0, 0, 1, 1};
    c.pixels = {0xFF000000u};
    c.track = {PartRec{}};
    a.cels.push_back(c);
    animations.push_back(std::move(a));
  }
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(archives::BuildAnimeArchive(animations, container::Format::Stored, bytes));
  CAnimeArchive archive;
  ASSERT_TRUE(archive.Open(f.Write("anime.pcd", bytes).c_str()));
  int found = 0;
  for (const std::string& g : kGroups) {
    for (int n = 0; n < 42; ++n) {
      for (const std::string& name : {g + std::to_string(n), g + std::to_string(n) + ".png"}) {
        int32_t expected = -1;
        for (size_t i = 0; i < animations.size() && expected < 0; ++i) {
          if (animations[i].name == name) expected = static_cast<int32_t>(i);  // stored: name + ".png"
        }
        AnimInfo info;
        uint32_t frames = 0;
        ASSERT_EQ(archive.GetAnimInfo(&info, &frames, name.c_str()), expected) << name;
        EXPECT_EQ(archive.Find(name.c_str()), expected >= 0) << name;
        if (expected < 0) continue;
        ++found;
        ASSERT_EQ(info.stepTimes.size(), 1u);
        EXPECT_EQ(info.stepTimes[0], static_cast<uint32_t>(expected));
      }
    }
  }
  EXPECT_GT(found, 100);
}

// 400 masks of two bytes each naming their entry, under names that repeat.
TEST(ArchiveLookup, MasksAreFoundAsAWalkFromTheStartFindsThem) {
  Folder f;
  std::mt19937 rng(8);
  std::vector<archives::Mask> masks;
  for (uint32_t i = 0; i < 400; ++i) {
    archives::Mask m;
    m.name = kGroups[rng() % kGroups.size()] + std::to_string(rng() % 50);
    m.levels = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)};
    masks.push_back(std::move(m));
  }
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(archives::BuildMaskArchive(masks, container::Format::Stored, bytes));
  const std::string path = f.Write("mask.dat", bytes);
  CMaskArchive archive;
  int found = 0;
  for (const std::string& g : kGroups) {
    for (int n = 0; n < 52; ++n) {
      const std::string name = g + std::to_string(n);
      int32_t expected = -1;
      for (size_t i = 0; i < masks.size() && expected < 0; ++i) {
        if (masks[i].name == name) expected = static_cast<int32_t>(i);
      }
      ASSERT_EQ(archive.Load(path.c_str(), name.c_str()), expected >= 0) << name;
      if (expected < 0) continue;
      ++found;
      ASSERT_EQ(archive.GetData().size, 2u);
      EXPECT_EQ(archive.GetData().data[0] | archive.GetData().data[1] << 8, expected) << name;
    }
  }
  EXPECT_EQ(archive.IndexReads(), 1u);
  EXPECT_GT(found, 100);
}

}  // namespace
