// The sample game played through on the headless player by one input script
// (data/playthrough.input): the logo, the start select, story 1's title, the story with
// the backlog, a save and a load, the choice window, the shake and the wait, the walk on
// the map and the rooftop, the week of the simulation, the choice screen, the date eye-catch, the scene change, the film, the
// ending and the title again. Checked by the trace and by golden frames
// (data/playthrough-*.png) with pixels worked out from the pictures' manifests.
// CORVANEL_UPDATE_GOLDENS=1 rewrites the goldens and fails.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/Game.h"
#include "tests/support/Goldens.h"
#include "tests/support/TestSupport.h"
#include "tools/player/HeadlessPlayer.h"

namespace {

struct Pixel {
  int32_t x, y;
  uint32_t argb;
  const char* why;
};

// Worked out from demo/pictures: the title's new-game button has a 2-pixel border of
// FF3A1810 (Title.txt, story 1); the backlog is filled with FF1A2C2C outside its rows
// (Backlog.txt); the choice screen stands on black, as the story shows no background
// after the week.
const std::map<std::string, std::vector<Pixel>> kWorkedPixels = {
    {"playthrough-title-again.png",
     {{675, 300, 0xFF3A1810u, "new game's top border"}, {580, 320, 0xFF3A1810u, "new game's left border"}}},
    {"playthrough-backlog.png", {{20, 300, 0xFF1A2C2Cu, "left of the rows"}, {790, 590, 0xFF1A2C2Cu, "corner"}}},
    {"playthrough-choice-screen.png", {{20, 300, 0xFF000000u, "no background"}}},
};

// Whether the trace holds these entries (the part after the frame number) in this order.
bool InOrder(const std::vector<std::string>& trace, const std::vector<std::string>& wanted, std::string* missing) {
  size_t next = 0;
  for (const std::string& line : trace) {
    if (next < wanted.size() && line.substr(line.find(' ') + 1) == wanted[next]) ++next;
  }
  if (next < wanted.size()) *missing = wanted[next];
  return next == wanted.size();
}

}  // namespace

TEST(Playthrough, OneInputScriptPlaysTheSampleGameFromTheLogoToTheEndingAndBackToTheTitle) {
  player::InputScript input;
  std::string error;
  ASSERT_TRUE(player::ReadInputScript(testing_support::TestDataFolder() + "/playthrough.input", input, &error)) << error;
  // The script's shots become the golden comparisons; everything else is played.
  std::map<uint32_t, std::string> shots;
  player::InputScript hands;
  uint32_t last = 0;
  for (const player::InputEvent& e : input.events) {
    if (e.kind == player::InputKind::Shot) shots[e.frame] = e.file;
    else hands.Add(e);
    last = std::max(last, e.frame);
  }
  ASSERT_EQ(shots.size(), 7u);

  player::PlayerOptions options;
  options.gameFolder = CORVANEL_GAME_FOLDER;
  options.fromLogo = true;
  player::CHeadlessPlayer run(options);
  ASSERT_TRUE(run.Start(&error)) << error;
  run.Schedule(hands);
  const auto began = std::chrono::steady_clock::now();
  while (run.FrameNumber() <= last && run.Running()) {
    const uint32_t frame = run.FrameNumber();
    run.StepFrame();
    const auto shot = shots.find(frame);
    if (shot == shots.end()) continue;
    SCOPED_TRACE(shot->second);
    testing_support::ExpectMatchesGolden(shot->second, run.Pixels(), 800, 600, true);
    const auto worked = kWorkedPixels.find(shot->second);
    if (worked == kWorkedPixels.end()) continue;
    for (const Pixel& p : worked->second) {
      EXPECT_EQ(run.Pixels()[p.y * 800 + p.x] | 0xFF000000u, p.argb) << p.why << " (" << p.x << ", " << p.y << ")";
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const double played = run.FrameNumber() * player::kFrameMs / 1000.0;
  std::printf("playthrough: %u frames, %.1f s of play in %.2f s: %.1f x real time\n", run.FrameNumber(), played,
              seconds, played / seconds);
  ASSERT_TRUE(run.Running()) << "the game is still there at the title";
  ASSERT_TRUE(run.FatalError().empty()) << run.FatalError();

  const std::vector<std::string>& trace = run.Trace();
  std::string missing;
  EXPECT_TRUE(InOrder(trace,
                      {"start logo", "state StateLogoAnimation", "state StateStartSelect", "state StateTitleMenu",
                       "state StateTypeNamedText", "state StateMessageEndWait", "state StateBacklog",
                       "state StateBacklogCloseWait", "save 3", "load 3", "backlog cleared",
                       "state StateChoiceSelect", "label 11", "state StateShake", "state StateWait",
                       "state StateWaitMaskedTransition", "label 50", "state StateMapScreen", "label 201",
                       "state StateMapScreenExit", "label 36", "label 100", "state StateCardSelect",
                       "state StateScheduleSelect", "state StatePlaceMembersMove", "state StateProceedsCount",
                       "state StateSalaryPay", "label 9001", "label 120", "label 130", "label 132",
                       "state StateChoiceScreen", "label 24", "state StateDateEyecatchWait", "state StateWaitPictures",
                       "state StateWaitMovie", "state StateEndingSlides", "state StateShowTitlePicture",
                       "state StateTitleMenu"},
                      &missing))
      << "missing, or out of order: " << missing;
  // The page saved at is the first filed after the load, as the load shows it again.
  EXPECT_TRUE(InOrder(trace,
                      {"load 3", "backlog cleared",
                       "backlog speaker=\"ミナ\" text=\"いい匂い。今日のおすすめは何にしようか\" voice=\"\" name=\"\""},
                      &missing));
  // Seven days of the week, each opened by the story's line.
  size_t days = 0;
  for (const std::string& line : trace) days += line.find("text=\"今日も営業の時間だ。\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(days, 7u);
  for (const std::string& line : trace) EXPECT_EQ(line.find(" box "), std::string::npos) << "no box in a playthrough: " << line;
  EXPECT_EQ(run.Game().CurrentState, &CGame::StateTitleMenu);
  EXPECT_EQ(run.Game().StartMode, 0u) << "story 1's own title";
}
