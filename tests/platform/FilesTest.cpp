/*
 * Checks the host file layer on real files: game paths with backslashes and Shift-JIS names become
 * system paths, names are matched to existing entries without regard to case, and a whole-file
 * write either replaces its target or leaves the old bytes. The tests prepare and read back most
 * files with plain standard library helpers, so that an error in the layer cannot hide itself.
 * Tests that touch the disk use a temporary folder of their own, which lets them count its entries
 * to find a leftover temporary file.
 */
#include "host/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "host/Text.h"
#include "tests/platform/FileFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using file_fixtures::ReadFile;
using file_fixtures::WriteFile;

// Counts the direct entries, folders included, without going down into them. A folder that cannot
// be opened throws and so fails the test.
size_t EntriesIn(const std::string& folder) {
  size_t n = 0;
  for (auto it = std::filesystem::directory_iterator(folder); it != std::filesystem::directory_iterator(); ++it) ++n;
  return n;
}

// Only strings are converted here; none of these paths has to exist. One encoding cannot be
// assumed for a whole path: in the mixed row the folder is UTF-8 and the file name Shift-JIS
// within the same string.
TEST(FilesTest, SystemPathOfGamePaths) {
  struct Case {
    std::string game;
    std::string system;
  };
  const Case cases[] = {
      {"skr\\script.skr", "skr/script.skr"},
      {"SaveData/System.dat", "SaveData/System.dat"},
      {"", ""},
      // "ソ" is 0x83 0x5C in Shift-JIS: its second byte is no separator.
      {SJ("bgm\\ソング.ogg"), "bgm/ソング.ogg"},
      {SJ("画像\\表示.png"), "画像/表示.png"},
      // A UTF-8 folder of this system joined with a Shift-JIS name from the game data.
      {"/home/ユーザー\\" + SJ("ソ.dat"), "/home/ユーザー/ソ.dat"},
      {"/tmp/ゲーム/x.dat", "/tmp/ゲーム/x.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::ToSystemPath(c.game), c.system) << c.system;
}

TEST(FilesTest, MissingNamesAreFoundWithoutRegardToCase) {
  testing_support::TempFolder folder;
  ASSERT_TRUE(host::CreateFolder(folder.File("Data")));
  ASSERT_TRUE(host::CreateFolder(folder.File("Data/Voice")));
  WriteFile(folder.File("Data/Voice/A01.ogg"), "x");
  // Differs from the file before only in case, so the test needs a file system that keeps the two
  // apart. Asked for "a01.ogg", neither name fits exactly, and "A01.ogg" comes first because 'A'
  // is 0x41 and 'a' is 0x61.
  WriteFile(folder.File("Data/Voice/a01.OGG"), "y");
  WriteFile(folder.File("Data/readme.TXT"), "z");
  const std::string base = folder.Path() + "/";
  struct Case {
    std::string asked;
    std::string found;
  };
  const Case cases[] = {
      {"data\\readme.txt", "Data/readme.TXT"},
      {"DATA\\VOICE\\a01.ogg", "Data/Voice/A01.ogg"},  // two candidates: the first in byte order
      {"Data\\Voice\\a01.OGG", "Data/Voice/a01.OGG"},  // the exact name wins
      {"data\\voice\\new.ogg", "Data/Voice/new.ogg"},  // a file still to be created
      {"data\\nothing\\x.dat", "Data/nothing/x.dat"},  // unmatched parts stay as written
  };
  for (const Case& c : cases) EXPECT_EQ(host::ResolvePath(base + c.asked), base + c.found) << c.asked;
  std::string bytes;
  ASSERT_TRUE(host::ReadWholeFile(base + "DATA\\README.txt", bytes));
  EXPECT_EQ(bytes, "z");
  EXPECT_TRUE(host::FileExists(base + "data/readme.txt"));
  EXPECT_TRUE(host::FolderExists(base + "data/VOICE"));
  // The name does resolve to Data/Voice, but a folder does not count as a file.
  EXPECT_FALSE(host::FileExists(base + "data/VOICE"));
}

// A folder of the file system is taken as it is, even with a '\\' or a byte that is no
// UTF-8 in its name; only the game path below it is converted and looked up.
TEST(FilesTest, GamePathInsideAFolderTakenAsItIs) {
  testing_support::TempFolder folder;
  // 0xE9 opens a three-byte UTF-8 sequence that is not completed here, so the name is invalid
  // UTF-8.
  const std::string odd = folder.File("a\\b\xE9");
  ASSERT_TRUE(std::filesystem::create_directory(odd));
  ASSERT_TRUE(std::filesystem::create_directory(odd + "/Sub"));
  WriteFile(odd + "/Sub/Debug.ini", "x");
  struct Case {
    std::string asked;
    std::string found;
  };
  const Case cases[] = {
      {"sub\\DEBUG.INI", "/Sub/Debug.ini"},
      {"Sub/Debug.ini", "/Sub/Debug.ini"},
      {"sub\\new.txt", "/Sub/new.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::ResolvePathIn(odd, c.asked), odd + c.found) << c.asked;
    // A slash already at the end of the folder must not lead to a double one in the result.
    EXPECT_EQ(host::ResolvePathIn(odd + "/", c.asked), odd + c.found) << c.asked;
  }
  std::string bytes;
  ASSERT_TRUE(host::ReadWholeSystemFile(host::ResolvePathIn(odd, "SUB/debug.ini"), bytes));
  EXPECT_EQ(bytes, "x");
  EXPECT_FALSE(host::ReadWholeSystemFile(odd, bytes));  // a folder is no file
}

TEST(FilesTest, ShiftJisNameOpensTheUtf8File) {
  testing_support::TempFolder folder;
  WriteFile(folder.File("ソング.dat"), "song");
  std::string bytes;
  ASSERT_TRUE(host::ReadWholeFile(folder.Path() + "\\" + SJ("ソング.dat"), bytes));
  EXPECT_EQ(bytes, "song");
}

// True means that a folder stands at the path afterwards, whether made now or earlier. A plain
// file in the way or a missing parent is a failure.
TEST(FilesTest, CreateFolderAcceptsAnExistingOne) {
  testing_support::TempFolder folder;
  EXPECT_TRUE(host::CreateFolder(folder.File("SaveData")));
  EXPECT_TRUE(host::CreateFolder(folder.File("SaveData")));
  EXPECT_TRUE(host::CreateFolder(folder.File("savedata")));  // the same folder, other case
  WriteFile(folder.File("plain"), "");
  EXPECT_FALSE(host::CreateFolder(folder.File("plain")));
  EXPECT_FALSE(host::CreateFolder(folder.File("no/such/parent")));
}

TEST(FilesTest, AtomicWriteReplacesOrKeepsTheTail) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("System.dat");
  ASSERT_TRUE(host::WriteFileAtomically(path, "new file"));
  EXPECT_EQ(ReadFile(path), "new file");
  ASSERT_TRUE(host::WriteFileAtomically(path, "abc"));
  EXPECT_EQ(ReadFile(path), "abc");
  ASSERT_TRUE(host::WriteFileAtomically(path, "0123456789"));
  // Two new bytes replace "01" and the old bytes from offset 2 on stay. The 18 bytes written next
  // cover all 10 old ones, so no tail is left to keep.
  ASSERT_TRUE(host::WriteFileAtomically(path, "XY", host::AtomicWrite::KeepTail));
  EXPECT_EQ(ReadFile(path), "XY23456789");
  ASSERT_TRUE(host::WriteFileAtomically(path, "longer than before", host::AtomicWrite::KeepTail));
  EXPECT_EQ(ReadFile(path), "longer than before");
  // The name in other case must find System.dat and replace it; a second file would show in the
  // count below.
  ASSERT_TRUE(host::WriteFileAtomically(folder.Path() + "\\SYSTEM.DAT", "case"));
  EXPECT_EQ(ReadFile(path), "case");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);  // no temporary file left
}

TEST(FilesTest, AtomicWriteKeepsThePermissions) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("slot.dat");
  WriteFile(path, "old");
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  // The new bytes reach the path by renaming a temporary file, so the old mode has to be carried
  // over to it or the save would change its permissions.
  ASSERT_TRUE(host::WriteFileAtomically(path, "new"));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FilesTest, FailedAtomicWriteLeavesTheOldFile) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("save01.dat");
  WriteFile(path, "good old save");
  EXPECT_FALSE(host::WriteFileAtomically(folder.File("missing/save01.dat"), "x"));
  EXPECT_FALSE(host::WriteFileAtomically(folder.Path(), "x"));  // a folder is not replaced

  // The disk "fills up" after 8 bytes.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored the write fails with an error instead.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, so that a process without privileges can raise it again
  // afterwards.
  small.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after the limit and the signal handler are back. Both
  // apply to the whole process, so a failure report written to a file would be cut off too.
  const bool written = host::WriteFileAtomically(path, std::string(4096, 'n'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(path), "good old save");
  EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(FilesTest, InjectedWriteFaultsFailOneWriteEach) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("save02.dat");
  WriteFile(path, "good old save");
  // The count includes the save itself, so 1 means that no temporary file is left. The crash case
  // comes last because its leftover stays in the folder and would raise the count of a case after
  // it.
  const struct {
    host::WriteFault fault;
    size_t leftBehind;  // files in the folder afterwards
  } cases[] = {{host::WriteFault::DiskFull, 1}, {host::WriteFault::ShortWrite, 1},
               {host::WriteFault::CrashBeforeRename, 2}};
  for (const auto& c : cases) {
    host::InjectWriteFault(c.fault);
    EXPECT_FALSE(host::WriteFileAtomically(path, std::string(100, 'n')));
    EXPECT_EQ(ReadFile(path), "good old save");
    EXPECT_EQ(EntriesIn(folder.Path()), c.leftBehind) << "a crash leaves its temporary file, nothing else does";
  }
  // The temporary file of the simulated crash is still there when this write starts and must not
  // stop it.
  EXPECT_TRUE(host::WriteFileAtomically(path, "new")) << "each fault fails one write";
  EXPECT_EQ(ReadFile(path), "new");
}

