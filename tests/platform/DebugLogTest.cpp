#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/DebugLog.h"
#include "tests/game/SettingsTestFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using settings_test::Exists;
using settings_test::ReadFile;

}  // namespace

TEST(DebugLog, OffUntilStarted) {
  // In the log's own folder: a line printed before the start creates no file of any name
  // there, and is not kept for later either.
  settings_test::InFreshFolder here;
  CDebugLog log;
  EXPECT_FALSE(log.IsOn());
  log.Print("%d", 1);
  EXPECT_TRUE(std::filesystem::is_empty(here.folder.Path()));
  log.Start("log.txt");
  log.Print("%d", 2);
  EXPECT_EQ(ReadFile(here.folder.File("log.txt")), "2\n");
}

TEST(DebugLog, StartEmptiesTheOldFileAndLinesAppend) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("log.txt");
  settings_test::WriteFile(path, "old\n");
  CDebugLog log;
  log.Start(path);
  EXPECT_FALSE(Exists(path));
  log.Print("%s : %d : %d", "label", 3, 40);
  log.Print("Ret : %d -> %d\n", 7, 2);
  EXPECT_EQ(ReadFile(path), "label : 3 : 40\nRet : 7 -> 2\n\n");
}

TEST(DebugLog, LongLinesAreCutTo255Bytes) {
  testing_support::TempFolder folder;
  const std::string path = folder.File("log.txt");
  CDebugLog log;
  log.Start(path);
  log.Print("%s", std::string(300, 'x').c_str());
  EXPECT_EQ(ReadFile(path), std::string(255, 'x') + "\n");
}

TEST(DebugLog, UnopenableFileDropsTheLine) {
  testing_support::TempFolder folder;
  CDebugLog log;
  log.Start(folder.File("missing/log.txt"));
  log.Print("dropped");
  EXPECT_FALSE(Exists(folder.File("missing"))) << "the log makes no folders";
  // Once the file can be opened the next line is written; the dropped one is gone.
  ASSERT_TRUE(std::filesystem::create_directory(folder.File("missing")));
  log.Print("kept");
  EXPECT_EQ(ReadFile(folder.File("missing/log.txt")), "kept\n");
}
