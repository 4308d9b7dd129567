#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/Game.h"
#include "host/Audio.h"
#include "host/Clock.h"
#include "host/Png.h"
#include "tests/support/TestSupport.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

const std::string kGame = CORVANEL_GAME_FOLDER;

bool HasLine(const std::vector<std::string>& trace, const std::string& line) {
  return std::find(trace.begin(), trace.end(), line) != trace.end();
}

namespace fs = std::filesystem;

// The sample game with its script cut to its first bytes: links to the game's data and a
// script of its own.
class CutGame {
 public:
  explicit CutGame(size_t bytes) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kGame)) {
      const fs::path name = entry.path().filename();
      if (name != "skr" && name != "SaveData") fs::create_symlink(entry.path(), fs::path(folder_.Path()) / name);
    }
    fs::create_directory(folder_.File("skr"));
    std::ifstream in(kGame + "/skr/script.skr", std::ios::binary);
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(folder_.File("skr/script.skr"), std::ios::binary) << script.substr(0, bytes);
  }
  const std::string& Path() const { return folder_.Path(); }

 private:
  testing_support::TempFolder folder_;
};

// Temporary folders (the player's run folders among them) go to a folder of the test's own
// while this lives, so that what a run leaves behind can be seen.
class OwnTemporaryFolder {
 public:
  OwnTemporaryFolder() {
    const char* old = std::getenv("TMPDIR");
    if (old) old_ = old;
    hadOld_ = old != nullptr;
    setenv("TMPDIR", folder_.Path().c_str(), 1);
  }
  ~OwnTemporaryFolder() {
    if (hadOld_) {
      setenv("TMPDIR", old_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()));
  }
  std::string Path() const { return folder_.Path(); }

 private:
  testing_support::TempFolder folder_;
  std::string old_;
  bool hadOld_ = false;
};

const std::string kFatalEnd = "\\n予想外のエラーが発生しました\\nプログラムを終了させます\" \"確認\"";

struct CutScriptCase {
  size_t bytes;
  const char* fatal;  // the start of the exception's text; empty: the game just does not start
};

const CutScriptCase kCutScripts[] = {
    {0, ""},                        // no script at all: the initialisation fails quietly
    {10, "no compression header"},  // too short for the container's header
    {100, "compression error"},     // the header and a cut stream
};

// Resident memory of this process in kB.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

TEST(HeadlessPlayer, RefusesAMissingFolderOrLabel) {
  {
    player::PlayerOptions options;
    options.gameFolder = "/nonexistent/game";
    player::CHeadlessPlayer run(options);
    std::string error;
    EXPECT_FALSE(run.Start(&error));
    EXPECT_EQ(error, "no game folder /nonexistent/game");
  }
  player::PlayerOptions options;
  options.gameFolder = kGame;
  options.label = 11999;
  player::CHeadlessPlayer run(options);
  std::string error;
  EXPECT_FALSE(run.Start(&error));
  EXPECT_EQ(error, "the script has no label 11999");
}

TEST(HeadlessPlayer, EscapeAsksAndClosesWithoutTouchingTheGameFoldersSaves) {
  namespace fs = std::filesystem;
  const fs::path saved = fs::path(kGame) / "SaveData" / "System.dat";
  std::error_code ec;
  const bool existed = fs::exists(saved);
  const auto before = existed ? fs::last_write_time(saved, ec) : fs::file_time_type{};
  const std::string folderBefore = fs::current_path().string();
  {
    player::PlayerOptions options;
    options.gameFolder = kGame;
    player::CHeadlessPlayer run(options);
    ASSERT_TRUE(run.Start(nullptr));
    player::InputScript input;
    input.Key(3, player::KeyScanCode("escape"));
    run.Schedule(input);
    EXPECT_EQ(run.RunFrames(10), 4u);  // the close ends the run in the frame of the key
    EXPECT_FALSE(run.Running());
    EXPECT_TRUE(HasLine(run.Trace(), "3 box \"終了しますか？\" \"確認\"")) << run.Trace().back();
    EXPECT_TRUE(HasLine(run.Trace(), "3 quit"));
  }
  EXPECT_EQ(fs::current_path().string(), folderBefore);
  EXPECT_EQ(fs::exists(saved), existed);
  if (existed) {
    EXPECT_EQ(fs::last_write_time(saved, ec), before);
  }
}

