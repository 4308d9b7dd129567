/*
 * These tests build small animation archives, write them to a temporary folder and read them back
 * through CAnimeArchive and CAnimeImage. The shared fixture holds both the archive's bytes and its
 * path, so a test can change bytes, write the file again and then open it with a new reader.
 * Damage to the index has to fail at Open, while damage to a cel's record or data passes Open and
 * has to fail at Load. The last test reads a byte-by-byte archive, so an error shared by the
 * writer and the reader cannot hide there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/AnimeArchive.h"
#include "graphics/AnimeImage.h"
#include "host/Files.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TestSupport.h"
#include "tools/archives/ArchiveWriters.h"

namespace {

// The field first is not set here, so it keeps whatever PartRec gives it. The hand-built archive
// below checks that field.
PartRec At(uint32_t visible, int32_t x, int32_t y, uint32_t opacity) {
  PartRec p;
  p.visible = visible;
  p.x = x;
  p.y = y;
  p.opacity = opacity;
  return p;
}

// The rectangle starts at (5, 6) rather than the origin, so a source rectangle can be told from
// one that was merely zeroed. With w or h of 0 the cel has no pixels at all. The track needs one
// record for each step of the animation.
archives::Cel Cel(int32_t w, int32_t h, uint32_t colour, std::vector<PartRec> track) {
  archives::Cel c;
  c.rect = RECT{5, 6, 5 + w, 6 + h};
  c.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
  c.track = std::move(track);
  return c;
}

// Two animations: "LOGO" with two cels over four steps, "FADE" with one cel.
std::vector<archives::Animation> Sample() {
  archives::Animation logo;
  logo.name = "LOGO";
  logo.width = 640;
  logo.height = 480;
  logo.markStep = 2;
  logo.stepTimes = {10, 20, 30, 40};
  logo.cels.push_back(Cel(4, 3, 0xFFFF0000u,
                          {At(0, 0, 0, 255), At(1, 10, 20, 255), At(1, 10, 20, 255), At(1, 10, 20, 128)}));
  logo.cels.push_back(Cel(2, 2, 0xFF00FF00u,
                          {At(1, 1, 2, 255), At(0x101, 1, 2, 255), At(0, 1, 2, 255), At(0, 1, 2, 255)}));
  archives::Animation fade;
  fade.name = "FADE";
  fade.stepTimes = {5};
  fade.cels.push_back(Cel(1, 1, 0xFF0000FFu, {At(1, 0, 0, 255)}));
  return {logo, fade};
}

// Members are initialised in the order they are declared, and path asks folder for its name, so
// folder must stay above it. Tests edit bytes and call Write again to replace the file under the
// same path.
struct Fixture {
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  std::string path = folder.File("a.pcd");
  std::vector<uint8_t> bytes;
  Fixture() {
    std::string error;
    EXPECT_TRUE(archives::BuildAnimeArchive(Sample(), container::Format::Zlib, bytes, &error)) << error;
    Write();
  }
  // ASSERT_TRUE returns from the function on failure, which a constructor does not allow, so the
  // write has a void method of its own and the constructor itself uses EXPECT_TRUE.
  void Write() { ASSERT_TRUE(host::WriteFileAtomically(path, bytes.data(), bytes.size())); }
};

}  // namespace

TEST(AnimeArchive, LookupAndFrames) {
  Fixture f;
  CAnimeArchive archive;
  ASSERT_TRUE(archive.Open(f.path.c_str()));
  EXPECT_TRUE(archive.Find("LOGO"));
  EXPECT_FALSE(archive.Find("LOGO.png"));  // the full stored name does not match
  // A match needs a stored name exactly four bytes longer than the query: "LOGO" is stored as the
  // 8 bytes "LOGO.png", while "LOG" would need a name of 7.
  EXPECT_FALSE(archive.Find("LOG"));
  AnimInfo info;
  uint32_t frames = 0;
  // The return value is the animation's index, so 0 is a valid hit and only -1 means that nothing
  // was found.
  EXPECT_EQ(archive.GetAnimInfo(&info, &frames, "MISSING"), -1);
  ASSERT_EQ(archive.GetAnimInfo(&info, &frames, "FADE"), 1);
  EXPECT_EQ(frames, 1u);
  EXPECT_EQ(info.stepTimes, std::vector<uint32_t>{5});

  CBuffer<uint8_t> pixels;
  RECT rect;
  uint32_t w = 0, h = 0;
  std::vector<PartRec> parts;
  EXPECT_FALSE(archive.LoadFrame(&pixels, &rect, &w, &h, &parts, 0, 2));  // frame = frameCount
  ASSERT_TRUE(archive.LoadFrame(&pixels, &rect, &w, &h, &parts, 0, 1));
  EXPECT_EQ(w, 640u);  // the canvas, not the rect
  EXPECT_EQ(rect.right - rect.left, 2);
  ASSERT_TRUE(archive.LoadFrame(&pixels, &rect, &w, &h, &parts, 0, 0));
  // Frame 0 is asked for again, but of the other animation. A table cached without regard to the
  // animation would return LOGO's red cel instead of FADE's blue one.
  ASSERT_TRUE(archive.LoadFrame(&pixels, &rect, &w, &h, &parts, 1, 0));
  EXPECT_EQ(reinterpret_cast<uint32_t*>(pixels.data)[0], 0xFF0000FFu);  // not a stale cached table
  // Three loads succeeded but only two tables were read: both frames of animation 0 share one
  // read, and animation 1 needs the second.
  EXPECT_EQ(archive.FrameTableReads(), 2u);
}

// Each state compares a cel's record with that of the step before. Cel 0 is hidden, appears at
// step 1, stays the same at step 2 and changes at step 3, where its opacity drops from 255 to 128.
// Cel 1 is visible from the first step and disappears at step 2.
TEST(AnimeImage, CelStates) {
  Fixture f;
  CAnimeArchive archive;
  ASSERT_TRUE(archive.Open(f.path.c_str()));
  CAnimeImage anim;
  ASSERT_TRUE(anim.Load(&archive, "LOGO"));
  EXPECT_EQ(anim.GetCelCount(), 2u);
  EXPECT_EQ(anim.GetMarkStep(), 2u);
  EXPECT_EQ(anim.GetStepTime(3), 40u);
  EXPECT_EQ(anim.GetStepTime(4), 0u);  // ends a running animation
  // No cel of the sample is ever placed at -9, so a left edge that still holds this value shows
  // that the call did not write the rectangle.
  const RECT sentinel{-9, -9, -9, -9};
  struct Case {
    uint32_t step, cel;
    CelChange change;
    bool written;
  } cases[] = {
      {0, 0, CEL_HIDDEN, false},    {0, 1, CEL_SHOWN, true},     {1, 0, CEL_SHOWN, true},
      {2, 0, CEL_UNCHANGED, false}, {3, 0, CEL_CHANGED, true},   {1, 1, CEL_UNCHANGED, false},  // only the low byte
      {2, 1, CEL_HIDDEN_NOW, true}, {3, 1, CEL_HIDDEN, false},   {4, 0, CEL_OUT_OF_RANGE, false},
      {0, 2, CEL_OUT_OF_RANGE, false},
  };
  for (const Case& c : cases) {
    // The rectangles are reset for each case, otherwise a value written by an earlier case would
    // pass for a write by this one.
    RECT dest = sentinel, src = sentinel;
    uint8_t opacity = 7;
    EXPECT_EQ(anim.GetCelState(c.step, c.cel, &dest, &src, &opacity), c.change) << c.step << "," << c.cel;
    EXPECT_EQ(dest.left != -9, c.written) << c.step << "," << c.cel;
  }
  RECT dest, src;
  uint8_t opacity = 0;
  // The destination is the track position plus the cel's size: x 10 and width 4 give right 14, y
  // 20 and height 3 give bottom 23. The source keeps the cel's own rectangle, which starts at 5.
  anim.GetCelState(3, 0, &dest, &src, &opacity);
  EXPECT_EQ(dest.left, 10);
  EXPECT_EQ(dest.right, 14);
  EXPECT_EQ(dest.bottom, 23);
  EXPECT_EQ(src.left, 5);
  EXPECT_EQ(opacity, 128);
}

TEST(AnimeImage, FailedLoadLeavesNothingHalfLoaded) {
  Fixture f;
  CAnimeArchive probe;
  ASSERT_TRUE(probe.Open(f.path.c_str()));
  // Damage the second cel's container of LOGO: its data comes after the first one's.
  CBuffer<uint8_t> pixels;
  RECT rect;
  uint32_t w, h;
  std::vector<PartRec> parts;
  ASSERT_TRUE(probe.LoadFrame(&pixels, &rect, &w, &h, &parts, 0, 0));
  std::string tail(f.bytes.begin(), f.bytes.end());
  const size_t second = tail.rfind(std::string("\x78", 1));  // zlib stream of the last cel
  ASSERT_NE(second, std::string::npos);
  // A container starts with 32 bytes: the format id, the size and 24 more bytes. Stepping back 32
  // from the stream therefore lands on the lowest byte of the id.
  f.bytes[second - 32] = 9;  // its container's format id
  f.Write();
  CAnimeArchive archive;
  ASSERT_TRUE(archive.Open(f.path.c_str()));
  CAnimeImage anim;
  // LOGO still loads, which gives the object two cels and an index that the failing load of FADE
  // must then clear. Open succeeds as well, because it does not check the cels' data.
  ASSERT_TRUE(anim.Load(&archive, "LOGO"));
  EXPECT_FALSE(anim.Load(&archive, "FADE"));
  EXPECT_EQ(anim.GetCelCount(), 0u);
  EXPECT_EQ(anim.GetAnimIndex(), -1);
  RECT d, s;
  uint8_t o;
  EXPECT_EQ(anim.GetCelState(0, 0, &d, &s, &o), CEL_OUT_OF_RANGE);
  EXPECT_FALSE(anim.Load(&archive, "NONE"));
}

// The sample's LOGO has four steps, a first step time of 10 and mark step 2, so each zero expected
// at the end differs from what the earlier load left behind.
TEST(AnimeImage, MissingNameLeavesNoStepsOfTheAnimationBefore) {
  Fixture f;
  CAnimeArchive archive;
  ASSERT_TRUE(archive.Open(f.path.c_str()));
  CAnimeImage anim;
  ASSERT_TRUE(anim.Load(&archive, "LOGO"));
  EXPECT_FALSE(anim.Load(&archive, "NONE"));
  // A bound animation that failed to load must end at once, not play the old timeline.
  EXPECT_EQ(anim.GetStepCount(), 0u);
  EXPECT_EQ(anim.GetStepTime(0), 0u);
  EXPECT_EQ(anim.GetMarkStep(), 0u);
}

TEST(AnimeArchive, DamagedIndexesAreRefused) {
  Fixture good;
  const std::vector<uint8_t> base = good.bytes;
  // The index starts with a 10-byte signature and a 4-byte count, followed by 4 bytes for each
  // animation. With two animations the first header is at 14 + 8 = 22.
  const size_t firstHeader = 14 + 8;
  // Numbers in the archive are little-endian, so the lowest byte goes first.
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  // After the name length (4) and "LOGO.png" (8) come width, height, cel count and frame table
  // offset (16), which puts the step count at 22 + 28 = 50. The count of step times follows three
  // values later, at 62.
  const size_t nameLength = firstHeader, stepCount = firstHeader + 4 + 8 + 16, stepTimes = stepCount + 12;
  // Each case replaces one 32-bit field. The step-time count 0x40000000 times 4 bytes is exactly
  // 2^32, which a 32-bit size would wrap to 0 and so let past a simple length check.
  struct Case {
    const char* name;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"zero animations", 10, 0},
      {"huge animation count", 10, 0xFFFFFFF0u},
      {"name length past the file", nameLength, 0x7FFFFFFFu},
      {"step count differs from its times", stepCount, 5},
      {"huge step-time count", stepTimes, 0x40000000u},
      {"frame table past the file", firstHeader + 4 + 8 + 12, 0x7FFFFFF0u},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.bytes = base;
    put32(f.bytes, c.at, c.value);
    f.Write();
    CAnimeArchive archive;
    EXPECT_FALSE(archive.Open(f.path.c_str())) << c.name;
    CAnimeImage anim;
    // An archive that was refused must not serve any animation either, even though the name itself
    // is undamaged in the file.
    EXPECT_FALSE(anim.Load(&archive, "LOGO")) << c.name;
  }
}

TEST(AnimeArchive, CelRectsNoPictureCanFillAreRefused) {
  // An empty cel whose rectangle is damaged: the area is 0 only by a product that does not
  // fit, or a side does not fit 32 bits (the cel's screen rectangle would overflow).
  const RECT cases[] = {
      {INT32_MIN, 0, INT32_MAX, 0},
      {INT32_MIN, INT32_MIN, 0, 0},
      {0, 0, 0x7FFFFFFF, 0},
  };
  // The track places the cel at x = 100. The third rectangle's width of 2147483647 still fits 32
  // bits, but its right edge on screen, 100 + 2147483647, does not. In the second one, 2^31 by
  // 2^31 pixels of 4 bytes make 2^64, which wraps to 0.
  archives::Animation a;
  a.name = "LOGO";
  a.stepTimes = {10};
  a.cels.push_back(Cel(0, 0, 0, {At(1, 100, 0, 255)}));
  for (const RECT& r : cases) {
    Fixture f;
    std::string error;
    ASSERT_TRUE(archives::BuildAnimeArchive({a}, container::Format::Stored, f.bytes, &error)) << error;
    // With one animation the header is at 14 + 4. Name length, the 8-byte name, width, height and
    // cel count come before the offset of the frame table, so that offset is at 42.
    const size_t tableField = 14 + 4 + 4 + 8 + 12;
    const size_t table = f.bytes[tableField] | f.bytes[tableField + 1] << 8 | f.bytes[tableField + 2] << 16;
    const int32_t sides[] = {r.left, r.top, r.right, r.bottom};
    // A cel's record opens with its rectangle as four little-endian values, so byte i belongs to
    // side i / 4 and is shifted by 8 * (i % 4).
    for (size_t i = 0; i < 16; ++i) {
      f.bytes[table + i] = static_cast<uint8_t>(static_cast<uint32_t>(sides[i / 4]) >> (8 * (i % 4)));
    }
    f.Write();
    CAnimeArchive archive;
    ASSERT_TRUE(archive.Open(f.path.c_str()));
    CAnimeImage anim;
    EXPECT_FALSE(anim.Load(&archive, "LOGO")) << r.left << "," << r.top << "," << r.right;
    RECT d, s;
    uint8_t o;
    EXPECT_EQ(anim.GetCelState(0, 0, &d, &s, &o), CEL_OUT_OF_RANGE);
  }
}

// An archive written byte by byte from the format's layout, not by our writer: one
// animation "wave_0001" of two cels over two steps, names as stored, stored containers.
TEST(AnimeArchive, ReadsAnArchiveBuiltByHand) {
  const std::vector<uint8_t> bytes = testing_support::FromHex(R"(
    41 4E 49 4D 45 49 4D 41 47 45   | "ANIMEIMAGE"
    01 00 00 00                     | one animation
    2C 01 00 00                     | the table after the count (not used)
    | 0x12: the header
    09 00 00 00  77 61 76 65 5F 30 30 30 31   | name "wave_0001"
    40 00 00 00  20 00 00 00        | canvas 64 x 32
    02 00 00 00                     | 2 cels
    53 00 00 00                     | frame table at 0x53
    02 00 00 00                     | 2 steps
    07 00 00 00                     | the second header value
    01 00 00 00                     | mark step 1
    02 00 00 00  05 00 00 00  0A 00 00 00   | step times 5 and 10
    01 00 00 00  33 00 00 00        | one value (not used)
    00 00 00 00                     | no values (not used)
    | 0x53: cel 0 at (1, 2)-(3, 3), data at 0xCB; per step: -, visible, x, y, opacity
    01 00 00 00  02 00 00 00  03 00 00 00  03 00 00 00
    CB 00 00 00
    00 00 00 00  01 00 00 00  05 00 00 00  06 00 00 00  FF 00 00 00
    00 00 00 00  00 00 00 00  FF FF FF FF  00 00 00 00  80 00 00 00
    | cel 1 at (0, 0)-(1, 1), data at 0xF7
    00 00 00 00  00 00 00 00  01 00 00 00  01 00 00 00
    F7 00 00 00
    00 00 00 00  01 00 00 00  00 00 00 00  00 00 00 00  C8 00 00 00
    09 00 00 00  00 01 00 00  0A 00 00 00  14 00 00 00  FF 01 00 00
    | 0xCB: cel 0's data: its size, then a stored container of 2 pixels
    28 00 00 00
    00 00 00 00  08 00 00 00  00*24
    10 20 30 FF  40 50 60 70
    | 0xF7: cel 1's data
    24 00 00 00
    00 00 00 00  04 00 00 00  00*24
    AA BB CC DD
  )");
  // The last data block starts at 0xF7 = 247 and takes 4 bytes of size, 32 of container header and
  // 4 of pixel: 287. A typing slip in the dump shows here before it can confuse the reader's
  // results.
  ASSERT_EQ(bytes.size(), 287u);
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  ASSERT_TRUE(testing_support::WriteBytes(folder.File("anime.pcd"), bytes));
  CAnimeArchive archive;
  ASSERT_TRUE(archive.Open(folder.File("anime.pcd").c_str()));
  // Only the length and the beginning of a name are compared. "wave_" has 5 bytes and the stored
  // name 9, so "0001" is passed over just as ".png" is elsewhere.
  EXPECT_TRUE(archive.Find("wave_"));
  EXPECT_FALSE(archive.Find("wave_0001")) << "the stored name is 4 bytes longer than the query";
  AnimInfo info;
  uint32_t frames = 0;
  ASSERT_EQ(archive.GetAnimInfo(&info, &frames, "wave_"), 0);
  EXPECT_EQ(frames, 2u);
  EXPECT_EQ(info.stepCount, 2u);
  EXPECT_EQ(info.second, 7u);
  EXPECT_EQ(info.markStep, 1u);
  EXPECT_EQ(info.stepTimes, (std::vector<uint32_t>{5, 10}));
  EXPECT_EQ(info.unused1, (std::vector<uint32_t>{0x33}));
  EXPECT_TRUE(info.unused2.empty());
  // int64_t holds both the negative positions and the full unsigned range, so -1 cannot be
  // mistaken for 0xFFFFFFFF.
  const auto fields = [](const PartRec& p) { return std::vector<int64_t>{p.first, p.visible, p.x, p.y, p.opacity}; };
  // Pixels are listed as little-endian words, so the bytes 10 20 30 FF become 0xFF302010. The
  // values 0x100 and 0x1FF must arrive whole: the reader does not cut them to a byte.
  const struct {
    RECT rect;
    std::vector<uint32_t> pixels;
    std::vector<std::vector<int64_t>> steps;
  } cels[] = {
      {{1, 2, 3, 3}, {0xFF302010u, 0x70605040u}, {{0, 1, 5, 6, 255}, {0, 0, -1, 0, 128}}},
      {{0, 0, 1, 1}, {0xDDCCBBAAu}, {{0, 1, 0, 0, 200}, {9, 0x100, 10, 20, 0x1FF}}},
  };
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    CBuffer<uint8_t> pixels;
    RECT rect{};
    uint32_t width = 0, height = 0;
    std::vector<PartRec> parts;
    ASSERT_TRUE(archive.LoadFrame(&pixels, &rect, &width, &height, &parts, 0, i));
    EXPECT_EQ(std::vector<int32_t>({rect.left, rect.top, rect.right, rect.bottom}),
              std::vector<int32_t>({cels[i].rect.left, cels[i].rect.top, cels[i].rect.right, cels[i].rect.bottom}));
    EXPECT_EQ(width, 64u) << "the canvas size, not the cel's";
    EXPECT_EQ(height, 32u);
    EXPECT_EQ(testing_support::Words(pixels.data, pixels.size), cels[i].pixels);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(fields(parts[0]), cels[i].steps[0]);
    EXPECT_EQ(fields(parts[1]), cels[i].steps[1]);
  }
  // Both cels lie in the frame table of the one animation, so loading the second reuses the first
  // read.
  EXPECT_EQ(archive.FrameTableReads(), 1u);
}