TEST(FilesTest, FileTransfersAndSeeks) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("f.bin");
  host::File file;
  // A failed open for reading leaves the object closed and ready for the next Open.
  ASSERT_FALSE(file.Open(path, host::OpenMode::Read));
  ASSERT_TRUE(file.Open(path, host::OpenMode::Write));
  EXPECT_EQ(file.Write("abcdef", 6), 6u);
  EXPECT_EQ(file.Size(), 6);
  // Seek returns the new position from the start of the file. The write that follows replaces the
  // 'c' at offset 2 and does not insert.
  EXPECT_EQ(file.Seek(2, SEEK_SET), 2);
  EXPECT_EQ(file.Write("Z", 1), 1u);
  EXPECT_TRUE(file.Sync());
  // The open file passes to the new object and the old one reports itself closed.
  host::File moved = std::move(file);
  EXPECT_FALSE(file.IsOpen());
  moved.Close();
  ASSERT_TRUE(moved.Open(path, host::OpenMode::Read));
  char bytes[8] = {};
  // Eight bytes are asked for and six exist: the end of the file gives a short count, not an
  // error.
  EXPECT_EQ(moved.Read(bytes, sizeof bytes), 6u);
  EXPECT_EQ(std::string(bytes, 6), "abZdef");
  EXPECT_EQ(moved.Write("q", 1), 0u);
}

}  // namespace