TEST(HeadlessPlayer, ShotsAreTheWindowsPictureAndFramesMoveTheClock) {
  testing_support::TempFolder out;
  player::PlayerOptions options;
  options.gameFolder = kGame;
  options.shotFolder = out.Path();
  player::CHeadlessPlayer run(options);
  ASSERT_TRUE(run.Start(nullptr));
  const double start = host::GetClock().NowMs();
  player::InputScript input;
  input.Shot(4, "four.png");
  run.Schedule(input);
  ASSERT_EQ(run.RunFrames(5), 5u);
  EXPECT_GE(host::GetClock().NowMs() - start, 4 * player::kFrameMs - 1e-6);
  EXPECT_TRUE(HasLine(run.Trace(), "4 shot " + out.File("four.png")));
  host::PngPicture shot;
  ASSERT_TRUE(host::ReadPng(out.File("four.png"), shot));
  ASSERT_EQ(shot.width, 800u);
  ASSERT_EQ(shot.height, 600u);
  size_t differing = 0;
  for (size_t i = 0; i < shot.pixels.size(); ++i) differing += shot.pixels[i] != (run.Pixels()[i] | 0xFF000000u);
  EXPECT_EQ(differing, 0u);
}

// A damaged script ends the run as it ends the program: the fatal box with the error's
// text, then the window goes; the run folder is removed all the same.
TEST(HeadlessPlayer, ACutScriptEndsTheRunWithTheFatalBox) {
  for (const CutScriptCase& c : kCutScripts) {
    SCOPED_TRACE(c.bytes);
    CutGame game(c.bytes);
    OwnTemporaryFolder temporary;
    const std::string folderBefore = fs::current_path().string();
    {
      player::PlayerOptions options;
      options.gameFolder = game.Path();
      player::CHeadlessPlayer run(options);
      std::string error;
      EXPECT_FALSE(run.Start(&error));
      EXPECT_FALSE(run.Running());
      EXPECT_EQ(run.StepFrame(), false);
      EXPECT_EQ(temporary.Entries(), 1u) << "the run folder, while the run lives";
      const std::string fatal = run.FatalError();
      if (*c.fatal == 0) {
        EXPECT_EQ(fatal, "");
        EXPECT_EQ(error, "the game did not start in " + game.Path());
        EXPECT_TRUE(std::none_of(run.Trace().begin(), run.Trace().end(),
                                 [](const std::string& line) { return line.find(" box ") != std::string::npos; }));
      } else {
        EXPECT_EQ(fatal.rfind(c.fatal, 0), 0u) << fatal;
        EXPECT_EQ(error, "the game ended on an error: " + fatal);
        EXPECT_TRUE(HasLine(run.Trace(), "0 box \"" + fatal + kFatalEnd)) << run.Trace().front();
        EXPECT_TRUE(HasLine(run.Trace(), "0 fatal " + fatal));
      }
    }
    EXPECT_EQ(temporary.Entries(), 0u) << "the run folder is gone";
    EXPECT_EQ(fs::current_path().string(), folderBefore);
  }
}

// The command: an orderly exit with status 1, the box in the trace, no run folder left.
TEST(HeadlessPlayer, TheCommandOnACutScriptExitsWithStatusOne) {
  for (const CutScriptCase& c : kCutScripts) {
    SCOPED_TRACE(c.bytes);
    CutGame game(c.bytes);
    testing_support::TempFolder out;
    OwnTemporaryFolder temporary;
    const std::string command = std::string(CORVANEL_PLAYER) + " --frames 5 --trace " + out.File("trace.txt") + " " +
                                game.Path() + " 2>" + out.File("errors.txt");
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(temporary.Entries(), 0u) << "no run folder left behind";
    std::ifstream traceFile(out.File("trace.txt"));
    const std::string trace((std::istreambuf_iterator<char>(traceFile)), std::istreambuf_iterator<char>());
    std::ifstream errorFile(out.File("errors.txt"));
    const std::string errors((std::istreambuf_iterator<char>(errorFile)), std::istreambuf_iterator<char>());
    if (*c.fatal == 0) {
      EXPECT_NE(errors.find("corvanel-play: the game did not start in " + game.Path() + "\n"), std::string::npos)
          << errors;
    } else {
      EXPECT_NE(trace.find("0 box \"" + std::string(c.fatal)), std::string::npos) << trace;
      EXPECT_EQ(errors.rfind("corvanel-play: the game ended on an error: " + std::string(c.fatal), 0), 0u) << errors;
    }
  }
}

