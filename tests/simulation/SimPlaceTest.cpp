/*
 * Checks how one place of the day is worked out, in two steps that share the flags. SimulatePlace
 * turns the workers' abilities, the card heroine and random draws into three deltas and settles
 * through the slot patterns whether an event happens. ApplyPlaceResult then adds the deltas,
 * changes the abilities, books event money, moves on to the next place and returns a scene's label
 * or 0. Several tests set the event flags by hand to run the second step alone. Draws are queued
 * in the order the rules take them, so reordering draws in the rules changes the expected numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/Random.h"
#include "simulation/SimRules.h"
#include "tests/simulation/SimTestFlags.h"

using namespace sim;

namespace {

using sim_test::X;

struct Flags : sim_test::GameFlags {
  Flags() {
    // Left at 0, the card flag would name heroine 0, who would then count as the card holder in
    // tests that hire her.
    v.Normal(FLAG_CARD_HEROINE) = 9;  // heroine 9 is never hired here: the card is elsewhere
    v.Place(9) = 7;
  }
  // Abilities are numbered from 1, so the first value in the list goes to ability 1. The form
  // doubles as the staff flag, where 0 means not hired.
  void Hire(int i, int32_t place, std::initializer_list<int32_t> abilities = {0, 0, 0, 0, 0}, int32_t form = 1) {
    v.Staff(i) = form;
    v.Place(i) = place;
    int k = 1;
    for (int32_t x : abilities) v.Ability(i, k++) = x;
  }
  void At(int32_t place) { v.Normal(FLAG_PLACE_STEP) = place; }
  void Card(int i) { v.Normal(FLAG_CARD_HEROINE) = i; }
  // The order is cooking, cleanliness, reputation.
  std::vector<int32_t> Deltas() {
    return {v.Normal(FLAG_DELTA), v.Normal(FLAG_DELTA + 1), v.Normal(FLAG_DELTA + 2)};
  }
};

}  // namespace

// With one worker and no card the weight is 1: cooking is 7% of ability 3 plus the first draw, 7 +
// 1 = 8, cleanliness 1% of ability 5, and reputation 1% of both abilities together, 2.
TEST(SimPlace, KitchenAlone) {
  Flags f;
  f.Hire(0, PLACE_KITCHEN, {0, 0, 100, 0, 100});
  f.At(PLACE_KITCHEN);
  host::QueueRandomDraws({X(1, 2), X(0, 1)});
  SimulatePlace(f.v);
  EXPECT_EQ(f.Deltas(), (std::vector<int32_t>{8, 1, 2}));
  EXPECT_EQ(host::PendingRandomDraws(), 0u);
}

TEST(SimPlace, CardHeroineCountsThreeMore) {
  for (int32_t r2 : {0, 2}) {
    Flags f;
    f.Hire(0, PLACE_KITCHEN, {0, 0, 100, 0, 100});
    f.Card(0);
    f.At(PLACE_KITCHEN);
    // Fractions are cut off after the draw is added: 2 + 2.975 = 4.975 is stored as 4.
    host::QueueRandomDraws({X(r2, 2), X(0, 1)});
    SimulatePlace(f.v);
    // n = 4, weight 1.7: d1 = r(2) + 2.975, d2 = 0.425, d3 = 0.85.
    EXPECT_EQ(f.Deltas(), (std::vector<int32_t>{2 + r2, 0, 0})) << r2;
  }
}

TEST(SimPlace, RegiReputationFollowsTheOperationOrder) {
  // (0,50,0,0,0) alone at the regi: d3 = r(2) + 0.9999999999999999, so never 1.
  const struct {
    // With a draw of 1 or 2 the floating-point sum rounds up to exactly 2 or 3, but with 0 it
    // stays just under 1 and is cut to 0. Regrouping the factors of the formula can break the
    // first row.
    int32_t ability2, r2, reputation;
  } cases[] = {{50, 0, 0}, {50, 1, 2}, {50, 2, 3}, {100, 0, 1}};
  for (const auto& c : cases) {
    Flags f;
    f.Hire(2, PLACE_REGI, {0, c.ability2, 0, 0, 0});
    f.At(PLACE_REGI);
    host::QueueRandomDraws({X(c.r2, 2)});
    SimulatePlace(f.v);
    EXPECT_EQ(f.v.Normal(FLAG_DELTA + 2), c.reputation) << c.ability2 << " r=" << c.r2;
  }
}

TEST(SimPlace, RegiPairWithCardHeroine) {
  for (int32_t r2 : {0, 1, 2}) {
    Flags f;
    f.Hire(1, PLACE_REGI, {100, 200, -50, 300, 0});
    f.Hire(3, PLACE_REGI, {50, -100, 0, 100, 20});
    f.Card(1);
    f.At(PLACE_REGI);
    // The single draw moves only the reputation; cooking and cleanliness are the same for all
    // three values.
    host::QueueRandomDraws({X(r2, 2)});
    SimulatePlace(f.v);
    EXPECT_EQ(f.Deltas(), (std::vector<int32_t>{3, 2, 5 + r2})) << r2;
  }
}

TEST(SimPlace, EmptyPlacesAndLimits) {
  // An empty place has fixed losses and takes no random draw. With cooking at -990 only 9 points
  // are left above the lower limit of -999, so -30 is stored as -9.
  const struct {
    int32_t place, cooking;
    std::vector<int32_t> deltas;
  } cases[] = {
      {PLACE_KITCHEN, 0, {-30, -10, -30}}, {PLACE_REGI, 0, {-10, -10, -50}}, {PLACE_BACK, 0, {-10, -50, -10}},
      {PLACE_FLOOR, 0, {-10, -10, -50}},   {PLACE_KITCHEN, -990, {-9, -10, -30}},
      {4, 0, {0, 0, 0}},  // after the last step: nothing, and no read past the table
      {-7, 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Flags f;
    f.v.Normal(FLAG_COOKING) = c.cooking;
    f.At(c.place);
    const uint64_t before = host::RandomDrawCount();
    SimulatePlace(f.v);
    EXPECT_EQ(f.Deltas(), c.deltas) << c.place;
    EXPECT_EQ(host::RandomDrawCount(), before);
  }
}

TEST(SimPlace, DeltaLimitedAtTheTopOfTheRange) {
  Flags f;
  // Floor alone with m = 100 gives d1 = 1; cooking at 999 leaves room for 0.
  f.Hire(0, PLACE_FLOOR, {100, 0, 0, 100, 0});
  // The limit is applied to the stored delta itself, not just to the later sum, so the delta flags
  // show the change that really takes place.
  f.v.Normal(FLAG_COOKING) = 999;
  f.v.Normal(FLAG_REPUTATION) = 995;
  f.At(PLACE_FLOOR);
  host::QueueRandomDraws({X(1, 1), X(2, 2)});
  SimulatePlace(f.v);
  // d3 = 2 + 6.0 = 8 would pass 999: stored 4.
  EXPECT_EQ(f.Deltas(), (std::vector<int32_t>{0, 4, 4}));
}

TEST(SimPlace, SlotPatterns) {
  // Besides the exact set of heroines, a pattern can depend on heroine 4's form or on the date: 4
  // and 5 give event 2 in form 1 but 18 in form 2, and 0 and 5 match on 7/17 but not on 7/18.
  // Events 11, 13 and 14 leave the combo count at 0, while the other matches raise it to 1.
  const struct {
    std::vector<int> heroines;
    int32_t form4, month, day, event, comboAfter;
  } cases[] = {
      {{0, 7}, 1, 0, 0, 1, 1},     {{0, 5, 7}, 1, 0, 0, 11, 0},  // a set must match exactly
      {{4, 5}, 1, 0, 0, 2, 1},     {{4, 5}, 2, 0, 0, 18, 1},     {{0, 5}, 1, 7, 17, 13, 0},
      {{0, 5}, 1, 7, 18, 0, 0},    {{2, 5}, 1, 0, 0, 14, 0},     {{1, 4, 5}, 2, 0, 0, 17, 1},
      {{0, 7, 9}, 1, 0, 0, 1, 1},  // heroine 9 is ignored
      {{3}, 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Flags f;
    for (int i : c.heroines) f.Hire(i, PLACE_BACK, {0, 0, 0, 0, 0}, i == 4 ? c.form4 : 1);
    // Gives the card to a heroine who is at the place, so that the card condition cannot hide a
    // match.
    f.Card(c.heroines[0]);
    f.v.Normal(FLAG_MONTH) = c.month;
    f.v.Normal(FLAG_DAY) = c.day;
    f.At(PLACE_BACK);
    EXPECT_EQ(FindSlotPattern(f.v), c.event);
    EXPECT_EQ(f.v.Normal(FLAG_EVENT), c.event ? 1 : 0);
    EXPECT_EQ(f.v.Normal(FLAG_EVENT_ID), c.event);
    EXPECT_EQ(f.v.Normal(FLAG_COMBO), c.comboAfter);
  }
}

TEST(SimPlace, PatternNeedsTheCardHeroineUnlessLifted) {
  for (int32_t lifted : {0, 1}) {
    Flags f;
    f.Hire(0, PLACE_KITCHEN);
    f.Hire(7, PLACE_KITCHEN);
    // Heroine 9 stands at place 7, so the pair 0 and 7 matches only when the card check is lifted.
    f.Card(9);  // not at the kitchen
    f.v.Normal(FLAG_NO_CARD_CHECK) = lifted;
    f.At(PLACE_KITCHEN);
    EXPECT_EQ(FindSlotPattern(f.v), lifted ? 1 : 0);
  }
  // A card flag naming no heroine is never at the place (and reads nothing outside the flags).
  for (int32_t card : {-1, 10, 2000000000}) {
    Flags f;
    f.Hire(0, PLACE_KITCHEN);
    f.Hire(7, PLACE_KITCHEN);
    f.v.Normal(FLAG_CARD_HEROINE) = card;
    f.At(PLACE_KITCHEN);
    EXPECT_EQ(FindSlotPattern(f.v), 0) << card;
  }
}

TEST(SimPlace, PlusEventDoublesGainsAndDropsLosses) {
  Flags f;
  f.Hire(0, PLACE_KITCHEN, {0, 0, 100, 0, -200});
  f.Hire(7, PLACE_KITCHEN, {0, 0, 100, 0, 0});
  f.Card(0);
  f.At(PLACE_KITCHEN);
  host::QueueRandomDraws({X(0, 2), X(0, 1)});
  SimulatePlace(f.v);
  // n = 5 (weights 2.0 / 0.6): A3 = 80, A5 = -24; d1 = 5.6, d2 = -0.24 -> 0, d3 = 0.56; doubled.
  EXPECT_EQ(f.Deltas(), (std::vector<int32_t>{11, 0, 1}));
  EXPECT_EQ(f.v.Normal(FLAG_EVENT_ID), 1);
}

// Heroines 0, 5 and 7 form event 11, which replaces the computed deltas with -30 each and takes 50
// from abilities whatever their value. The lower limit is -500, so -480 - 50 is stored as -500.
TEST(SimPlace, MinusEventFixesDeltasGrowthAndMoney) {
  Flags f;
  f.Hire(0, PLACE_FLOOR, {100, 100, 100, 100, 100});
  f.Hire(5, PLACE_FLOOR, {-480, 0, 0, 0, 0});
  f.Hire(7, PLACE_FLOOR);
  f.Card(0);
  f.v.Normal(FLAG_COMBO) = 3;
  f.At(PLACE_FLOOR);
  host::QueueRandomDraws({0, 0});
  // Must run before ApplyPlaceResult, which reads the event flags and deltas this call leaves
  // behind.
  SimulatePlace(f.v);
  EXPECT_EQ(f.Deltas(), (std::vector<int32_t>{-30, -30, -30}));
  EXPECT_EQ(ApplyPlaceResult(f.v), 9007);  // event 11's scene
  EXPECT_EQ(f.v.Ability(0, 1), 50);
  EXPECT_EQ(f.v.Ability(5, 1), -500);  // limited
  EXPECT_EQ(f.v.Ability(7, 3), -50);
  EXPECT_EQ(f.v.Normal(FLAG_EVENT_MONEY), -300000);  // whatever the combo count
  EXPECT_EQ(f.v.Normal(FLAG_COOKING), -30);
  EXPECT_EQ(f.v.Normal(FLAG_PLACE_STEP), PLACE_FLOOR + 1);
  EXPECT_EQ(f.v.Normal(FLAG_LABEL_CALLED), 1);
}

TEST(SimPlace, GrowthWithoutEvent) {
  {
    Flags f;  // card heroine elsewhere: every ability grows, five draws
    f.Hire(2, PLACE_KITCHEN);
    f.At(PLACE_KITCHEN);
    // With draws of 0 the results are the kitchen's base growth, losses included.
    host::QueueRandomDraws({0, 0, 0, 0, 0});
    EXPECT_EQ(ApplyPlaceResult(f.v), 0);
    EXPECT_EQ(host::PendingRandomDraws(), 0u);
    EXPECT_EQ((std::vector<int32_t>{f.v.Ability(2, 1), f.v.Ability(2, 2), f.v.Ability(2, 3), f.v.Ability(2, 4),
                                    f.v.Ability(2, 5)}),
              (std::vector<int32_t>{-10, -10, 47, -6, 14}));
  }
  {
    Flags f;  // card heroine here: only the gains, two draws
    f.Hire(2, PLACE_KITCHEN, {0, 0, 495, 0, 0});
    f.Card(2);
    f.At(PLACE_KITCHEN);
    // The first two draws go to abilities 3 and 5, the ones that gain here. The 77 is a spare that
    // must still be queued afterwards: losses are skipped without using up a draw.
    host::QueueRandomDraws({X(3, 3), X(1, 3), 77});
    ApplyPlaceResult(f.v);
    EXPECT_EQ(host::PendingRandomDraws(), 1u);
    EXPECT_EQ(f.v.Ability(2, 1), 0);
    EXPECT_EQ(f.v.Ability(2, 3), 500);  // 495 + 47 + 3, limited
    EXPECT_EQ(f.v.Ability(2, 5), 15);
  }
}

TEST(SimPlace, PlusEventDoublesGrowthWithoutDrawing) {
  Flags f;
  f.Hire(0, PLACE_KITCHEN, {0, 0, 100, 0, 495});
  f.Hire(7, PLACE_KITCHEN);
  // Sets the event by hand, so the growth is tested without SimulatePlace and its own draws.
  f.v.Normal(FLAG_EVENT) = 1;
  f.v.Normal(FLAG_EVENT_ID) = 1;
  f.At(PLACE_KITCHEN);
  const uint64_t before = host::RandomDrawCount();
  ApplyPlaceResult(f.v);
  EXPECT_EQ(host::RandomDrawCount(), before);
  // Kitchen growth -9, -9, 48, -5, 15: losses dropped, gains doubled.
  EXPECT_EQ((std::vector<int32_t>{f.v.Ability(0, 1), f.v.Ability(0, 2), f.v.Ability(0, 3), f.v.Ability(0, 4),
                                  f.v.Ability(0, 5)}),
            (std::vector<int32_t>{0, 0, 196, 0, 500}));
  EXPECT_EQ(f.v.Ability(7, 3), 96);
}

TEST(SimPlace, EventMoneyScalesWithTheCombo) {
  Flags f;
  f.v.Normal(FLAG_EVENT) = 1;
  f.v.Normal(FLAG_EVENT_ID) = 1;
  // The event's amount is multiplied by the combo count and added to the money already booked,
  // giving 451000.
  f.v.Normal(FLAG_COMBO) = 3;
  f.v.Normal(FLAG_EVENT_MONEY) = 1000;
  f.At(PLACE_REGI);
  ApplyPlaceResult(f.v);
  EXPECT_EQ(f.v.Normal(FLAG_EVENT_MONEY), 1000 + 3 * 150000);
}

TEST(SimPlace, EventLabelIsCalledOncePerGame) {
  Flags f;
  f.v.Normal(FLAG_EVENT) = 1;
  f.v.Normal(FLAG_EVENT_ID) = 5;
  EXPECT_EQ(ApplyPlaceResult(f.v), 9001);
  // ApplyPlaceResult only returns the label; the mark comes from the script call, so the test has
  // to set it itself.
  f.labels[9001] = 1;  // the call marked it
  // Raised again so that the label's mark is what holds the scene back in the next call.
  f.v.Normal(FLAG_EVENT) = 1;
  EXPECT_EQ(ApplyPlaceResult(f.v), 0);
  EXPECT_EQ(f.v.Normal(FLAG_LABEL_CALLED), 0);
  f.labels[9001] = 0;
  f.v.Normal(FLAG_NO_CARD_CHECK) = 1;  // lifted card check also suppresses the scenes
  EXPECT_EQ(ApplyPlaceResult(f.v), 0);
}

TEST(SimPlace, EventIdFromOutsideTheTableIsNoEvent) {
  // An id outside the table must be ignored even though the event flag is 1. The combo of 1 makes
  // sure that booked money would show.
  for (int32_t id : {19, -1, 100000}) {
    Flags f;
    f.v.Normal(FLAG_EVENT) = 1;
    f.v.Normal(FLAG_EVENT_ID) = id;
    f.v.Normal(FLAG_COMBO) = 1;
    EXPECT_EQ(ApplyPlaceResult(f.v), 0);
    EXPECT_EQ(f.v.Normal(FLAG_EVENT_MONEY), 0);
  }
}

TEST(SimPlace, ThirteenWorkersUseTheLastWeightRow) {
  Flags f;
  // Ten heroines plus the three extra for the card holder make 13.
  for (int i = 0; i < 10; ++i) f.Hire(i, PLACE_BACK, {0, 0, 100, 0, 0});
  f.Card(0);
  f.v.Normal(FLAG_NO_CARD_CHECK) = 0;
  f.At(PLACE_BACK);
  host::QueueRandomDraws({0, 0});
  SimulatePlace(f.v);
  // A3 = 10 * 100 * 10.0 / 13 = 769.2...: d1 = 7.69 -> 7.
  EXPECT_EQ(f.v.Normal(FLAG_DELTA), 7);
}

// Flag 4110 is 0 (no event) or 1 (event); a script that writes anything else gets neither
// the plain growth nor the event's growth, money and scene.
TEST(SimPlace, OnlyEventFlagOneIsAnEvent) {
  const struct {
    int32_t flag;
    size_t draws;      // random draws taken by the growth
    int32_t ability3;  // heroine 1's ability 3 afterwards (kitchen growth 48)
    int32_t money;
    int32_t label;
  } cases[] = {
      {0, 10, 100 + 47, 0, 0},  // plain growth with r(3) = 0, five draws per heroine
      {1, 0, 100 + 96, 1000000, 9001},
      {2, 0, 100, 0, 0},
      {-1, 0, 100, 0, 0},
  };
  for (const auto& c : cases) {
    Flags f;
    f.Hire(1, PLACE_KITCHEN, {0, 0, 100, 0, 0});
    f.Hire(5, PLACE_KITCHEN);
    f.At(PLACE_KITCHEN);
    f.v.Normal(FLAG_EVENT) = c.flag;
    f.v.Normal(FLAG_EVENT_ID) = 5;
    f.v.Normal(FLAG_COMBO) = 1;
    // A delta set by hand, to show that it reaches the cooking flag whatever the event flag holds.
    f.v.Normal(FLAG_DELTA) = 3;
    // Ten draws cover two heroines with five abilities each; the number missing from the queue
    // afterwards tells which kind of growth ran.
    host::QueueRandomDraws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ApplyPlaceResult(f.v), c.label) << "4110 = " << c.flag;
    EXPECT_EQ(10 - host::PendingRandomDraws(), c.draws) << "4110 = " << c.flag;
    EXPECT_EQ(f.v.Ability(1, 3), c.ability3) << "4110 = " << c.flag;
    EXPECT_EQ(f.v.Normal(FLAG_EVENT_MONEY), c.money) << "4110 = " << c.flag;
    EXPECT_EQ(f.v.Normal(FLAG_LABEL_CALLED), c.label ? 1 : 0) << "4110 = " << c.flag;
    // The day goes on in every case: the deltas are applied and the next place comes.
    EXPECT_EQ(f.v.Normal(FLAG_COOKING), 3) << "4110 = " << c.flag;
    EXPECT_EQ(f.v.Normal(FLAG_PLACE_STEP), PLACE_KITCHEN + 1) << "4110 = " << c.flag;
  }
}
