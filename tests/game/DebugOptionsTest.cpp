/*
 * Checks how DEBUG.INI switches the debug options and logs, and what the flag and image logs
 * write. Each test enters a fresh folder, writes the files it needs there, then creates a CGame
 * and calls ReadDebugIni before it looks at options or logs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Text.h"
#include "tests/game/SettingsTestFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using settings_test::Exists;
using settings_test::ReadLines;
using settings_test::WriteFile;

// A fresh current folder with the headless host that the game object needs.
struct InFreshFolder : settings_test::InFreshFolder {
  // As a member it is set up after the base has been built and taken down before the base is.
  testing_support::HeadlessHost hostEnv;
};

}  // namespace

// Options in memory order: window, label jump, label log, flag log, image log.
TEST(DebugIni, PresentKeysTurnOptionsOn) {
  struct Case {
    const char* ini;  // nullptr: no file
    uint8_t options[5];
  };
  // What counts is that a key is present in its own section: DEBUG_WINDOW=0 and an empty value
  // both turn the window on, and case does not matter. NODATA1 leaves the flag log off, while
  // NODAT, a letter short of NODATA, turns the label log on. Keys behind a semicolon, ahead of any
  // section or under another one are ignored.
  const Case cases[] = {
      {nullptr, {0, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0}},
      {"[DEBUG]\nDEBUG_WINDOW=0\n", {1, 0, 0, 0, 0}},
      {"[DEBUG]\nDEBUG_WINDOW=\nLABEL_JUMP=1\n", {1, 1, 0, 0, 0}},
      {"[debug]\r\n  label_jump = yes \r\n", {0, 1, 0, 0, 0}},
      {"[DEBUG_LOG]\nFLAG_LOG=NODATA1\nLABEL_LOG=NODAT\nIMAGE_LOG=1\n", {0, 0, 1, 0, 1}},
      {"[DEBUG_LOG]\nFLAG_LOG=1\n[DEBUG]\n;DEBUG_WINDOW=1\n", {0, 0, 0, 1, 0}},
      {"DEBUG_WINDOW=1\n[OTHER]\nLABEL_JUMP=1\n", {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    InFreshFolder here;
    if (c.ini) WriteFile("DEBUG.INI", c.ini);
    CGame game;
    game.ReadDebugIni(nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game.DebugOptions[i], c.options[i]) << (c.ini ? c.ini : "(none)") << i;
    // The label and flag options share one log, so either of them turns it on.
    EXPECT_EQ(game.FlagLog.IsOn(), c.options[LABEL_LOG] || c.options[FLAG_LOG]);
    EXPECT_EQ(game.ImageLog.IsOn(), c.options[IMAGE_LOG] != 0);
  }
}

TEST(DebugIni, LabelLogAloneStartsTheFlagLogAfresh) {
  InFreshFolder here;
  WriteFile("DEBUG.INI", "[DEBUG_LOG]\nLABEL_LOG=1\n");
  WriteFile("DebugFlagLog.txt", "last run\n");
  WriteFile("DebugImageLog.txt", "last run\n");
  CGame game;
  game.ReadDebugIni(nullptr);
  // Reading the options removes the old file; the first Print makes it again.
  EXPECT_FALSE(Exists("DebugFlagLog.txt"));
  EXPECT_EQ(game.FlagLog.FileName(), "DebugFlagLog.txt");
  game.FlagLog.Print("LabelJump : %d -> %d\n", 1, 2);
  // The text ends in one line break and Print adds another, hence the empty second line.
  EXPECT_EQ(ReadLines("DebugFlagLog.txt"), (std::vector<std::string>{"LabelJump : 1 -> 2", ""}));
  // The image log is off, so its old file stays.
  EXPECT_EQ(ReadLines("DebugImageLog.txt"), std::vector<std::string>{"last run"});
}

TEST(ImageLog, PositionLineThenTheSlotMessage) {
  InFreshFolder here;
  WriteFile("DEBUG.INI", "[DEBUG_LOG]\nIMAGE_LOG=1\n");
  CGame game;
  game.ReadDebugIni(nullptr);
  std::strcpy(game.ScriptPosition.labelName, "scene01");
  game.ScriptPosition.label = 12;
  game.ScriptPosition.line = 345;
  // The second argument is the slot: 1 is the character, 2 the background and 3 the event picture.
  game.LogImageResult(1, 1, "chr", "face01");
  game.LogImageResult(0, 2, "bg", "room");
  game.LogImageResult(2, 3, "ev", "cg01");
  game.LogImageResult(3, 3, "x", "y");
  game.LogImageResult(0, 0, "bg", "room");
  // Five calls give four entries, since slot 0 logs nothing. The fourth call passes x and y, but
  // its entry carries the names of the third, ev and cg01.
  const std::vector<std::string> expected = {
      "scene01 : 12 : 345", SJ("キャラクタ画像読み込み不良 (chr : face01)"), "",
      "scene01 : 12 : 345", SJ("背景画像重複読み込み (bg : room)"),           "",
      "scene01 : 12 : 345", SJ("イベント画像読み込み不良 (ev : cg01)"),       "",
      "scene01 : 12 : 345", SJ("イベント画像重複読み込み (ev : cg01)"),       "",
  };
  EXPECT_EQ(ReadLines("DebugImageLog.txt"), expected);
}

TEST(ImageLog, NothingWhileTheOptionIsOff) {
  InFreshFolder here;
  CGame game;
  game.ReadDebugIni(nullptr);
  game.LogImageResult(0, 3, "bg", "room");
  EXPECT_FALSE(Exists("DebugImageLog.txt"));
}