// 20,000 frames (11 minutes of game time) with nothing pressed, music playing and a page
// waiting for its click: what the run keeps does not grow with its length.
TEST(HeadlessPlayer, ALongRunKeepsItsMemoryFlat) {
  testing_support::TempFolder folder;
  std::ofstream(folder.File("story.txt")) << "label 0 start\n  PlayBgm (\"1\")\n  Message \"...\"\n  WaitPage\n";
  player::PlayerOptions options;
  options.gameFolder = kGame;
  options.scriptSource = folder.File("story.txt");
  player::CHeadlessPlayer run(options);
  ASSERT_TRUE(run.Start(nullptr));
  ASSERT_EQ(run.RunFrames(1000), 1000u);
  const long before = ResidentKb();
  const int64_t renderedBefore = host::GetHeadlessAudioDevice().RenderedFrames();
  ASSERT_EQ(run.RunFrames(19000), 19000u);
  const long grown = ResidentKb() - before;
  const host::HeadlessAudioDevice& audio = host::GetHeadlessAudioDevice();
  // 19,000 frames of 33.33 ms at 44,100 Hz: the output was rendered all along.
  EXPECT_GE(audio.RenderedFrames() - renderedBefore, int64_t{27900000});
  EXPECT_GT(audio.AudibleSamples(), 0);
  EXPECT_EQ(audio.Captured().capacity(), 0u);
  // Keeping every sample grew by 110 MB here.
  EXPECT_LT(grown, 16 * 1024) << "kB grown over 19,000 frames";
}

// Input scripts reach every accelerator and answer each box as told: the commands, boxes,
// answers and the quit as the trace shows them.
TEST(HeadlessPlayer, InputScriptsReachTheAcceleratorsAndAnswerBoxes) {
  const std::string ask = "box \"終了しますか？\" \"確認\"";
  const struct {
    const char* input;
    std::vector<std::string> lines;
    bool togglesScreen;
  } cases[] = {
      {"3 key alt+s", {"3 command 135"}, false},
      {"3 key alt+l", {"3 command 137"}, false},
      {"3 key alt+c", {"3 command 118"}, false},
      {"3 key alt+a", {"3 command 130"}, false},
      {"3 key alt+h", {"3 command 131"}, false},
      {"3 key alt+t", {"3 command 132"}, false},
      {"3 key alt+n", {"3 command 1100"}, false},
      {"3 key f4", {"3 command 119"}, true},
      {"3 key shift+return", {"3 command 119"}, true},
      {"3 key alt+f\n4 key f10", {}, false},  // the menu bar's keys
      {"3 key alt+x", {"3 command 103", "3 " + ask, "3 quit"}, false},
      {"3 answer no\n3 key alt+x", {"3 answer no", "3 command 103", "3 " + ask}, false},
      {"3 answer no\n3 key escape\n6 key escape", {"3 answer no", "3 " + ask, "6 " + ask, "6 quit"}, false},
      {"2 answer no\n2 answer yes\n3 key escape\n5 key f12", {"2 answer no", "2 answer yes", "3 " + ask, "5 " + ask, "5 quit"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    player::PlayerOptions options;
    options.gameFolder = kGame;
    player::CHeadlessPlayer run(options);
    ASSERT_TRUE(run.Start(nullptr));
    const uint8_t windowMode = run.Game().Settings.option.windowMode;
    player::InputScript input;
    std::string error;
    ASSERT_TRUE(player::ParseInputScript(c.input, input, &error)) << error;
    run.Schedule(input);
    run.RunFrames(10);
    std::vector<std::string> seen;
    for (const std::string& line : run.Trace()) {
      for (const char* what : {" command ", " box ", " answer ", " quit"}) {
        if (line.find(what) != std::string::npos) seen.push_back(line);
      }
    }
    EXPECT_EQ(seen, c.lines);
    const bool quits = !c.lines.empty() && c.lines.back().find(" quit") != std::string::npos;
    EXPECT_EQ(run.Running(), !quits);
    EXPECT_EQ(run.Game().Settings.option.windowMode != windowMode, c.togglesScreen);
  }
}
