#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "host/Clock.h"
#include "host/Png.h"
#include "tests/support/TestSupport.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

const std::string kGame = CORVANEL_GAME_FOLDER;

bool HasLine(const std::vector<std::string>& trace, const std::string& line) {
  return std::find(trace.begin(), trace.end(), line) != trace.end();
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
