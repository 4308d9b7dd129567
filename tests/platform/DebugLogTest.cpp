#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/DebugLog.h"
#include "tests/game/SettingsTestFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using settings_test::Exists;
using settings_test::ReadFile;

}  // namespace

TEST(DebugLog, OffUntilStarted) {
  testing_support::TempFolder folder;
  CDebugLog log;
  EXPECT_FALSE(log.IsOn());
  log.Print("%d", 1);
  EXPECT_FALSE(Exists(folder.File("log.txt")));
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
  log.Print("line");
  EXPECT_FALSE(Exists(folder.File("missing")));
}
