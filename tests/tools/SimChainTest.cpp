// The simulation's state chains on the headless player, frame by frame: how many frames
// from the sub-command to the next instruction, with and without hurry, the sounds they
// play and the flags and numbers on screen after them.
#include <gtest/gtest.h>

#include "tests/tools/SimGame.h"

using sim_game::SimGame;

namespace {

constexpr uint32_t kFixtureSteps = 4;  // every animation of the fixture: 4 steps, 5 calls to end

// Frames from the one in which flag `before` is set to the one in which `after` is.
int32_t FramesBetween(SimGame& game, int32_t before, int32_t after) {
  if (!game.UntilFlag(before)) return -1;
  const auto start = static_cast<int32_t>(game.Frame());
  if (!game.UntilFlag(after)) return -1;
  return static_cast<int32_t>(game.Frame()) - start;
}

std::vector<std::string> SoundsAfter(SimGame& game, size_t first) {
  std::vector<std::string> all = game.Sounds();
  std::vector<std::string> out;
  for (size_t i = first; i < all.size(); ++i) out.push_back(all[i]);
  return out;
}

}  // namespace

// The kitchen with heroines 0 and 7 and the card with 0: event 1 and its combo. The
// deltas are (8, 0, 1): cooking 4.2 + r(2) = 4.2, doubled and cut to 8; reputation 0.6,
// doubled to 1.2, cut to 1. The day-result counter runs 8 frames (cooking counts one a
// frame); hurried, 7 (the "+8" and "+1" still drop in over seven frames).
// Unhurried: 1 head, 5 blind, 10 wait, 11 members, 10 wait, 5 wait, 5 event, 5 wait,
// 5 combo, 5 wait, 8 count, 10 wait, 1 clear, 1 blind start, 5 blind (shared frames
// where a state goes on at once) = 82 frames after the head's. Hurried: every wait and the
// members pass at once; only the animations' ticks and the count's frames remain = 26.
TEST(SimChains, PlaceChain) {
  for (const bool hurry : {false, true}) {
    SimGame game(10, kFixtureSteps);
    ASSERT_TRUE(game.Started()) << game.Error();
    if (hurry) game.Hold("space", 600);
    const size_t soundsBefore = game.Sounds().size();
    EXPECT_EQ(FramesBetween(game, 11, 12), hurry ? 26 : 82) << "hurry " << hurry;
    EXPECT_EQ(SoundsAfter(game, soundsBefore),
              (std::vector<std::string>{"sys_006", "sys_013プラスアクション", "sys_010", "sys_007"}));
    EXPECT_EQ(game.Flag(sim::FLAG_EVENT_ID), 1);
    // The day's changes took the deltas; the numbers show the parameters with them.
    EXPECT_EQ(game.Flag(sim::FLAG_DAY_CHANGE), 8);
    EXPECT_EQ(game.Flag(sim::FLAG_DAY_CHANGE + 1), 0);
    EXPECT_EQ(game.Flag(sim::FLAG_DAY_CHANGE + 2), 1);
    SimScreenState& s = game.Screen().Sim;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(game.ShownNumber(s.ids.parameterDigits[k], kParameterCells, SIM_DIGITS_PARAMETER, SIM_SIZE_PARAMETER),
                game.Flag(sim::FLAG_COOKING + k) + game.Flag(sim::FLAG_DELTA + k));
    }
    // A change of 8 on a change bar 124 pixels wide: trunc(124 / 100 * 8) = 9 pixels.
    const SpriteRec* bar = game.Sprite(s.ids.changeBars[0]);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(RectWidth(bar->dest), 9);
    EXPECT_EQ(bar->dest.left, s.rects[SIM_AREA_CHANGE_PLUS].left);
    EXPECT_EQ(game.Sprite(s.ids.deltaDigits[0][0]), nullptr) << "the deltas are cleared at the end";
    EXPECT_NE(game.Sprite(s.ids.blinds[0]), nullptr) << "the blind is closed again";
  }
}

// Proceeds of (200 + 200) x 50 + 3000 x 222 = 686,000 with every random term 0: 34,300 a
// frame, there in 20 frames. Unhurried with a record: 1 head, 5 blind, 10 wait, 1 count
// start, 20 count, 5 banner, 50 wait, 1 blind start, 5 blind, and the next instruction a
// frame later = 97. Without a record the banner's frames go: 92. Hurried: the counter
// jumps but the rating banner still takes its step (2 frames), the record banner its 5.
TEST(SimChains, ProceedsChain) {
  const struct {
    bool record;
    bool hurry;
    int32_t frames;
  } cases[] = {{true, false, 97}, {false, false, 92}, {true, true, 19}, {false, true, 14}};
  for (const auto& c : cases) {
    SimGame game(20, kFixtureSteps);
    ASSERT_TRUE(game.Started()) << game.Error();
    game.Game().NormalFlags[20] = c.record ? 0 : 1;
    if (c.hurry) game.Hold("space", 600);
    const size_t soundsBefore = game.Sounds().size();
    EXPECT_EQ(FramesBetween(game, 11, 12), c.frames) << "record " << c.record << " hurry " << c.hurry;
    EXPECT_EQ(SoundsAfter(game, soundsBefore), (std::vector<std::string>{"sys_008ドル袋落下アクション", "sys_009"}));
    EXPECT_EQ(game.Flag(sim::FLAG_TODAY), 686000);
    EXPECT_EQ(game.Flag(sim::FLAG_RECORD_MARK), c.record ? 1 : 0);
    SimScreenState& s = game.Screen().Sim;
    EXPECT_EQ(game.ShownNumber(s.ids.moneyDigits[MONEY_TODAY], kMoneyCells, SIM_DIGITS_TODAY, SIM_SIZE_YESTERDAY), 686000);
    EXPECT_EQ(game.ShownNumber(s.ids.moneyDigits[MONEY_TOTAL], kMoneyCells, SIM_DIGITS_TOTAL, SIM_SIZE_TOTAL),
              game.Flag(sim::FLAG_MONEY) + 686000);
    EXPECT_EQ(game.Flag(sim::FLAG_MONEY), 200000) << "the money is added by the next sub-command";
  }
}

