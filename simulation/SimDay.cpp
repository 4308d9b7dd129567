// The morning set-up of a simulated day and the reset before its place steps.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/Random.h"
#include "simulation/SimRules.h"

namespace sim {
namespace {

// Fixed placements by preset number 1..15: the place of heroines 0..9.
constexpr int32_t kPresets[15][kHeroineCount] = {
    {0, 1, 2, 3, 1, 2, 3, 0, 1, 2}, {1, 2, 3, 1, 0, 0, 2, 3, 1, 2}, {1, 2, 3, 1, 2, 3, 0, 1, 0, 2},
    {0, 1, 2, 3, 0, 1, 2, 3, 1, 2}, {1, 0, 2, 3, 1, 0, 2, 3, 1, 2}, {1, 2, 0, 3, 1, 2, 3, 0, 1, 2},
    {1, 2, 3, 0, 1, 2, 3, 1, 0, 2}, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2}, {1, 0, 2, 3, 1, 2, 3, 0, 1, 2},
    {1, 0, 2, 3, 0, 0, 1, 2, 3, 1}, {0, 1, 2, 3, 1, 0, 2, 0, 3, 1}, {1, 2, 3, 1, 2, 3, 1, 0, 0, 2},
    {0, 1, 2, 3, 1, 0, 2, 3, 1, 2}, {1, 2, 0, 3, 1, 0, 2, 3, 1, 2}, {0, 0, 1, 2, 3, 1, 2, 3, 1, 2},
};

// Rank -5..-1, 1..5 of a value already divided down (never 0).
int32_t RankOf(double scaled, int32_t step) {
  // Works on whole steps counted away from 0: with step 100, 250 gives 1 + 2 = 3 and -250 gives -1
  // - 2 = -3. Fractions are cut towards 0, so anything between -1 and 1 ranks 1.
  const auto t = static_cast<int64_t>(std::trunc(scaled));
  if (t == 0) return 1;
  // The limit is applied in 64 bits, before narrowing, so a huge value cannot wrap.
  if (t > 0) return static_cast<int32_t>(std::min<int64_t>(5, 1 + t / step));
  return static_cast<int32_t>(std::max<int64_t>(-5, -1 - (-t) / step));
}

// Deals a shuffled deck of places to the staff. The deck starts with one card of each place, so
// with four or more on the staff no place is left empty; with fewer, some cards are not dealt.
// Heroines off the staff keep their former place.
void DealRandomly(CSimVariables& v) {
  int staff = 0;
  for (int i = 0; i < kHeroineCount; ++i) staff += v.OnStaff(i) ? 1 : 0;
  std::vector<int32_t> deck = {PLACE_KITCHEN, PLACE_REGI, PLACE_BACK, PLACE_FLOOR};
  // RandomTerm(4) gives 4 when the generator returns its maximum, hence the cut to 3; the swaps
  // below guard their indexes the same way.
  for (int extra = 4; extra < staff; ++extra) deck.push_back(std::min(RandomTerm(4), 3));
  const auto size = static_cast<int32_t>(deck.size());
  for (int swap = 0; swap < 20; ++swap) {
    const int32_t a = std::min(RandomTerm(size), size - 1);
    const int32_t b = std::min(RandomTerm(size), size - 1);
    std::swap(deck[static_cast<size_t>(a)], deck[static_cast<size_t>(b)]);
  }
  size_t next = 0;
  for (int i = 0; i < kHeroineCount; ++i) {
    // The deck has at least as many cards as there are staff, so next stays inside it.
    if (v.OnStaff(i)) v.Place(i) = deck[next++];
  }
}

}  // namespace

// Scales a random number to 0..n with n itself possible at the very top, so callers that need an
// index must clamp. The product is formed in 64 bits to avoid overflow.
int32_t RandomTerm(int32_t n) {
  const int64_t x = host::Random();
  return static_cast<int32_t>(x * n / host::kRandomMax);
}

void PrepareDay(CSimVariables& v) {
  for (int k = 0; k < 3; ++k) v.Normal(FLAG_DAY_CHANGE + k) = 0;
  v.Normal(FLAG_MOVES_PER_DAY) = v.Normal(FLAG_MOVES_SETTING);
  // No moves are left until SimScheduleOpen fills them from the day's allowance.
  v.Normal(FLAG_MOVES_LEFT) = 0;

  for (int i = 0; i < kHeroineCount; ++i) {
    int64_t s = 0;
    for (int k = 1; k <= 5; ++k) s += v.Ability(i, k);
    // The factor turns the sum of five abilities into their average: a sum of 1250 becomes 250 and
    // ranks 3.
    v.Rank(i) = RankOf(static_cast<double>(s) * 0.2, 100);
  }

  // A preset number outside the table deals at random, as preset 0 does.
  const int32_t preset = v.Normal(FLAG_PRESET);
  if (preset >= 1 && preset <= 15) {
    // A preset places all ten heroines, on the staff or not, unlike the random deal.
    for (int i = 0; i < kHeroineCount; ++i) v.Place(i) = kPresets[preset - 1][i];
  } else {
    DealRandomly(v);
  }
  for (int i = 0; i < kHeroineCount; ++i) v.EditPlace(i) = v.Place(i);

  const int64_t shop = static_cast<int64_t>(v.Normal(FLAG_COOKING)) + v.Normal(FLAG_CLEANLINESS) +
                       v.Normal(FLAG_REPUTATION);
  // The average of three values in steps of 200: about 500 ranks 3, and rank 5, which switches the
  // proceeds formula, takes about 800.
  v.Normal(FLAG_SHOP_RANK) = RankOf(static_cast<double>(shop) * 0.3333333333333333, 200);

  v.Normal(FLAG_WEEKDAY) = v.Normal(FLAG_STORY_WEEKDAY);
  // Must come before today's figure is cleared, or yesterday's would be lost.
  v.Normal(FLAG_YESTERDAY) = v.Normal(FLAG_TODAY);
  v.Normal(FLAG_TODAY) = 0;

  // The schedule-only flag outranks the moves setting. The result feeds the gates of the selection
  // commands.
  if (v.Normal(FLAG_SCHEDULE_ONLY) != 0) {
    v.Normal(FLAG_SELECTION_MODE) = 1;
  } else if (v.Normal(FLAG_MOVES_SETTING) != 0) {
    v.Normal(FLAG_SELECTION_MODE) = 2;
  } else {
    v.Normal(FLAG_SELECTION_MODE) = 0;
  }
}

void ResetDay(CSimVariables& v) {
  v.Normal(FLAG_PLACE_STEP) = 0;
  v.Normal(FLAG_LABEL_CALLED) = 0;
  for (int k = 0; k < 3; ++k) v.Normal(FLAG_DELTA + k) = 0;
  v.Normal(FLAG_EVENT) = 0;
  v.Normal(FLAG_COMBO) = 0;
  v.Normal(FLAG_EVENT_ID) = 0;
  v.Normal(FLAG_EVENT_MONEY) = 0;
  for (int i = 0; i < kHeroineCount; ++i) {
    // Notes who is to be paid with the staff value itself. Others keep their entry, which
    // PaySalaries sets to 0.
    if (v.OnStaff(i)) v.Payroll(i) = v.Staff(i);
  }
}

}  // namespace sim
