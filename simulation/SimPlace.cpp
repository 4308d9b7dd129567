// One place step of a simulated day: who works together, the day's changes, the event.
#include <algorithm>
#include <cmath>

#include "simulation/SimRules.h"

namespace sim {
namespace {

// The two FIRST/SECOND values test the staff value of heroine 4 against 1 and 2. EARLY_JULY covers
// July up to and including the 17th.
enum Condition { ALWAYS, FIRST_FORM_4, SECOND_FORM_4, EARLY_JULY };

// The mask is an exact match: a 0 means the heroine must be absent, not that she does not matter.
// The combo field tells whether a match also raises the day's combo count.
struct SlotPattern {
  int32_t event;
  uint8_t mask[9];  // heroines 0..8 that must be at the place (heroine 9 is ignored)
  Condition condition;
  bool combo;
};

// Searched from the top, and the first match wins. Events 2 and 18, 4 and 16, and 10 and 17 share
// a mask and are told apart only by the staff value of heroine 4; with any other value neither of
// the pair matches.
constexpr SlotPattern kPatterns[] = {
    {1, {1, 0, 0, 0, 0, 0, 0, 1, 0}, ALWAYS, true},
    {2, {0, 0, 0, 0, 1, 1, 0, 0, 0}, FIRST_FORM_4, true},
    {3, {0, 0, 0, 0, 0, 0, 1, 0, 1}, ALWAYS, true},
    {4, {1, 0, 0, 0, 1, 0, 0, 0, 0}, FIRST_FORM_4, true},
    {5, {0, 1, 0, 0, 0, 1, 0, 0, 0}, ALWAYS, true},
    {6, {0, 0, 1, 0, 0, 0, 0, 1, 0}, ALWAYS, true},
    {7, {0, 0, 0, 1, 0, 0, 0, 0, 1}, ALWAYS, true},
    {8, {0, 0, 0, 1, 0, 0, 0, 1, 0}, ALWAYS, true},
    {9, {0, 1, 0, 0, 0, 0, 0, 1, 0}, ALWAYS, true},
    {10, {0, 1, 0, 0, 1, 1, 0, 0, 0}, FIRST_FORM_4, true},
    {11, {1, 0, 0, 0, 0, 1, 0, 1, 0}, ALWAYS, false},
    {12, {0, 0, 0, 0, 0, 0, 0, 1, 1}, ALWAYS, false},
    {13, {1, 0, 0, 0, 0, 1, 0, 0, 0}, EARLY_JULY, false},
    {14, {0, 0, 1, 0, 0, 1, 0, 0, 0}, ALWAYS, false},
    {16, {1, 0, 0, 0, 1, 0, 0, 0, 0}, SECOND_FORM_4, true},
    {17, {0, 1, 0, 0, 1, 1, 0, 0, 0}, SECOND_FORM_4, true},
    {18, {0, 0, 0, 0, 1, 1, 0, 0, 0}, SECOND_FORM_4, true},
};

// Weights by the count of workers 1..12, for ability values >= 0 and < 0.
constexpr double kWeightPlus[12] = {1.0, 1.2, 1.4, 1.7, 2.0, 2.4, 2.8, 3.5, 4.5, 6.0, 8.0, 10.0};
// More workers strengthen good abilities and soften bad ones. With a count of 4 (row 3), an
// ability of 100 adds 170 to the sum while -100 adds only -70.
constexpr double kWeightMinus[12] = {1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1, 0.1, 0.1};

// Cooking, cleanliness, reputation lost at a place where nobody works.
constexpr int32_t kEmptyPlace[kPlaceCount][3] = {{-30, -10, -30}, {-10, -10, -50}, {-10, -50, -10}, {-10, -10, -50}};

// Growth of abilities 1..5 per day by place (the same for every heroine).
constexpr int32_t kGrowth[kPlaceCount][5] = {
    {-9, -9, 48, -5, 15}, {12, 36, -10, 24, -20}, {-6, -6, 15, -11, 48}, {36, 12, -20, 24, -10}};

// Indexed by event id, with entry 0 for no event. ApplyPlaceResult multiplies gains by the combo
// count and adds losses as they are.
constexpr int32_t kEventMoney[19] = {0,       150000,  100000,  300000,  100000,  1000000, 300000,
                                     300000,  50000,   250000,  150000,  -300000, -900000, -120000,
                                     -150000, -200000, 100000,  150000,  100000};

bool IsPlusEvent(int32_t e) { return (e >= 1 && e <= 10) || (e >= 16 && e <= 18); }

// Maps an event to the script label of its scene. 0 means the event has none, and ApplyPlaceResult
// then calls nothing.
int32_t EventLabel(int32_t e) {
  switch (e) {
    case 5: return 9001;
    case 14: return 9002;
    case 9: return 9003;
    case 16: return 9004;
    case 8: return 9005;
    case 15: return 9006;
    case 11: return 9007;
    case 17: return 9008;
    default: return 0;
  }
}

bool ConditionHolds(CSimVariables& v, Condition c) {
  switch (c) {
    case FIRST_FORM_4: return v.Staff(4) == 1;
    case SECOND_FORM_4: return v.Staff(4) == 2;
    case EARLY_JULY: return v.Normal(FLAG_MONTH) == 7 && v.Normal(FLAG_DAY) < 18;
    default: return true;
  }
}

// The card heroine works at p; a card flag that names no heroine is never there.
bool CardAt(CSimVariables& v, int32_t p) {
  const int c = v.CardHeroine();
  return c >= 0 && v.Place(c) == p;
}

// Heroines 0..8 must match the mask both ways, so one extra worker spoils a pattern. Unless the
// check is switched off, the card heroine must also be at the place, even when she is not part of
// the mask.
bool MatchSlotPattern(CSimVariables& v, const uint8_t (&mask)[9], int32_t p, bool noCardCheck) {
  for (int i = 0; i < 9; ++i) {
    if (v.AtPlace(i, p) != (mask[i] != 0)) return false;
  }
  return noCardCheck || CardAt(v, p);
}

// A good event turns losses into 0 and doubles gains, so -3 becomes 0 and 4 becomes 8. Events 11
// to 15 replace all three values with one fixed loss, whatever the workers achieved; no event
// leaves them alone.
void ScaleEventDeltas(int32_t event, double (&d)[3]) {
  if (IsPlusEvent(event)) {
    for (double& x : d) x = x < 0 ? 0.0 : x * 2.0;
    return;
  }
  double fixed = 0;
  switch (event) {
    case 11: fixed = -30; break;
    case 12: fixed = -40; break;
    case 13: fixed = -20; break;
    case 14:
    case 15: fixed = -10; break;
    default: return;
  }
  for (double& x : d) x = fixed;
}

// The same idea for ability growth: good events drop the losses and double the gains, while events
// 11 to 15 set every growth to -50.
void ScaleEventGrowth(int32_t event, int32_t (&g)[5]) {
  if (IsPlusEvent(event)) {
    for (int32_t& x : g) x = x < 0 ? 0 : x * 2;
  } else if (event >= 11 && event <= 15) {
    for (int32_t& x : g) x = -50;
  }
}

// Takes 64 bits so that callers can add two 32-bit flags first and limit the sum afterwards
// without overflow.
int32_t Clamp(int64_t x, int32_t lo, int32_t hi) { return static_cast<int32_t>(std::clamp<int64_t>(x, lo, hi)); }

// The event id of the current place, only when it names an event.
int32_t CurrentEvent(CSimVariables& v) {
  const int32_t id = v.Normal(FLAG_EVENT_ID);
  return id >= 1 && id <= 18 ? id : 0;
}

}  // namespace

// Both event flags are cleared first, so finding nothing leaves them at 0. The combo count is only
// ever raised here, so it carries over from one place to the next.
int32_t FindSlotPattern(CSimVariables& v) {
  v.Normal(FLAG_EVENT) = 0;
  v.Normal(FLAG_EVENT_ID) = 0;
  const int32_t p = v.Normal(FLAG_PLACE_STEP);
  const bool noCardCheck = v.Normal(FLAG_NO_CARD_CHECK) != 0;
  for (const SlotPattern& pattern : kPatterns) {
    if (!ConditionHolds(v, pattern.condition)) continue;
    if (!MatchSlotPattern(v, pattern.mask, p, noCardCheck)) continue;
    v.Normal(FLAG_EVENT) = 1;
    v.Normal(FLAG_EVENT_ID) = pattern.event;
    if (pattern.combo) v.Normal(FLAG_COMBO) += 1;
    return pattern.event;
  }
  return 0;
}

// Works out the current place's event and its three parameter changes and leaves them in flags.
// The parameters themselves change only in ApplyPlaceResult. The deltas are zeroed up front so
// that an early return leaves no values from the place before.
void SimulatePlace(CSimVariables& v) {
  const int32_t p = v.Normal(FLAG_PLACE_STEP);
  int n = 0;
  for (int i = 0; i < kHeroineCount; ++i) n += v.AtPlace(i, p) ? 1 : 0;
  for (int k = 0; k < 3; ++k) v.Normal(FLAG_DELTA + k) = 0;
  const bool cardPresent = n > 0 && CardAt(v, p);
  // The card heroine counts as three extra workers in both the weight row and the divisor, though
  // her abilities are summed once. Two workers including her give n = 5: good abilities are
  // weighted by 2.0, and the sum is divided by 5.
  if (cardPresent) n += 3;
  // Runs before the early returns below, so the event flags are refreshed even for an empty place
  // or a step past the last one.
  const int32_t event = FindSlotPattern(v);

  // After the last step (or with a place flag out of range) nothing changes.
  if (p < 0 || p >= kPlaceCount) return;
  const int32_t params[3] = {v.Normal(FLAG_COOKING), v.Normal(FLAG_CLEANLINESS), v.Normal(FLAG_REPUTATION)};
  if (n == 0) {
    for (int k = 0; k < 3; ++k) {
      int64_t d = kEmptyPlace[p][k];
      // The loss is shortened so that the parameter stops at -999: at -980 a loss of 30 is stored
      // as -19. The shortened number is what the flag holds from here on.
      if (params[k] + d < -999) d = -999 - static_cast<int64_t>(params[k]);
      v.Normal(FLAG_DELTA + k) = Clamp(d, INT32_MIN, INT32_MAX);
    }
    return;
  }

  // Thirteen workers (all ten and the card's three) use the last row.
  const int row = std::min(n, 12) - 1;
  // Indexed by ability number 1..5; entry 0 stays unused.
  double sum[6] = {};
  for (int i = 0; i < kHeroineCount; ++i) {
    if (!v.AtPlace(i, p)) continue;
    for (int k = 1; k <= 5; ++k) {
      const double value = v.Ability(i, k);
      sum[k] += value * (value >= 0 ? kWeightPlus[row] : kWeightMinus[row]);
    }
  }
  const double inv = 1.0 / n;
  const double a1 = sum[1] * inv, a3 = sum[3] * inv, a4 = sum[4] * inv, a5 = sum[5] * inv;
  const double s2 = sum[2];

  // Left to right, random terms drawn in the order they appear.
  double d[3] = {};
  // Each place draws on its own abilities. In the kitchen, averages of 200 for ability 3 and 100
  // for ability 5 give 14 plus a random term for cooking, 1 for cleanliness and 3 plus a random
  // term for reputation. The order of the RandomTerm calls decides which draw goes to which value,
  // so moving one changes the results.
  switch (p) {
    case PLACE_KITCHEN:
      d[0] = RandomTerm(2) + 7.0 * a3 * 0.01;
      d[1] = 1.0 * a5 * 0.01;
      d[2] = RandomTerm(1) + (a5 + a3) * 0.5 * 2.0 * 0.01;
      break;
    case PLACE_REGI:
      d[0] = 2.0 * a4 * 0.01;
      d[1] = (a4 + a1) * 0.5 * 2.0 * 0.01;
      // Six hundredths of the mean of the averages of abilities 2, 4 and 1, plus the random term.
      d[2] = RandomTerm(2) + ((1.0 / n) * s2 + a4 + a1) * 0.3333333333333333 * 6.0 * 0.01;
      break;
    case PLACE_BACK:
      d[0] = 1.0 * a3 * 0.01;
      d[1] = RandomTerm(2) + 7.0 * a5 * 0.01;
      d[2] = RandomTerm(1) + 2.0 * a5 * 0.01;
      break;
    default: {
      const double m = (a4 + a1) * 0.5;
      d[0] = 1.0 * m * 0.01;
      d[1] = RandomTerm(1) + 3.0 * m * 0.01;
      d[2] = RandomTerm(2) + 6.0 * m * 0.01;
      break;
    }
  }
  // The card heroine's presence removes losses before the event is applied. Done afterwards, it
  // would also wipe out the fixed losses of events 11 to 15.
  if (cardPresent) {
    for (double& x : d) x = std::max(x, 0.0);
  }
  ScaleEventDeltas(event, d);

  for (int k = 0; k < 3; ++k) {
    // Fractions are cut toward zero: 2.9 counts as 2 and -0.7 as 0.
    const auto t = static_cast<int64_t>(std::trunc(d[k]));
    int64_t stored = t;
    // The change is cut to what still fits: with a parameter at 990, a gain of 14 is stored as 9
    // and ends exactly at 999.
    if (d[k] > 0 && t + params[k] > 999) {
      stored = 999 - static_cast<int64_t>(params[k]);
    } else if (d[k] <= 0 && t + params[k] < -999) {
      stored = -999 - static_cast<int64_t>(params[k]);
    }
    v.Normal(FLAG_DELTA + k) = Clamp(stored, INT32_MIN, INT32_MAX);
  }
}

// Takes the deltas and event flags that SimulatePlace left for this step, so it must run after it
// and once per place. It changes the parameters, the workers' abilities and the event money, then
// moves the step on to the next place.
int32_t ApplyPlaceResult(CSimVariables& v) {
  const int32_t p = v.Normal(FLAG_PLACE_STEP);
  for (int k = 0; k < 3; ++k) {
    int32_t& param = v.Normal(FLAG_COOKING + k);
    param = Clamp(static_cast<int64_t>(param) + v.Normal(FLAG_DELTA + k), -999, 999);
  }
  v.Normal(FLAG_LABEL_CALLED) = 0;

  // 0 is no event and 1 an event; any other value (a script may write one) is neither:
  // no growth, no event money and no scene.
  const int32_t eventFlag = v.Normal(FLAG_EVENT);
  const bool happened = eventFlag == 1;
  const int32_t event = CurrentEvent(v);
  if (p >= 0 && p < kPlaceCount && (eventFlag == 0 || eventFlag == 1)) {
    const bool cardHere = CardAt(v, p);
    for (int i = 0; i < kHeroineCount; ++i) {
      if (!v.AtPlace(i, p)) continue;
      int32_t g[5];
      for (int k = 0; k < 5; ++k) g[k] = kGrowth[p][k];
      if (happened) ScaleEventGrowth(event, g);
      for (int k = 0; k < 5; ++k) {
        int64_t add;
        if (happened) {
          // An event's growth is applied exactly, with no random draw.
          add = g[k];
        } else if (cardHere && g[k] <= 0) {
          continue;  // with the card heroine here, no loss and no draw
        } else {
          // The draw spreads growth from one below the table value to two above it: 48 gives 47 to
          // 50, with 50 only on the top draw.
          add = g[k] - 1 + RandomTerm(3);
        }
        int32_t& ability = v.Ability(i, k + 1);
        ability = Clamp(static_cast<int64_t>(ability) + add, -500, 500);
      }
    }
  }

  if (happened && event != 0) {
    const int64_t money = kEventMoney[event];
    int64_t total = v.Normal(FLAG_EVENT_MONEY);
    // FindSlotPattern has already counted this event's combo, so the first good event is
    // multiplied by 1, not 0. As the third combo, event 2 brings 3 * 100000 = 300000.
    total += money > 0 ? static_cast<int64_t>(v.Normal(FLAG_COMBO)) * money : money;
    v.Normal(FLAG_EVENT_MONEY) = Clamp(total, INT32_MIN, INT32_MAX);
  }
  v.Normal(FLAG_PLACE_STEP) = Clamp(static_cast<int64_t>(p) + 1, INT32_MIN, INT32_MAX);

  const int32_t label = happened ? EventLabel(event) : 0;
  // A scene is called only if it has not been called before and the card check is on.
  // FLAG_LABEL_CALLED is 1 exactly when a label is returned.
  if (label != 0 && !v.LabelCalled(label) && v.Normal(FLAG_NO_CARD_CHECK) == 0) {
    v.Normal(FLAG_LABEL_CALLED) = 1;
    return label;
  }
  return 0;
}

}  // namespace sim
