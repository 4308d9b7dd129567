// A whole simulated day played by scripted input on the headless player ends with the
// flags the rules alone give for the same choices and the same random draws.
#include <gtest/gtest.h>

#include "simulation/SimRules.h"
#include "tests/simulation/SimTestFlags.h"
#include "tests/tools/SimGame.h"

using sim_game::SimGame;

namespace {

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
void ClickOn(SimGame& g, const RECT& r) { g.Click(Centre(r).x, Centre(r).y); }

// The flags of the day's label before its first sub-command (data/sim_story.txt).
void StartingFlags(sim_test::GameFlags& f) {
  for (int i : {0, 1, 4, 5, 7}) f.normal[sim::FLAG_STAFF + i] = 1;
  f.normal[4530] = 100;
  f.normal[4550] = 50;
  f.normal[4537] = 50;
  f.normal[sim::FLAG_PRESET] = 1;
  f.normal[sim::FLAG_SALARY_ENABLED] = 1;
  f.normal[sim::FLAG_PROCEEDS_ENABLED] = 1;
  f.normal[sim::FLAG_CARD_HEROINE] = 0;
  f.normal[sim::FLAG_MONEY] = 200000;
  f.normal[sim::FLAG_STORY_WEEKDAY] = 2;
  f.normal[sim::FLAG_MOVES_SETTING] = 2;
}

// Draws of every size, so that a term drawn out of order would change the day.
void QueueDraws() {
  host::ClearRandomDraws();
  for (int32_t k = 0; k < 200; ++k) host::QueueRandomDraws({k * 7919 % 32768});
}

}  // namespace

// The player takes heroine 0's card, then on the schedule moves heroine 1 (who then holds
// the card) to the back, where with heroine 5 she makes event 5 and its scene. The rules
// alone run the same choices in the same order: the day's changes and the payroll total
// that the screens work out are the same rules, so they are run where the screens run them.
TEST(SimDay, ScriptedDayEndsWithTheRulesFlags) {
  SimGame game(60);
  ASSERT_TRUE(game.Started()) << game.Error();
  QueueDraws();
  ASSERT_TRUE(game.UntilState(&CGame::StateCardSelect));
  SimScreenState& s = game.Screen().Sim;
  ClickOn(game, s.rects[SIM_AREA_CARD + 0]);
  ASSERT_TRUE(game.UntilState(&CGame::StateCardConfirm));
  ClickOn(game, s.rects[SIM_CHOICE_SELECT_OK]);
  ASSERT_TRUE(game.UntilState(&CGame::StateScheduleSelect));
  ClickOn(game, s.rects[SIM_AREA_CARD + 1]);
  ASSERT_TRUE(game.UntilState(&CGame::StatePlaceSelect));
  ClickOn(game, s.rects[SIM_PLACE_SELECT_PLACE + sim::PLACE_BACK]);
  ASSERT_TRUE(game.UntilState(&CGame::StateScheduleSelect));
  ClickOn(game, s.parts[SIM_OK_BASE].Image.rect);
  ASSERT_TRUE(game.UntilState(&CGame::StateOkPopup));
  ClickOn(game, s.popup[POPUP_SELECT_OK].Image.rect);
  game.Hold("space", 3000);  // the rest of the day at full speed
  ASSERT_TRUE(game.UntilFlag(12, 3000));
  EXPECT_EQ(game.Game().LabelFlags[9001], 1) << "event 5 called its scene";
  const size_t gameDraws = 200 - host::PendingRandomDraws();

  sim_test::GameFlags rules;
  StartingFlags(rules);
  QueueDraws();
  CSimVariables& v = rules.v;
  sim::PrepareDay(v);
  v.Normal(sim::FLAG_CARD_HEROINE) = 0;  // the card screen
  v.Normal(sim::FLAG_MOVES_LEFT) = v.Normal(sim::FLAG_MOVES_PER_DAY);  // the schedule opens
  for (int i = 0; i < sim::kHeroineCount; ++i) v.EditPlace(i) = v.Place(i);
  v.Normal(sim::FLAG_CARD_HEROINE) = 1;
  v.EditPlace(1) = sim::PLACE_BACK;
  v.Normal(sim::FLAG_MOVES_LEFT) -= 1;
  for (int i = 0; i < sim::kHeroineCount; ++i) v.Place(i) = v.EditPlace(i);  // its OK
  sim::ResetDay(v);
  for (int step = 0; step < 4; ++step) {
    sim::SimulatePlace(v);
    for (int k = 0; k < 3; ++k) v.Normal(sim::FLAG_DAY_CHANGE + k) += v.Normal(sim::FLAG_DELTA + k);
    const int32_t label = sim::ApplyPlaceResult(v);
    if (label) rules.labels[static_cast<size_t>(label)] = 1;
  }
  sim::ComputeDayProceeds(v);
  sim::AddProceedsToTotal(v);
  sim::ComputeSalaries(v);
  sim::ComputeTotalSalary(v);
  sim::PaySalaries(v);
  EXPECT_EQ(200 - host::PendingRandomDraws(), gameDraws) << "the same draws, as many";
  EXPECT_GT(gameDraws, 0u);

  // The simulation's flags; those below 4000 are the story's own.
  for (int n = 4000; n < 6000; ++n) EXPECT_EQ(game.Flag(n), rules.normal[static_cast<size_t>(n)]) << "flag " << n;
  EXPECT_EQ(game.Game().Settings.PersistentFlags[5000], rules.persistent[5000]);
  EXPECT_EQ(game.Game().Settings.PersistentFlags[5001], rules.persistent[5001]);
  EXPECT_EQ(game.Flag(sim::FLAG_EVENT_MONEY), 1000000) << "event 5 with one combo";
}