// Salaries 30,000 + 150 x 10 = 31,500 and 20,000 + 50 x 8 = 20,400: five digits each, so
// the rolling numbers stand complete on the 11th frame. The total 51,900 counts in 20
// frames; the money goes out from the banner's mark step on, in 20 more after one.
// Unhurried: 1 head, 5 blind, 10 wait, 1, 11 salaries, 30 wait, 1, 20 total, 30 wait, 1,
// 21 pay, 30 wait, 1, 5 blind, a frame to the next instruction = 166. Hurried: 28.
TEST(SimChains, SalaryChain) {
  for (const bool hurry : {false, true}) {
    SimGame game(30, kFixtureSteps);
    ASSERT_TRUE(game.Started()) << game.Error();
    if (hurry) game.Hold("space", 800);
    const size_t soundsBefore = game.Sounds().size();
    EXPECT_EQ(FramesBetween(game, 11, 12), hurry ? 28 : 166) << "hurry " << hurry;
    EXPECT_EQ(SoundsAfter(game, soundsBefore), (std::vector<std::string>{"sys_017", "sys_018", "sys_019"}));
    EXPECT_EQ(game.Flag(sim::FLAG_TOTAL_SALARY), 51900);
    SimScreenState& s = game.Screen().Sim;
    EXPECT_EQ(game.ShownNumber(s.ids.moneyDigits[MONEY_TOTAL], kMoneyCells, SIM_DIGITS_TOTAL, SIM_SIZE_TOTAL),
              200000 - 51900);
    EXPECT_EQ(game.Flag(sim::FLAG_MONEY), 200000) << "the money is paid by the next sub-command";
  }
}

// The fades: 5 frames (51 a step) end on the 5th step, 10 frames (25 a step) on the 11th.
// The close state ends its own frame first. Space hurries all but the close that resets;
// skipping (Ctrl) hurries that one too.
TEST(SimChains, Fades) {
  const struct {
    const char* hold;
    int32_t open, reopen, result, close, closeReset;
  } cases[] = {{nullptr, 4, 4, 10, 11, 10}, {"space", 0, 0, 0, 1, 10}, {"ctrl", 0, 0, 0, 1, 0}};
  for (const auto& c : cases) {
    SimGame game(40, kFixtureSteps);
    ASSERT_TRUE(game.Started()) << game.Error();
    if (c.hold) game.Hold(c.hold, 400);
    const char* name = c.hold ? c.hold : "nothing held";
    auto music = [&game] {
      std::string path;
      game.Game().SoundManager.GetBGMName(path);
      return path;
    };
    ASSERT_TRUE(game.UntilFlag(11));
    // (Hurried, the day's music already follows in the same frame.)
    if (!c.hold) {
      EXPECT_EQ(music(), "BGM/M_02.dat") << "the simulation's opening music";
    }
    EXPECT_EQ(FramesBetween(game, 11, 12), c.open) << name;
    EXPECT_EQ(FramesBetween(game, 13, 14), c.reopen) << name;
    EXPECT_EQ(music(), "BGM/M_03.dat") << "the day's music";
    EXPECT_EQ(FramesBetween(game, 15, 16), c.result) << name;
    EXPECT_EQ(FramesBetween(game, 17, 18), c.close) << name;
    EXPECT_EQ(FramesBetween(game, 19, 20), c.closeReset) << name;
    // Back in the story: the bare screen, its music stopped.
    EXPECT_EQ(music(), "");
    EXPECT_TRUE(game.Game().InputState.GetHitAreas().empty());
  }
}

// Without any simulation part or animation every chain still runs to its end: nothing is
// drawn, each animation is over at once.
TEST(SimChains, NothingToShow) {
  for (const uint32_t label : {10u, 20u, 30u, 40u}) {
    SimGame game(label, 0, true);
    ASSERT_TRUE(game.Started()) << game.Error();
    EXPECT_TRUE(game.UntilFlag(12, 600)) << label;
  }
  SimGame day(60, 0, true);
  ASSERT_TRUE(day.Started()) << day.Error();
  ASSERT_TRUE(day.UntilState(&CGame::StateCardSelect));
  day.Key("right");
  day.Key("return");
  ASSERT_TRUE(day.UntilState(&CGame::StateCardConfirm));
  day.Key("down");
  day.Key("return");
  ASSERT_TRUE(day.UntilState(&CGame::StateScheduleSelect));
  day.Key("up");  // from nowhere to the cancel button, then left to OK
  day.Key("left");
  day.Key("return");
  ASSERT_TRUE(day.UntilState(&CGame::StateOkPopup));
  day.Key("down");  // onto the popup's OK
  day.Key("return");
  EXPECT_TRUE(day.UntilFlag(12, 3000));
}
