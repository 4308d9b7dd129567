/*
 * Works out where an arrow key moves the selection on the simulation screens, as plain arithmetic
 * on hit area ids. ReadArrows takes the state of the four keys, and a MoveOn function turns that
 * and the selected id into the next id; it touches neither input nor screen, so the caller has to
 * set the cursor. The cards rely on consecutive ids from HIT_SIM_CARD, four to a row. An id
 * outside the layout, such as no selection, enters it at an end.
 */
#include "simulation/SimNavigation.h"

#include "platform/frame/InputState.h"
#include "screens/SimScreen.h"

namespace sim {
namespace {

constexpr int32_t kFirst = HIT_SIM_CARD;
constexpr int32_t kOk = HIT_SIM_SCHEDULE_OK, kCancel = HIT_SIM_SCHEDULE_CANCEL;
constexpr int32_t kKitchen = HIT_SIM_PLACE, kRegi = kKitchen + 1, kBack = kKitchen + 2, kFloor = kKitchen + 3;
constexpr int32_t kPlaceCancel = HIT_SIM_PLACE_CANCEL;

bool IsCard(int32_t s, int count) { return s >= kFirst && s < kFirst + count; }
// With a count of 0 this lies just before the first card, so callers should have at least one
// card.
int32_t Last(int count) { return kFirst + count - 1; }

// Between the two rows of four.
int32_t OtherRow(int32_t s, int count) {
  // Counting cards from 0, with seven shown: 5 goes up to 1, 2 goes down to 6, and 3 stays because
  // nothing lies below it. Card 4 goes up to 0 unless a ninth card exists.
  if (s > kFirst + 4) return s - 4;
  if (s + 4 <= Last(count)) return s + 4;
  if (s == kFirst + 4) return s - 4;
  return s;
}

}  // namespace

Arrows ReadArrows(CInputState& input) {
  Arrows a;
  a.up = input.IsPressed(INPUT_CODE_UP);
  a.down = input.IsPressed(INPUT_CODE_DOWN);
  a.right = input.IsPressed(INPUT_CODE_RIGHT);
  a.left = input.IsPressed(INPUT_CODE_LEFT);
  return a;
}

int32_t MoveOnCards(int32_t s, int count, const Arrows& a) {
  // The arrows are applied one after another, each to the result of the one before. Left and right
  // wrap around the ends.
  if (a.up) s = IsCard(s, count) ? OtherRow(s, count) : Last(count);
  if (a.down) s = IsCard(s, count) ? OtherRow(s, count) : kFirst;
  if (a.right) s = IsCard(s, count) && s < Last(count) ? s + 1 : kFirst;
  if (a.left) s = IsCard(s, count) && s > kFirst ? s - 1 : Last(count);
  return s;
}

int32_t MoveOnSchedule(int32_t s, int count, const Arrows& a) {
  if (a.up) {
    // The top row leads up to Cancel, and either button leads up to the last card.
    if (IsCard(s, count))
      s = s < kFirst + 4 ? kCancel : s - 4;
    else
      s = (s == kOk || s == kCancel) ? Last(count) : kCancel;
  }
  if (a.down) {
    // A card with none below it goes to OK.
    if (IsCard(s, count))
      s = (s <= kFirst + 4 && s + 4 <= Last(count)) ? s + 4 : kOk;
    else
      s = kFirst;
  }
  // Right runs a ring through the cards, OK, Cancel and back to the first card; left runs it the
  // other way.
  if (a.right) {
    if (IsCard(s, count))
      s = s < Last(count) ? s + 1 : kOk;
    else
      s = s == kOk ? kCancel : kFirst;
  }
  if (a.left) {
    if (IsCard(s, count))
      s = s > kFirst ? s - 1 : kCancel;
    else
      s = s == kCancel ? kOk : s == kOk ? Last(count) : kCancel;
  }
  return s;
}

int32_t MoveOnPlaces(int32_t s, const Arrows& a) {
  // The places form two rows, kitchen and regi over back and floor, with Cancel below both. Up
  // from Cancel, or from no place, lands on floor.
  if (a.up) s = s == kKitchen || s == kRegi ? kPlaceCancel : s == kBack ? kKitchen : s == kFloor ? kRegi : kFloor;
  if (a.down)
    s = s == kKitchen || s == kRegi ? kBack
        : s == kBack || s == kFloor ? kPlaceCancel
        : s == kPlaceCancel         ? kKitchen
                                    : kPlaceCancel;
  // Sideways the same five ids form one ring in the order of their places, ending with Cancel.
  if (a.right)
    s = s == kKitchen       ? kRegi
        : s == kRegi        ? kBack
        : s == kBack        ? kFloor
        : s == kFloor       ? kPlaceCancel
        : s == kPlaceCancel ? kKitchen
                            : kPlaceCancel;
  if (a.left)
    s = s == kKitchen ? kPlaceCancel : s == kRegi ? kKitchen : s == kBack ? kRegi : s == kFloor ? kBack : kFloor;
  return s;
}

// With two buttons a direction just swaps them. From any other id, down or right picks ok and up
// or left picks cancel; down and right win if opposite keys are held.
int32_t MoveOnPair(int32_t s, int32_t ok, int32_t cancel, const Arrows& a) {
  if (a.down || a.right) return s == ok ? cancel : ok;
  if (a.up || a.left) return s == cancel ? ok : cancel;
  return s;
}

}  // namespace sim
