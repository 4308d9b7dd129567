// The sample game's story plays its week at the restaurant: seven days, each through the
// card screen, the schedule, the four places, the proceeds and the payroll, with the
// story's word after each day read from the day's flags.
#include <gtest/gtest.h>

#include "tests/tools/SimGame.h"

namespace {

bool InBacklog(CGame& game, const std::string& utf8) {
  for (const BacklogRecord& r : game.Backlog) {
    if (host::SjisToUtf8(r.text).find(utf8) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(SimSampleWeek, SevenDaysAndTheStorysWords) {
  player::PlayerOptions options;
  options.gameFolder = sim_game::kGame;  // the sample game's own story
  player::CHeadlessPlayer run(options);
  std::string error;
  ASSERT_TRUE(run.Start(&error)) << error;
  CGame& game = run.Game();
  // Skipping all the way: the text and every step of the days at full speed. The choices
  // are made by key as each screen comes: the second card (サキ) and the schedule as dealt,
  // the first place of the town's map.
  run.Schedule(player::InputScript().Hold(0, 29, 20000));
  auto key = [&run](const char* name) {
    run.Schedule(player::InputScript().Key(run.FrameNumber(), player::KeyScanCode(name)));
    run.StepFrame();
    run.StepFrame();
  };
  for (int frame = 0; frame < 20000 && game.NormalFlags[100] < 7; ++frame) {
    const StateHandler s = game.CurrentState;
    if (s == &CGame::StateCardSelect) {
      key("right");
      key("right");
      key("return");
    } else if (s == &CGame::StateCardConfirm) {
      key("down");
      key("return");
    } else if (s == &CGame::StateScheduleSelect) {
      key("up");
      key("left");
      key("return");
    } else if (s == &CGame::StateOkPopup || s == &CGame::StateEmptyPopup) {
      key("down");
      key("return");
    } else if (s == &CGame::StateChoiceSelect || s == &CGame::StateMapScreen) {
      key("down");
      key("return");
    } else if (s == &CGame::StateMessageEndWait || s == &CGame::StatePageEndWait) {
      key("return");
    } else {
      run.StepFrame();
    }
  }
  EXPECT_EQ(game.NormalFlags[100], 7) << "a week of days";
  EXPECT_EQ(game.NormalFlags[sim::FLAG_STORY_WEEKDAY], 1) << "from Monday round to Monday";
  EXPECT_EQ(game.NormalFlags[4301], 17);
  // The first day is the shop's best so far: the story says so.
  EXPECT_TRUE(InBacklog(game, "開店以来の最高の売上")) << "the record of day 1";
  EXPECT_TRUE(InBacklog(game, "みんなの息がぴったりでしたね")) << "a combo on some day";
  // Day 3 puts heroines 1 and 5 in the kitchen; with 1's card that is event 5 and its
  // scene, once in the game.
  EXPECT_TRUE(InBacklog(game, "こんなこと、初めてです"));
  EXPECT_EQ(game.LabelFlags[9001], 1);
  for (int i = 0; i < 200 && !InBacklog(game, "一週間おつかれさま"); ++i) key("return");
  EXPECT_TRUE(InBacklog(game, "一週間おつかれさま"));
}
