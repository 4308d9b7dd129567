/*
 * Checks the simulation's day rules against flag stores built fresh for each case: how random
 * draws are scaled, how PrepareDay ranks and places people and rolls the day over, and what
 * ResetDay clears or marks. A case sets flags through the view v, calls one rule and reads the
 * results back through the same view. Draws come from a global queue in host, which the Flags
 * object empties when it is created and destroyed, so draws must be queued after it exists.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "host/Random.h"
#include "simulation/SimRules.h"
#include "tests/simulation/SimTestFlags.h"

using namespace sim;

namespace {

using sim_test::X;

struct Flags : sim_test::GameFlags {
  // Abilities are numbered from 1, so the first value of the list goes to ability 1; abilities
  // beyond the list keep their value.
  void SetAbilities(int i, std::initializer_list<int32_t> a) {
    int k = 1;
    for (int32_t x : a) v.Ability(i, k++) = x;
  }
  // A nonzero form puts the heroine on the staff; ResetDay later copies that form to the payroll.
  void Hire(int i, int32_t place, int32_t form = 1) {
    v.Staff(i) = form;
    v.Place(i) = place;
  }
};

// Draws used by a call.
template <typename F>
uint64_t DrawsUsed(F f) {
  // The counter only runs on, so the difference is what counts, whatever earlier cases drew.
  const uint64_t before = host::RandomDrawCount();
  f();
  return host::RandomDrawCount() - before;
}

}  // namespace

// A draw d gives d * n / 32767 rounded down. For n = 2, 16383 gives 32766 / 32767, so 0, while
// 16384 gives 1. The top draw 32767 gives n itself, so the result range includes n.
TEST(SimRandomTerm, ScalesFifteenBitDraws) {
  Flags f;
  host::QueueRandomDraws({0, 16383, 16384, 32766, 32767, X(1, 500), X(1, 10000)});
  EXPECT_EQ(RandomTerm(2), 0);
  EXPECT_EQ(RandomTerm(2), 0);
  EXPECT_EQ(RandomTerm(2), 1);
  EXPECT_EQ(RandomTerm(2), 1);
  EXPECT_EQ(RandomTerm(2), 2);
  EXPECT_EQ(RandomTerm(500), 1);
  EXPECT_EQ(RandomTerm(10000), 1);
}

// The expected ranks follow the sum divided by five, truncated toward zero, with one rank per
// hundred. A sum of -4 truncates to 0 and ranks 1, -5 becomes -1 and ranks -1; there is no rank 0.
// 2500 would make 6 and is held at 5.
TEST(SimPrepareDay, HeroineRanks) {
  const struct {
    int32_t sum, rank;
  } cases[] = {{-2500, -5}, {-2000, -5}, {-1999, -4}, {-600, -2}, {-500, -2}, {-499, -1}, {-5, -1}, {-4, 1},
               {0, 1},      {4, 1},      {5, 1},      {499, 1},   {500, 2},   {999, 2},   {1000, 3}, {2000, 5},
               {2500, 5}};
  for (const auto& c : cases) {
    Flags f;
    // A valid preset keeps the random deal out of the case.
    f.v.Normal(FLAG_PRESET) = 1;
    f.SetAbilities(3, {c.sum, 0, 0, 0, 0});
    PrepareDay(f.v);
    EXPECT_EQ(f.v.Rank(3), c.rank) << c.sum;
  }
}

// Here the three values are averaged and a rank spans 200: 2399 / 3 is 799, rank 4, and 2400 / 3
// is 800, rank 5.
TEST(SimPrepareDay, ShopRank) {
  const struct {
    int32_t cooking, cleanliness, reputation, rank;
  } cases[] = {{-999, -999, -999, -5}, {-600, 0, 0, -2}, {-599, 0, 0, -1}, {-3, 0, 0, -1}, {-2, 0, 0, 1},
               {2, 0, 0, 1},          {3, 0, 0, 1},     {599, 0, 0, 1},   {600, 0, 0, 2},  {999, 999, 401, 4},
               {999, 999, 402, 5},    {999, 999, 999, 5}};
  for (const auto& c : cases) {
    Flags f;
    f.v.Normal(FLAG_PRESET) = 1;
    f.v.Normal(FLAG_COOKING) = c.cooking;
    f.v.Normal(FLAG_CLEANLINESS) = c.cleanliness;
    f.v.Normal(FLAG_REPUTATION) = c.reputation;
    PrepareDay(f.v);
    EXPECT_EQ(f.v.Normal(FLAG_SHOP_RANK), c.rank) << c.cooking + c.cleanliness + c.reputation;
  }
}

TEST(SimPrepareDay, PresetPlacesEveryoneWithoutDrawing) {
  Flags f;
  f.v.Normal(FLAG_PRESET) = 3;
  f.v.Staff(0) = 1;  // only one on the staff: the preset still places all ten
  const uint64_t used = DrawsUsed([&] { PrepareDay(f.v); });
  EXPECT_EQ(used, 0u);
  const int32_t expected[10] = {1, 2, 3, 1, 2, 3, 0, 1, 0, 2};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(f.v.Place(i), expected[i]) << i;
    EXPECT_EQ(f.v.EditPlace(i), expected[i]) << i;
  }
}

TEST(SimPrepareDay, PresetOutsideTheTableDealsAtRandom) {
  for (int32_t preset : {16, -1, 1000000}) {
    Flags f;
    f.v.Normal(FLAG_PRESET) = preset;
    f.Hire(2, 0);
    // Twenty swaps of two draws each make the 40.
    EXPECT_EQ(DrawsUsed([&] { PrepareDay(f.v); }), 40u) << preset;
    EXPECT_GE(f.v.Place(2), 0);
    EXPECT_LE(f.v.Place(2), 3);
  }
}

TEST(SimPrepareDay, RandomDealUsesTheDrawsItShould) {
  const struct {
    int staff;
    // The shuffle costs 40 draws even with nobody on the staff. The first four take one deck slot
    // each; with ten, the other six cost one draw apiece, hence 46.
    uint64_t draws;
  } cases[] = {{0, 40}, {2, 40}, {4, 40}, {10, 46}};
  for (const auto& c : cases) {
    Flags f;
    for (int i = 0; i < c.staff; ++i) f.Hire(i, 0);
    f.v.Place(9) = 7;  // a heroine off the staff keeps her place
    const uint64_t used = DrawsUsed([&] { PrepareDay(f.v); });
    EXPECT_EQ(used, c.draws) << c.staff;
    std::set<int32_t> places;
    for (int i = 0; i < c.staff; ++i) places.insert(f.v.Place(i));
    if (c.staff >= 4) {
      EXPECT_EQ(places.size(), 4u) << "every place gets someone";
    } else {
      EXPECT_EQ(places.size(), static_cast<size_t>(c.staff)) << "everyone at a different place";
    }
    if (c.staff < 10) {
      EXPECT_EQ(f.v.Place(9), 7);
    }
  }
}

TEST(SimPrepareDay, ScriptedDealIsExact) {
  Flags f;
  f.Hire(1, 0);
  f.Hire(6, 0);
  // First swap exchanges deck[0] and deck[3]; the other nineteen swap a slot with itself.
  host::QueueRandomDraws({X(0, 4), X(3, 4)});
  for (int i = 0; i < 19; ++i) host::QueueRandomDraws({0, 0});
  PrepareDay(f.v);
  // The deck 0, 1, 2, 3 becomes 3, 1, 2, 0. Slots go out in staff order, so heroine 1 takes
  // deck[0] and heroine 6 takes deck[1].
  EXPECT_EQ(f.v.Place(1), 3);
  EXPECT_EQ(f.v.Place(6), 1);
  EXPECT_EQ(host::PendingRandomDraws(), 0u);
}

TEST(SimPrepareDay, SelectionModeMovesAndRollOver) {
  const struct {
    // A nonzero schedule-only flag wins over the moves setting, as the first and last cases show.
    int32_t scheduleOnly, moves, mode;
  } cases[] = {{1, 3, 1}, {0, 0, 0}, {0, 2, 2}, {5, 0, 1}};
  for (const auto& c : cases) {
    Flags f;
    f.v.Normal(FLAG_PRESET) = 1;
    f.v.Normal(FLAG_SCHEDULE_ONLY) = c.scheduleOnly;
    f.v.Normal(FLAG_MOVES_SETTING) = c.moves;
    // Stale values, so that the zeros expected below must have been written by the call.
    f.v.Normal(FLAG_MOVES_LEFT) = 9;
    f.v.Normal(FLAG_TODAY) = 12345;
    f.v.Normal(FLAG_STORY_WEEKDAY) = 4;
    f.v.Normal(FLAG_DAY_CHANGE + 1) = 8;
    PrepareDay(f.v);
    EXPECT_EQ(f.v.Normal(FLAG_SELECTION_MODE), c.mode);
    EXPECT_EQ(f.v.Normal(FLAG_MOVES_PER_DAY), c.moves);
    EXPECT_EQ(f.v.Normal(FLAG_MOVES_LEFT), 0);
    EXPECT_EQ(f.v.Normal(FLAG_YESTERDAY), 12345);
    EXPECT_EQ(f.v.Normal(FLAG_TODAY), 0);
    EXPECT_EQ(f.v.Normal(FLAG_WEEKDAY), 4);
    EXPECT_EQ(f.v.Normal(FLAG_DAY_CHANGE + 1), 0);
  }
}

TEST(SimResetDay, ClearsTheDayAndMarksThePayroll) {
  Flags f;
  f.v.Staff(4) = 2;
  f.v.Staff(1) = 1;
  f.v.Payroll(7) = 1;  // a mark of someone no longer on the staff stays
  const int32_t dayFlags[] = {FLAG_PLACE_STEP, FLAG_LABEL_CALLED, FLAG_DELTA, FLAG_DELTA + 2,
                              FLAG_EVENT,      FLAG_COMBO,        FLAG_EVENT_ID, FLAG_EVENT_MONEY};
  for (int32_t n : dayFlags) f.v.Normal(n) = 5;
  ResetDay(f.v);
  for (int32_t n : dayFlags) EXPECT_EQ(f.v.Normal(n), 0) << n;
  EXPECT_EQ(f.v.Payroll(4), 2);
  EXPECT_EQ(f.v.Payroll(1), 1);
  EXPECT_EQ(f.v.Payroll(7), 1);
  EXPECT_EQ(f.v.Payroll(0), 0);
}
