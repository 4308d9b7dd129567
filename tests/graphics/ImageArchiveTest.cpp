/*
 * Builds picture archives in memory, writes them to a temporary a.pcd and reads them back through
 * CImageArchive and CMemImage. Most tests use Fixture, which keeps the built bytes so that a test
 * can patch a field and call Write again before opening the archive. Damage to the index has to
 * make Open fail, while damage to one picture has to fail only the load of that picture. One
 * archive is spelled out in hex, so that the reader is also checked against bytes its companion
 * writer did not produce.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/ImageArchive.h"
#include "host/Files.h"
#include "host/Text.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TestSupport.h"
#include "tools/archives/ArchiveWriters.h"

namespace {

// Makes a picture of one solid colour. The rect is derived from w and h, so size and rect agree;
// tests that need a mismatch patch the built bytes. Zero sides give an empty pixel list.
archives::Picture Pic(const std::string& group, const std::string& item, int32_t left, int32_t top, int32_t w,
                      int32_t h, uint32_t colour) {
  archives::Picture p;
  p.group = host::Utf8ToSjis(group);
  p.item = host::Utf8ToSjis(item);
  p.width = static_cast<uint32_t>(w);
  p.height = static_cast<uint32_t>(h);
  p.rect = RECT{left, top, left + w, top + h};
  p.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
  return p;
}

// Members are initialised in this order: folder has to come before path, which is made from it.
struct Fixture {
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  std::string path = folder.File("a.pcd");
  std::vector<uint8_t> bytes;

  // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this method, and
  // the calling test goes on.
  void Build(const std::vector<archives::Picture>& pictures, container::Format f = container::Format::Zlib) {
    std::string error;
    ASSERT_TRUE(archives::BuildImageArchive(pictures, f, bytes, &error)) << error;
    Write();
  }
  void Write() { ASSERT_TRUE(host::WriteFileAtomically(path, bytes.data(), bytes.size())); }
};

// Loads group/item; the loaded colour of the first pixel, or 0 when nothing loaded.
uint32_t LoadColour(CImageArchive& archive, const std::string& group, const char* item) {
  // A null item stays null, since it asks for the first picture of the group. sjisItem is a named
  // variable so that its c_str() outlives the load call.
  CMemImage image;
  const std::string sjisItem = item ? host::Utf8ToSjis(item) : "";
  // The load returns the entry's index, so 0 is a success and only a negative value means failure.
  // Pictures read through here need at least one pixel and a colour other than 0.
  if (image.LoadFromArchive(archive, host::Utf8ToSjis(group).c_str(), item ? sjisItem.c_str() : nullptr) < 0) return 0;
  return image.GetBits()[0];
}

}  // namespace

TEST(ImageArchive, RoundTripInEveryFormat) {
  for (auto format : {container::Format::Stored, container::Format::Zlib, container::Format::Bzip2}) {
    Fixture f;
    f.Build({Pic("背景", "朝", 10, 20, 3, 2, 0xFF112233u), Pic("背景", "夜", 0, 0, 800, 600, 0x80445566u)}, format);
    CImageArchive archive;
    ASSERT_TRUE(archive.Open(f.path.c_str()));
    CMemImage image;
    EXPECT_EQ(image.LoadFromArchive(archive, host::Utf8ToSjis("背景").c_str(), host::Utf8ToSjis("夜").c_str()), 1);
    EXPECT_EQ(image.GetWidth(), 800u);
    EXPECT_EQ(image.GetRectWidth(), 800);
    EXPECT_EQ(image.GetBits()[800 * 600 - 1], 0x80445566u);  // the last entry runs to the end of the file
    RECT r;
    // Reads the placement from the index without loading the picture; bottom is 20 + 2.
    archive.GetRect(&r, host::Utf8ToSjis("背景").c_str(), host::Utf8ToSjis("朝").c_str());
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 22);
  }
}

// The first entry that matches wins, in stored order. "ボタン" is found before the "NO NAME" entry,
// but "枠" comes after it and is hidden. In Shift-JIS "部品" takes 4 bytes and is stored as 8, while
// "部品2" is stored as 9, so the length keeps the two groups apart.
TEST(ImageArchive, NamingRules) {
  Fixture f;
  // Stored groups carry 4 more bytes than the group asked for.
  f.Build({Pic("部品", "ボタン", 0, 0, 1, 1, 0xFF000001u), Pic("部品", "NO NAME 予備", 0, 0, 1, 1, 0xFF000002u),
           Pic("部品", "枠", 0, 0, 1, 1, 0xFF000003u), Pic("部品2", "枠", 0, 0, 1, 1, 0xFF000004u)});
  CImageArchive archive;
  ASSERT_TRUE(archive.Open(f.path.c_str()));
  struct Case {
    const char* group;
    const char* item;
    uint32_t colour;
  } cases[] = {
      {"部品", "ボタン", 0xFF000001u},
      {"部品", nullptr, 0xFF000001u},  // no item: the first of the group
      {"部品", "枠", 0xFF000002u},     // an earlier "NO NAME" entry wins over the exact item
      {"部品2", "枠", 0xFF000004u},
      {"部", "ボタン", 0},             // the stored group must be exactly 4 bytes longer
      {"部品.png", "ボタン", 0},       // the full stored group does not match itself
      {"部品", "ボタ", 0xFF000002u},   // "NO NAME" matches any item
  };
  for (const Case& c : cases) EXPECT_EQ(LoadColour(archive, c.group, c.item), c.colour) << c.group;
  RECT none;
  // none is left uninitialised, so the 0 has to come from GetRect, which returns its rectangle
  // even when nothing matches.
  EXPECT_EQ(archive.GetRect(&none, "x", nullptr)->right, 0);
}

TEST(ImageArchive, DamagedArchivesAreRefused) {
  Fixture good;
  good.Build({Pic("g", "a", 0, 0, 2, 2, 0xFF00FF00u), Pic("g", "b", 0, 0, 2, 2, 0xFF0000FFu)});
  const std::vector<uint8_t> base = good.bytes;
  // Numbers are stored low byte first: 0x7FFFFFF0 is written as F0 FF FF 7F.
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  // Ten magic bytes and a 4-byte count put the first entry at 14. Its width, height and four rect
  // sides take 24 bytes, so the group length is at 38.
  const size_t firstEntry = 14, groupLength = firstEntry + 24;
  // Skips the group length, the group, the item length and the item: 38 + 4 + 5 + 4 + 1 = 52.
  const size_t firstOffset = groupLength + 4 + 5 + 4 + 1;  // group "g.png", item "a"
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  auto with = [&](const char* name, auto change) {
    std::vector<uint8_t> b = base;
    change(b);
    cases.push_back({name, b});
  };
  with("wrong tenth magic byte", [](auto& b) { b[9] = '_'; });
  with("zero entries", [&](auto& b) { put32(b, 10, 0); });
  with("huge count", [&](auto& b) { put32(b, 10, 0xFFFFFFFFu); });
  with("name length past the file", [&](auto& b) { put32(b, groupLength, 0x7FFFFFF0u); });
  with("descending data offsets", [&](auto& b) { put32(b, firstOffset, 0x7FFFFFF0u); });
  // 30 bytes end inside the first entry's rect, which runs up to byte 38.
  with("truncated index", [](auto& b) { b.resize(30); });
  with("empty file", [](auto& b) { b.clear(); });
  for (const Case& c : cases) {
    Fixture f;
    f.bytes = c.bytes;
    f.Write();
    CImageArchive archive;
    EXPECT_FALSE(archive.Open(f.path.c_str())) << c.name;
    // After a failed Open the archive object can still be asked, and finds nothing.
    EXPECT_EQ(LoadColour(archive, "g", "a"), 0u) << c.name;
  }
}

// The index stays valid here, so Open succeeds and the damage shows only on loading. Container
// data starts with a 32-byte header: offset 40 is 8 bytes into the zlib stream, offset 0 is the
// format and offset 4 the decoded size.
TEST(ImageArchive, DamagedPictureShowsOneBoxAndLeavesNothingLoaded) {
  struct Case {
    const char* name;
    size_t offsetInData;
    uint8_t value;
  } cases[] = {
      {"corrupt zlib stream", 40, 0x55},
      {"format id outside 0..3", 0, 7},
      {"decoded size differs from the rect", 4, 12},  // header claims 12 bytes: refused after decoding
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Build({Pic("g", "a", 0, 0, 16, 16, 0xFF00FF00u), Pic("g", "b", 0, 0, 2, 2, 0xFF0000FFu)});
    CImageArchive probe;
    ASSERT_TRUE(probe.Open(f.path.c_str()));
    const uint32_t dataA = probe.Entries()[0].dataOffset;
    if (c.offsetInData == 4) {
      // A stored container of 12 bytes for a 16 x 16 rect.
      f.bytes[dataA] = 0;
      f.bytes[dataA + 4] = 12;
      f.bytes[dataA + 5] = f.bytes[dataA + 6] = f.bytes[dataA + 7] = 0;
      // Keeps the header and 12 bytes of the first picture, where 16 x 16 pixels need 1024. The
      // second picture's data moves down to newB, so its offset in the index has to follow.
      f.bytes.erase(f.bytes.begin() + dataA + 32 + 12, f.bytes.begin() + probe.Entries()[1].dataOffset);
      const uint32_t newB = dataA + 32 + 12;
      // An entry has 36 fixed bytes plus its names, here 5 + 1. Two entries after the 14-byte
      // header end at 98, and the offset is the last field: 98 - 4 = 94.
      const size_t fieldB = 14 + 36 + 5 + 1 + 36 + 5 + 1 - 4;
      for (int i = 0; i < 4; ++i) f.bytes[fieldB + static_cast<size_t>(i)] = static_cast<uint8_t>(newB >> (8 * i));
    } else {
      f.bytes[dataA + c.offsetInData] = c.value;
    }
    f.Write();
    CImageArchive archive;
    ASSERT_TRUE(archive.Open(f.path.c_str())) << c.name;
    CMemImage image;
    EXPECT_EQ(image.LoadFromArchive(archive, "g", "a"), -1) << c.name;
    EXPECT_FALSE(image.HasPixels()) << c.name;
    EXPECT_EQ(image.GetRectWidth(), 0) << c.name;
    // The size mismatch is refused without a message box; the other two cases show one.
    const size_t expectedBoxes = c.offsetInData == 4 ? 0 : 1;
    ASSERT_EQ(f.hostEnv.backend.boxes.size(), expectedBoxes) << c.name;
    if (expectedBoxes) {
      EXPECT_EQ(f.hostEnv.backend.boxes[0].caption, host::Utf8ToSjis("確認"));
    }
    // The archive still serves its other pictures.
    EXPECT_EQ(LoadColour(archive, "g", "b"), 0xFF0000FFu) << c.name;
  }
}

TEST(ImageArchive, RectsNoPictureCanFillAreRefused) {
  // An empty picture whose rectangle is damaged: its area is 0 only by a product that does
  // not fit, or its sides do not fit the 32-bit width and height of an image.
  const RECT cases[] = {
      {INT32_MIN, 0, INT32_MAX, 0},          // zero rows, a width beyond 32 bits
      {INT32_MIN, INT32_MIN, 0, 0},          // 2^31 x 2^31 pixels: 4 bytes each wrap to 0
      {0, 0, 0x40000000, 0x40000000},        // 2^60 pixels
  };
  for (const RECT& r : cases) {
    Fixture f;
    f.Build({Pic("g", "a", 0, 0, 0, 0, 0), Pic("g", "b", 0, 0, 1, 1, 0xFF0000FFu)}, container::Format::Stored);
    // The rect of the first entry follows its width and height.
    const size_t rectAt = 14 + 8;
    const int32_t sides[] = {r.left, r.top, r.right, r.bottom};
    for (size_t i = 0; i < 16; ++i) {
      // Byte i belongs to side i / 4. The cast to unsigned gives negative sides their two's
      // complement bytes, so INT32_MIN becomes 00 00 00 80.
      f.bytes[rectAt + i] = static_cast<uint8_t>(static_cast<uint32_t>(sides[i / 4]) >> (8 * (i % 4)));
    }
    f.Write();
    CImageArchive archive;
    ASSERT_TRUE(archive.Open(f.path.c_str()));
    CMemImage image;
    EXPECT_EQ(image.LoadFromArchive(archive, "g", "a"), -1) << r.left << "," << r.top << "," << r.right;
    EXPECT_EQ(image.GetRectWidth(), 0);
    EXPECT_EQ(LoadColour(archive, "g", "b"), 0xFF0000FFu);
  }
  // The same empty picture with its own rectangle is a valid, empty picture.
  Fixture f;
  f.Build({Pic("g", "a", 3, 4, 0, 0, 0)}, container::Format::Stored);
  CImageArchive archive;
  ASSERT_TRUE(archive.Open(f.path.c_str()));
  CMemImage image;
  // 0 is the index of the first entry: an empty picture loads successfully but has no pixels.
  EXPECT_EQ(image.LoadFromArchive(archive, "g", "a"), 0);
  EXPECT_FALSE(image.HasPixels());
}

// An archive written byte by byte from the format's layout, not by our writer: two entries
// of one group, the second named "NO NAME1", names stored inverted, stored containers.
TEST(ImageArchive, ReadsAnArchiveBuiltByHand) {
  const std::vector<uint8_t> bytes = testing_support::FromHex(R"(
    49 4D 41 47 45 44 41 54 45 20   | "IMAGEDATE "
    02 00 00 00                     | two entries
    | entry 0: 2 x 1 placed at (10, 20)-(12, 21), group "sky0001", item "day", data at 0x6F
    02 00 00 00  01 00 00 00
    0A 00 00 00  14 00 00 00  0C 00 00 00  15 00 00 00
    07 00 00 00  8C 94 86 CF CF CF CE     | ~"sky0001"
    03 00 00 00  9B 9E 86                 | ~"day"
    6F 00 00 00
    | entry 1: 1 x 1 at (0, 0)-(1, 1), group "sky0002", item "NO NAME1", data at 0x97
    01 00 00 00  01 00 00 00
    00 00 00 00  00 00 00 00  01 00 00 00  01 00 00 00
    07 00 00 00  8C 94 86 CF CF CF CD     | ~"sky0002"
    08 00 00 00  B1 B0 DF B1 BE B2 BA CE  | ~"NO NAME1"
    97 00 00 00
    | 0x6F: a stored container of 8 bytes: pixels B G R A
    00 00 00 00  08 00 00 00  00*24
    33 22 11 FF  66 55 44 80
    | 0x97: a stored container of 4 bytes, running to the end of the file
    00 00 00 00  04 00 00 00  00*24
    01 02 03 04
  )");
  // Guards the hand-written offsets: 14 header bytes and entries of 46 and 51 end at 111 = 0x6F;
  // 40 bytes of data lead to 151 = 0x97, and 36 more to 187.
  ASSERT_EQ(bytes.size(), 187u);
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  ASSERT_TRUE(testing_support::WriteBytes(folder.File("a.pcd"), bytes));
  CImageArchive archive;
  ASSERT_TRUE(archive.Open(folder.File("a.pcd").c_str()));
  ASSERT_EQ(archive.GetEntryCount(), 2u);
  EXPECT_EQ(archive.Entries()[0].group, "sky0001");
  EXPECT_EQ(archive.Entries()[1].item, "NO NAME1");
  const struct {
    const char* group;
    const char* item;
    int32_t index;  // -1: nothing
    std::vector<uint32_t> pixels;
  } cases[] = {
      {"sky", "day", 0, {0xFF112233u, 0x80445566u}},
      {"sky", nullptr, 0, {0xFF112233u, 0x80445566u}},  // no item: the group's first
      {"sky", "night", 1, {0x04030201u}},               // "NO NAME" takes any item
      {"sky0", "day", -1, {}},                          // the stored group is not 4 longer
      {"sky0001", "day", -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " / " + (c.item ? c.item : "(none)"));
    CBuffer<uint8_t> pixels;
    // index starts at 99 so that a load which does not set it cannot pass for entry 0.
    uint32_t width = 0, height = 0, index = 99;
    RECT rect{};
    const bool loaded = archive.Load(&pixels, &width, &height, &rect, c.group, c.item, &index);
    ASSERT_EQ(loaded, c.index >= 0);
    if (!loaded) continue;
    EXPECT_EQ(index, static_cast<uint32_t>(c.index));
    // Read as little-endian words, the bytes 33 22 11 FF become 0xFF112233.
    EXPECT_EQ(testing_support::Words(pixels.data, pixels.size), c.pixels);
    const RECT expected = c.index == 0 ? RECT{10, 20, 12, 21} : RECT{0, 0, 1, 1};
    EXPECT_EQ(std::vector<int32_t>({rect.left, rect.top, rect.right, rect.bottom}),
              std::vector<int32_t>({expected.left, expected.top, expected.right, expected.bottom}));
    EXPECT_EQ(width, c.index == 0 ? 2u : 1u);
    EXPECT_EQ(height, 1u);
  }
  RECT placed{};
  // "night" is not stored, so this also resolves through "NO NAME1"; entry 0 would give 12.
  archive.GetRect(&placed, "sky", "night");
  EXPECT_EQ(placed.right, 1);
}
