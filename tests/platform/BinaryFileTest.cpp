/*
 * Pins down how CBinaryFile opens, reads, writes and seeks, using real files in temporary folders.
 * One object holds at most one file, open either for reading or for writing. Opening the same path
 * again starts over from its beginning, and a change of mode opens it anew. Failures show in
 * return values: kFailed from OpenRead and Seek, false from OpenWrite and Close, and a count of 0
 * from Read and Write.
 */
#include "platform/BinaryFile.h"

#include <gtest/gtest.h>


#include "tests/platform/FileFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using file_fixtures::ReadFile;
using file_fixtures::WriteFile;

TEST(BinaryFileTest, MissingFile) {
  testing_support::TempFolder folder;
  CBinaryFile file;
  EXPECT_EQ(file.OpenRead(folder.File("missing.dat")), CBinaryFile::kFailed);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetPath(), "");
  EXPECT_FALSE(file.Close());
}

TEST(BinaryFileTest, NothingOpenMovesNothing) {
  CBinaryFile file;
  char byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), 0u);
  EXPECT_EQ(file.Write(&byte, 1), 0u);
  EXPECT_EQ(file.Seek(0, nullptr, FILE_BEGIN), CBinaryFile::kFailed);
}

TEST(BinaryFileTest, SamePathAgainRewinds) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("a.dat");
  WriteFile(path, "0123456789");
  CBinaryFile file;
  ASSERT_EQ(file.OpenRead(path), 10u);
  char bytes[4] = {};
  ASSERT_EQ(file.Read(bytes, 4), 4u);
  // Without the rewind the next read would give 4567 instead of 0123.
  EXPECT_EQ(file.OpenRead(path), 10u);
  ASSERT_EQ(file.Read(bytes, 4), 4u);
  EXPECT_EQ(std::string(bytes, 4), "0123");
  EXPECT_EQ(file.GetPath(), path);
  EXPECT_EQ(file.Read(bytes, 4), 4u);
  EXPECT_EQ(file.Read(bytes, 4), 2u);  // a short count at the end
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.Close());
}

TEST(BinaryFileTest, WriteDoesNotTruncate) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("system.dat");
  WriteFile(path, std::string(100, 'o'));
  CBinaryFile file;
  ASSERT_TRUE(file.OpenWrite(path));
  // In write mode the size reads 0, although the file on disk holds 100 bytes.
  EXPECT_EQ(file.GetSize(), 0u);
  ASSERT_EQ(file.Write("0123456789", 10), 10u);
  ASSERT_TRUE(file.Close());
  // Only the first 10 bytes are replaced; the other 90 stay, so writing shorter data leaves the
  // old tail in place.
  EXPECT_EQ(ReadFile(path), "0123456789" + std::string(90, 'o'));
}

TEST(BinaryFileTest, WriteCreatesMissingFile) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("new.dat");
  CBinaryFile file;
  ASSERT_TRUE(file.OpenWrite(path));
  ASSERT_EQ(file.Write("abc", 3), 3u);
  ASSERT_TRUE(file.OpenWrite(path));  // the same file: back to its start
  ASSERT_EQ(file.Write("X", 1), 1u);
  // Lets go of the file before it is read back through another handle. The X went over the a,
  // since the second OpenWrite returned to the start.
  file.Reset();
  EXPECT_EQ(ReadFile(path), "Xbc");
}

// The same path opened the other way round is opened again in the new mode.
TEST(BinaryFileTest, SwitchingModeOnTheSamePathReopens) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("b.dat");
  WriteFile(path, "hello");
  CBinaryFile file;
  ASSERT_EQ(file.OpenRead(path), 5u);
  ASSERT_TRUE(file.OpenWrite(path));
  EXPECT_EQ(file.Write("J", 1), 1u);
  char bytes[5] = {};
  EXPECT_EQ(file.Read(bytes, 5), 0u);  // open for writing only
  ASSERT_EQ(file.OpenRead(path), 5u);
  ASSERT_EQ(file.Read(bytes, 5), 5u);
  EXPECT_EQ(std::string(bytes, 5), "Jello");
  EXPECT_EQ(file.Write("x", 1), 0u);  // open for reading only
}

TEST(BinaryFileTest, ReopenForReadingSeesTheNewSize) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("grow.dat");
  WriteFile(path, "ab");
  CBinaryFile file;
  ASSERT_EQ(file.OpenRead(path), 2u);
  WriteFile(path, "abcd");
  // Even with path and mode unchanged, the size is taken afresh: 4, not the 2 seen at first.
  EXPECT_EQ(file.OpenRead(path), 4u);
}

TEST(BinaryFileTest, SeekMethods) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("s.dat");
  WriteFile(path, "0123456789");
  CBinaryFile file;
  ASSERT_EQ(file.OpenRead(path), 10u);
  struct Step {
    int32_t low;
    uint32_t method;
    uint32_t position;
  };
  // Each step starts where the last one ended: 4, then 4 + 2 = 6, 6 - 3 = 3, and 10 - 1 = 9 from
  // the end. Going back 20 from 9 would pass the start, and 7 is no seek method, so both fail.
  const Step steps[] = {{4, FILE_BEGIN, 4}, {2, FILE_CURRENT, 6}, {-3, FILE_CURRENT, 3}, {-1, FILE_END, 9},
                        {-20, FILE_CURRENT, CBinaryFile::kFailed}, {0, 7, CBinaryFile::kFailed}};
  for (const Step& step : steps) EXPECT_EQ(file.Seek(step.low, nullptr, step.method), step.position) << step.low;
  char byte = 0;
  ASSERT_EQ(file.Read(&byte, 1), 1u);
  // The failed seeks left the position at 9, so the last digit is read.
  EXPECT_EQ(byte, '9');
  int32_t high = 0;
  // With a pointer given, the offset has a high half too, which is also written back; here it
  // stays 0.
  EXPECT_EQ(file.Seek(1, &high, FILE_BEGIN), 1u);
  EXPECT_EQ(high, 0);
}

TEST(BinaryFileTest, GamePathWithBackslashAndOtherCase) {
  testing_support::TempFolder folder;
  ASSERT_TRUE(host::CreateFolder(folder.File("Skr")));
  WriteFile(folder.File("Skr/Script.skr"), "script");
  CBinaryFile file;
  // The path differs from the one on disk in its separators and in case, and must still find the
  // file of 6 bytes.
  EXPECT_EQ(file.OpenRead(folder.Path() + "\\skr\\SCRIPT.SKR"), 6u);
}

TEST(BinaryFileTest, FolderIsNotAFile) {
  testing_support::TempFolder folder;
  CBinaryFile file;
  EXPECT_EQ(file.OpenRead(folder.Path()), CBinaryFile::kFailed);
  EXPECT_FALSE(file.OpenWrite(folder.Path()));
}

}  // namespace
