#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Text.h"
#include "tests/support/TestSupport.h"

namespace {

struct InFreshFolder {
  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder folder;
  std::string previous;
  InFreshFolder() {
    char cwd[4096];
    previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
    EXPECT_EQ(chdir(folder.Path().c_str()), 0);
  }
  ~InFreshFolder() { EXPECT_EQ(chdir(previous.c_str()), 0); }
};

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

// Options in memory order: window, label jump, label log, flag log, image log.
TEST(DebugIni, PresentKeysTurnOptionsOn) {
  struct Case {
    const char* ini;  // nullptr: no file
    uint8_t options[5];
  };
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
    game.ReadDebugIni(nullptr, nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game.DebugOptions[i], c.options[i]) << (c.ini ? c.ini : "(none)") << i;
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
  game.ReadDebugIni(nullptr, nullptr);
  EXPECT_FALSE(Exists("DebugFlagLog.txt"));
  EXPECT_EQ(game.FlagLog.FileName(), "DebugFlagLog.txt");
  game.FlagLog.Print("LabelJump : %d -> %d\n", 1, 2);
  EXPECT_EQ(ReadLines("DebugFlagLog.txt"), (std::vector<std::string>{"LabelJump : 1 -> 2", ""}));
  // The image log is off, so its old file stays.
  EXPECT_EQ(ReadLines("DebugImageLog.txt"), std::vector<std::string>{"last run"});
}
