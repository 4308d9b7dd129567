/*
 * Runs the whole program in a temporary folder to check how a start ends: with a message box for a
 * damaged script, without one for a missing script, and at once while another holder has the
 * instance lock. ProgramIn writes the script and enters its folder, Run starts a fresh game there,
 * and the test then reads the boxes that the headless backend recorded. The exit code is 0 in all
 * these cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "game/Game.h"
#include "host/Text.h"
#include "platform/InstanceMutex.h"
#include "program/EntryPoint.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Runs the program in a folder whose script is the given bytes.
struct ProgramIn {
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  // Taken before the constructor changes the folder. The destructor goes back there before the
  // members, the temporary folder among them, are destroyed.
  fs::path previous = fs::current_path();
  explicit ProgramIn(const std::vector<uint8_t>& script) {
    fs::create_directories(folder.Path() + "/skr");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Run can read the script.
    std::ofstream(folder.Path() + "/skr/script.skr", std::ios::binary)
        .write(reinterpret_cast<const char*>(script.data()), static_cast<std::streamsize>(script.size()));
    fs::current_path(folder.Path());
  }
  ~ProgramIn() { fs::current_path(previous); }
  int Run() {
    CGame game;
    return RunProgram(game);
  }
};

}  // namespace

TEST(FatalError, AnExceptionFromStartShowsTheBoxAndEndsCleanly) {
  // A container whose format id is outside 0..3 raises the invalid-argument error.
  std::vector<uint8_t> script(40, 0);
  script[0] = 7;
  script[4] = 8;
  ProgramIn p(script);
  EXPECT_EQ(p.Run(), 0);
  ASSERT_EQ(p.hostEnv.backend.boxes.size(), 1u);
  EXPECT_EQ(host::SjisToUtf8(p.hostEnv.backend.boxes[0].text),
            "invalid format_id passed to uncompress()\n予想外のエラーが発生しました\nプログラムを終了させます");
  EXPECT_EQ(host::SjisToUtf8(p.hostEnv.backend.boxes[0].caption), "確認");
}

TEST(FatalError, AMissingScriptEndsWithoutABoxAndADamagedOneWithIt) {
  {
    ProgramIn p({});
    fs::remove(p.folder.Path() + "/skr/script.skr");
    EXPECT_EQ(p.Run(), 0);
    EXPECT_TRUE(p.hostEnv.backend.boxes.empty());
  }
  ProgramIn p({1, 2, 3});
  EXPECT_EQ(p.Run(), 0);
  ASSERT_EQ(p.hostEnv.backend.boxes.size(), 1u);
  // The expected text is 21 characters long, so only the start of the message is compared.
  EXPECT_EQ(host::SjisToUtf8(p.hostEnv.backend.boxes[0].text).substr(0, 21), "no compression header");
}

TEST(SingleInstance, ASecondStartEndsAtOnceWithCodeZero) {
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder locks;
  CInstanceMutex first;
  // The lock stays with this object until the test ends, so WinMain meets it while it is held.
  ASSERT_TRUE(first.Create("WndClass", locks.Path()));
  const fs::path before = fs::current_path();
  CGame game;
  EXPECT_EQ(WinMain(game, locks.Path()), 0);
  EXPECT_EQ(game.GetMenu(), nullptr) << "no window was made";
  EXPECT_EQ(fs::current_path(), before) << "nothing else of the start ran";
}
