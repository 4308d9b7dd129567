/*
 * Loads script images that are well formed, damaged in one place or written by hand, and checks
 * what CScriptFile makes of them. An image is the code, then a string table, then a label table,
 * and its last 8 bytes give the end of the code and the start of the label table. Most images come
 * from TestImage, and StoredContainer wraps them where the file path through Load is tested. After
 * a load the tests move the cursor with Rewind or a jump and read opcodes and operands from there.
 * Damage inside an image gives false with a text in LastError, while a broken container throws.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ScriptFile.h"
#include "platform/Compression.h"
#include "tests/game/ScriptTestImage.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TestSupport.h"

using script_test::StoredContainer;
using script_test::TestImage;

namespace {

// Writes the low byte first, as the image stores its numbers, and changes four bytes in place. The
// image keeps its size, unlike with Put32, which appends.
void Patch32(std::vector<uint8_t>& image, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The 68-byte example image: label 0 "start" computes 7 - 2 into flag 100.
std::vector<uint8_t> ExampleImage() {
  // The code takes 0x24 bytes, the string table 8 (a count, a 16-bit length, "v1.0" and its zero),
  // the one label record 16 and the closing two words 8. That is 36 + 8 + 16 + 8 = 68, with the
  // label table at 0x2C. The damage cases below patch these offsets, so a change here moves them
  // all.
  TestImage t;
  t.LabelHeader(0, "start").SavePoint(0, 0, 1).Push(7).Push(2).Byte(0x19).PopFlag(100).Byte(0x00);
  t.Label(0, {0});
  return t.Build();
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Binary mode, since a system that translates line ends would change any 0x0A byte of the image.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(ScriptFile, ParsesTheExampleImage) {
  const std::vector<uint8_t> image = ExampleImage();
  ASSERT_EQ(image.size(), 68u);
  CScriptFile script;
  ASSERT_TRUE(script.LoadImage(image)) << script.LastError();
  EXPECT_EQ(script.EndOfCode(), 0x24u);
  ASSERT_EQ(script.Strings().size(), 1u);
  // A starting value that is not the version, so the check shows that the call really wrote it.
  // The version is the first string of the table.
  std::string version = "unchanged";
  script.GetScriptVersion(version);
  EXPECT_EQ(version, "v1.0");
  ASSERT_EQ(script.Labels().size(), 1u);
  EXPECT_EQ(script.Labels()[0].entry0Offset, 0u);
  EXPECT_TRUE(script.JumpToLabel(0));
  EXPECT_EQ(script.Cursor(), 0u);
  // The opcode at offset 0 is that of the label header, the first instruction of the example.
  EXPECT_EQ(script.NextOpcode(), 0x2A);
}

TEST(ScriptFile, LoadsThroughTheContainer) {
  testing_support::TempFolder folder;
  const std::vector<uint8_t> container = StoredContainer(ExampleImage());
  // A header of 32 bytes and the 68 bytes of the image.
  ASSERT_EQ(container.size(), 100u);
  // Both formats must load and give the same 68 bytes. Format 4 is refused in the next test.
  for (uint32_t format : {0u, 3u}) {
    WriteFile(folder.File("script.skr"), StoredContainer(ExampleImage(), format));
    CScriptFile script;
    EXPECT_TRUE(script.Load(folder.File("script.skr"))) << script.LastError();
    EXPECT_EQ(script.Size(), 68u);
  }
  // A new object that has loaded nothing. A missing file, an empty file and an empty payload give
  // false without throwing, and the size stays 0.
  CScriptFile script;
  EXPECT_FALSE(script.Load(folder.File("missing.skr")));
  WriteFile(folder.File("empty.skr"), {});
  EXPECT_FALSE(script.Load(folder.File("empty.skr")));
  // An empty payload: nothing to parse.
  WriteFile(folder.File("nothing.skr"), StoredContainer({}));
  EXPECT_FALSE(script.Load(folder.File("nothing.skr")));
  EXPECT_EQ(script.Size(), 0u);
}

TEST(ScriptFile, DamagedContainersRaiseTheContainerError) {
  testing_support::TempFolder folder;
  std::vector<uint8_t> shortPayload = StoredContainer(ExampleImage());
  // The header still promises the full size, so the payload is one byte short of it.
  shortPayload.pop_back();
  WriteFile(folder.File("short.skr"), shortPayload);
  CScriptFile script;
  // Written out with try and catch because the message is checked too, which EXPECT_THROW cannot
  // do. The ADD_FAILURE line is reached only if nothing was thrown.
  try {
    script.Load(folder.File("short.skr"));
    ADD_FAILURE() << "no error";
  } catch (const compression::compression_error& e) {
    EXPECT_STREQ(e.what(), "compression error (xn:size)");
  }
  WriteFile(folder.File("format.skr"), StoredContainer(ExampleImage(), 4));
  // An unknown format is a different error from a damaged payload and has a type of its own.
  EXPECT_THROW(script.Load(folder.File("format.skr")), std::invalid_argument);
}

TEST(ScriptFile, RefusesDamagedImages) {
  const std::vector<uint8_t> good = ExampleImage();
  const size_t s = good.size();
  struct Case {
    const char* name;
    std::vector<uint8_t> image;
    const char* error;
  };
  std::vector<Case> cases;
  cases.push_back({"shorter than 8 bytes", {1, 2, 3, 4, 5, 6, 7}, "shorter than 8 bytes"});
  {
    std::vector<uint8_t> im = good;
    // The label table may start at S - 8 at the latest, which means it is empty. S - 7 is the
    // first value beyond that: 61 for this image of 68 bytes.
    Patch32(im, s - 4, static_cast<uint32_t>(s - 7));
    cases.push_back({"label table beyond S-8", im, "label table starts beyond"});
  }
  {
    std::vector<uint8_t> im = good;
    // The string table between code and labels needs at least its count byte, so the code end must
    // lie before the label table and not at it.
    Patch32(im, s - 8, 0x2C);  // C = L
    cases.push_back({"code end at the label table", im, "code does not end before"});
  }
  {
    std::vector<uint8_t> im = good;
    // Close to 2^32, where a check that adds to the value before comparing would wrap round and
    // accept it.
    Patch32(im, s - 8, 0xFFFFFFF0u);
    cases.push_back({"code end far outside", im, "code does not end before"});
  }
  {
    std::vector<uint8_t> im = good;
    // A record is 8 bytes of label number and entry count, then 8 bytes for each entry. Two
    // entries need 24 bytes, and the table has 16.
    Patch32(im, 0x2C + 4, 2);  // two entries claimed, one present
    cases.push_back({"record past the table", im, "more entries than"});
  }
  {
    std::vector<uint8_t> im = good;
    Patch32(im, 0x2C + 4, 0x20000000u);  // n * 8 wraps to 0 in 32 bits
    cases.push_back({"entry count that overflows", im, "more entries than"});
  }
  {
    std::vector<uint8_t> im = good;
    // Here n * 8 is 0xFFFFFFF8 in 32 bits, and adding the 8 bytes of the record's head gives 0.
    // The case before catches a wrap in the product, this one a wrap in the sum.
    Patch32(im, 0x2C + 4, 0xFFFFFFFFu);
    cases.push_back({"entry count of all ones", im, "more entries than"});
  }
  {
    std::vector<uint8_t> im = good;
    Patch32(im, 0x2C + 8, 0x25);  // entry 0 one past the code end
    cases.push_back({"entry offset past the code", im, "outside the code"});
  }
  {
    std::vector<uint8_t> im = good;
    // Leaves 52 bytes, which end right after the entry count. The two closing words are put back,
    // so the tables are still found and only the record is too short.
    im.resize(s - 8 - 8);  // drop the record's two words, keep labelNo and n
    TestImage::Put32(im, 0x24);
    TestImage::Put32(im, 0x2C);
    cases.push_back({"truncated record", im, "more entries than"});
  }
  {
    std::vector<uint8_t> im = good;
    im[0x25] = 0x05;  // "v1.0" claims 5 bytes: its zero byte then lies at L
    cases.push_back({"string running into the label table", im, "runs past the string table"});
  }
  {
    std::vector<uint8_t> im = good;
    // The second string's length would have to be read at 0x2C, which already belongs to the label
    // table.
    im[0x24] = 2;  // two strings, one present
    cases.push_back({"string count beyond the table", im, "runs past the string table"});
  }
  {
    std::vector<uint8_t> im = good;
    im[0x25] = 0xFF;
    im[0x26] = 0xFF;
    cases.push_back({"string length of 65535", im, "runs past the string table"});
  }
  {
    // 4 stray bytes between the last record and S-8.
    std::vector<uint8_t> im(good.begin(), good.end() - 8);
    // The image is now 72 bytes and S - 8 is 0x40. The record ends at 0x3C, so 4 bytes are left
    // over, too few for the 8 bytes that start another record.
    TestImage::Put32(im, 7);
    TestImage::Put32(im, 0x24);
    TestImage::Put32(im, 0x2C);
    cases.push_back({"partial record header", im, "runs past the end of the label table"});
  }
  for (const Case& c : cases) {
    CScriptFile script;
    EXPECT_FALSE(script.LoadImage(c.image)) << c.name;
    // Looks for a part of the message, enough to tell that the intended check refused the image
    // and not another one that happened to come first.
    EXPECT_NE(script.LastError().find(c.error), std::string::npos) << c.name << ": " << script.LastError();
    EXPECT_TRUE(script.Labels().empty()) << c.name;
    // 0xFF is what NextOpcode gives when there is nothing to read, so a script that failed to load
    // cannot run.
    EXPECT_EQ(script.NextOpcode(), 0xFF) << c.name << ": nothing to run";
  }
}

TEST(ScriptFile, LabelLookup) {
  TestImage t;
  // Eight bytes of code, so that all the entry offsets used below, up to 7, lie inside it.
  t.Bytes({0, 0, 0, 0, 0, 0, 0, 0});
  // Label 5 appears twice and label 9 has no entries. The second record for 5 is kept in the
  // table, but jumps do not reach it.
  t.Label(5, {2, 4, 6}, {0x10007, 1, 2}).Label(5, {7}).Label(9, {});
  CScriptFile script;
  ASSERT_TRUE(script.LoadImage(t.Build())) << script.LastError();
  ASSERT_EQ(script.Labels().size(), 3u);
  script.Rewind();
  EXPECT_TRUE(script.JumpToLabel(5));
  EXPECT_EQ(script.Cursor(), 2u) << "the first record of a number wins";
  EXPECT_TRUE(script.JumpToLabelEntry(5, 2));
  EXPECT_EQ(script.Cursor(), 6u);
  EXPECT_EQ(script.CurrentLabel(), 5u);
  EXPECT_EQ(script.CurrentEntry(), 2u);
  // Entries count from 0, so 3 is the first one missing from a label with three. A failed jump
  // leaves the cursor where it was.
  EXPECT_FALSE(script.JumpToLabelEntry(5, 3)) << "entry = n";
  EXPECT_EQ(script.Cursor(), 6u);
  EXPECT_FALSE(script.JumpToLabel(9)) << "a label without entries";
  EXPECT_FALSE(script.JumpToLabel(1234));
  EXPECT_EQ(script.Cursor(), 6u);
  EXPECT_EQ(script.GetReturnEntry(5, 0), 7u) << "low 16 bits";
  // A missing entry or label gives 0, which cannot be told from a stored return entry of 0.
  EXPECT_EQ(script.GetReturnEntry(5, 3), 0u);
  EXPECT_EQ(script.GetReturnEntry(77, 0), 0u);
  std::vector<ScriptLabelRecord> copy;
  script.CopyLabels(copy);
  ASSERT_EQ(copy.size(), 3u);
  // The copy keeps the full 32 bits. The cut to 16 bits happens in GetReturnEntry.
  EXPECT_EQ(copy[0].returnEntries, (std::vector<uint32_t>{0x10007, 1, 2}));
}

TEST(ScriptFile, EmptyTables) {
  TestImage t;
  // TestImage brings the version string along by default. Without it the table is just a count of
  // 0.
  t.strings.clear();
  t.Byte(0x00);
  const std::vector<uint8_t> image = t.Build();
  CScriptFile script;
  ASSERT_TRUE(script.LoadImage(image)) << script.LastError();
  EXPECT_TRUE(script.Labels().empty()) << "L = S - 8";
  EXPECT_TRUE(script.Strings().empty());
  std::string version = "kept";
  script.GetScriptVersion(version);
  // With no first string there is no version, and the caller's text is left alone.
  EXPECT_EQ(version, "kept");
  script.Rewind();
  EXPECT_FALSE(script.JumpToLabel(0));
  EXPECT_EQ(script.Cursor(), 0u);
}

TEST(ScriptFile, OperandReadsStayInsideTheCode) {
  TestImage t;
  // Twelve bytes: the empty string takes 3 (a 16-bit length and a zero), 0x41 lies at 3, "ab"
  // takes 5 from 4 on, and the last three bytes lie at 9 to 11.
  t.Str("").Byte(0x41).Str("ab").Bytes({0xFF, 0x12, 0x34});
  CScriptFile script;
  ASSERT_TRUE(script.LoadImage(t.Build()));
  script.Rewind();
  std::string s = "x";
  script.ReadScriptString(s);
  EXPECT_EQ(s, "");
  EXPECT_EQ(script.ReadU8(), 0x41) << "the next operand follows the empty string's zero byte";
  script.ReadScriptString(s);
  EXPECT_EQ(s, "ab");
  // A 0xFF in the code gives the same value as the end of the code. The cursor tells them apart:
  // it moves from 9 to 10 here, and stays put at the end.
  EXPECT_EQ(script.NextOpcode(), 0xFF) << "a 0xFF byte in the code";
  EXPECT_EQ(script.Cursor(), 10u);
  // A number that does not fit is not read in part. The result is 0 and the cursor goes to the end
  // of the code.
  EXPECT_EQ(script.ReadU32(), 0u) << "only 2 bytes left";
  EXPECT_EQ(script.Cursor(), script.EndOfCode());
  EXPECT_EQ(script.NextOpcode(), 0xFF);
  EXPECT_EQ(script.Cursor(), script.EndOfCode()) << "the end does not move";
  EXPECT_EQ(script.ReadU8(), 0u);
  EXPECT_EQ(script.ReadU16(), 0u);
  script.ReadScriptString(s);
  EXPECT_EQ(s, "");
  // Holds an old argument, so that a read at the end is seen to clear the list and not just to add
  // nothing.
  std::vector<std::string> args{"stale"};
  script.ReadArgs(args);
  EXPECT_TRUE(args.empty());
  EXPECT_EQ(script.Cursor(), script.EndOfCode());

  // A string whose length runs past the code end is not read.
  TestImage u;
  // The length says 40 and two bytes follow. The text comes out empty and the cursor goes to the
  // end of the code.
  u.U16(40).Bytes({'a', 'b'});
  ASSERT_TRUE(script.LoadImage(u.Build()));
  script.Rewind();
  script.ReadScriptString(s);
  EXPECT_EQ(s, "");
  EXPECT_EQ(script.Cursor(), script.EndOfCode());
}

TEST(ScriptFile, AtoiOfArguments) {
  // Blanks, one sign, then digits up to the first other character; without digits the result is 0,
  // also when a blank follows the sign. Values out of range stop at the limits and do not wrap:
  // 4294967297 is 2^32 + 1 and would wrap to 1.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"12", 12},        {"  -7x", -7},         {"+3", 3},       {"", 0},
               {"abc", 0},        {"\t 42 9", 42},       {"- 5", 0},      {"2147483647", 2147483647},
               {"-2147483648", INT32_MIN}, {"4294967297", INT32_MAX}, {"-99999999999", INT32_MIN}, {"0012", 12}};
  for (const auto& c : cases) EXPECT_EQ(ScriptAtoi(c.text), c.value) << c.text;
}

// A script file written byte by byte from the format's layout, not by our assembler or the
// test image builder: a stored container around an 80-byte image.
TEST(ScriptFile, ReadsAFileBuiltByHand) {
  const std::vector<uint8_t> bytes = testing_support::FromHex(R"(
    00 00 00 00  50 00 00 00  00*24       | stored container, 80 bytes
    | 0x00: the code, five bytes
    11 22 33 44 55
    | 0x05: the string table: two strings, "v1.0" and the empty one
    02
    04 00  76 31 2E 30  00
    00 00  00
    | 0x10: the label table. Label 7: entries at 0 and 3, return entries 1 and 0x10002
    07 00 00 00  02 00 00 00  00 00 00 00  03 00 00 00  01 00 00 00  02 00 01 00
    | label 0: one entry at 4
    00 00 00 00  01 00 00 00  04 00 00 00  00 00 00 00
    | label 7 again, which jumps never reach
    07 00 00 00  01 00 00 00  01 00 00 00  00 00 00 00
    | 0x48: end of the code, start of the label table
    05 00 00 00  10 00 00 00
  )");
  // The container's 32 bytes and the image's 80. A slip in the hex text above is caught here,
  // before it looks like a fault of the reader.
  ASSERT_EQ(bytes.size(), 112u);
  testing_support::TempFolder folder;
  ASSERT_TRUE(testing_support::WriteBytes(folder.File("script.skr"), bytes));
  CScriptFile script;
  ASSERT_TRUE(script.Load(folder.File("script.skr"))) << script.LastError();
  EXPECT_EQ(script.EndOfCode(), 5u);
  EXPECT_EQ(script.Strings(), (std::vector<std::string>{"v1.0", ""}));
  std::string version;
  script.GetScriptVersion(version);
  EXPECT_EQ(version, "v1.0");
  ASSERT_EQ(script.Labels().size(), 3u);
  // For a jump that is not found the last two columns are unused. Label 7 has entries 0 and 1 in
  // its first record, so 7/2 must fail, and label 3 does not exist.
  const struct {
    uint32_t label;
    uint16_t entry;
    bool found;
    uint32_t cursor;
    uint8_t opcode;
  } jumps[] = {
      {7, 0, true, 0, 0x11}, {7, 1, true, 3, 0x44}, {0, 0, true, 4, 0x55}, {7, 2, false, 0, 0}, {3, 0, false, 0, 0},
  };
  for (const auto& j : jumps) {
    SCOPED_TRACE(testing::Message() << j.label << "/" << j.entry);
    // Needed in each round, because NextOpcode at the end of the loop moves the cursor. Label 0
    // has its entry at offset 4, which is what the failure branch looks for.
    ASSERT_TRUE(script.JumpToLabel(0));  // a known place: a failed jump leaves the cursor
    ASSERT_EQ(script.JumpToLabelEntry(j.label, j.entry), j.found);
    if (!j.found) {
      EXPECT_EQ(script.Cursor(), 4u);
      continue;
    }
    EXPECT_EQ(script.Cursor(), j.cursor);
    EXPECT_EQ(script.NextOpcode(), j.opcode);
  }
  // The last case fails, so the cursor still stands at 4, the last byte of the code. Reading it
  // leads to the end at 5, where the next read gives 0xFF.
  EXPECT_EQ(script.NextOpcode(), 0x55);  // the failed jump left the cursor at label 0's entry
  EXPECT_EQ(script.NextOpcode(), 0xFF) << "the end of the code";
  EXPECT_EQ(script.GetReturnEntry(7, 0), 1u);
  // Return entries stand behind all the offsets of a record, not beside each one: 0 and 3 come
  // first, then 1 and 0x10002.
  EXPECT_EQ(script.GetReturnEntry(7, 1), 2u) << "the low 16 bits of 0x10002";
}
