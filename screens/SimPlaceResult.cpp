// The result of one place: the place's picture, the heroines working there gliding in from
// the deck, and the three parameters rolling to their new values.
#include <algorithm>
#include <cmath>

#include "screens/Screen.h"

namespace {

// The largest change a day can bring to a parameter kept within -999..999.
constexpr int32_t kLargestDelta = 1998;

// Keeps a sum of flag values, made in 64 bits, within int32_t instead of letting it wrap.
int32_t Saturate(int64_t x) { return static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)); }

}  // namespace

void CScreen::DrawSimPlace(int32_t* flags) {
  ReleaseSprite(&Sim.ids.placeBack);
  ReleaseSprite(&Sim.ids.placeLabel);
  const int32_t p = CSimVariables(flags).Normal(sim::FLAG_PLACE_STEP);
  // A step outside the places leaves the stage without picture and label, as both were released
  // above. The casts below rely on the place parts following one another in SimPart in place
  // order.
  if (p < 0 || p >= sim::kPlaceCount) return;
  Sim.ids.placeBack = AddSimWholeSprite(50, static_cast<SimPart>(SIM_BACK_IMAGE + p));
  Sim.ids.placeLabel = AddSimWholeSprite(100, static_cast<SimPart>(SIM_PLACE_LABEL + p));
}

void CScreen::ReleaseMemberSprites() {
  for (uint32_t& id : Sim.ids.members) ReleaseSprite(&id);
  for (auto& icons : Sim.ids.memberRanks) {
    for (uint32_t& id : icons) ReleaseSprite(&id);
  }
}

// Prepares the glide that StepPlaceMembers draws: progress goes back to 0 and the card back is put
// up even when nobody works here. The result tells whether at least one heroine is at the place.
bool CScreen::ShowPlaceMembers(int32_t* flags) {
  ReleaseCardSprites();
  ReleaseRankIcons();
  ReleaseMemberSprites();
  Sim.memberMove = 0;
  ReleaseSprite(&Sim.ids.reverse);
  Sim.ids.reverse = AddSimPartSprite(150, SIM_CARD_REVERSE, Sim.rects[SIM_MOVE_REVERSE]);
  CSimVariables v(flags);
  const int32_t p = v.Normal(sim::FLAG_PLACE_STEP);
  for (int i = 0; i < sim::kHeroineCount; ++i) {
    if (v.AtPlace(i, p)) return true;
  }
  return false;
}

bool CScreen::StepPlaceMembers(host::Window* window, uint32_t frames, int32_t* flags, uint8_t hurry) {
  const auto total = static_cast<int32_t>(std::min<uint32_t>(frames, INT32_MAX));
  // Jumping to the last position makes this same call draw the cards in place and return true.
  if (hurry) Sim.memberMove = total;
  ReleaseCardSprites();
  ReleaseRankIcons();
  ReleaseMemberSprites();
  CSimVariables v(flags);
  const int32_t p = v.Normal(sim::FLAG_PLACE_STEP);
  const RECT& from = Sim.rects[SIM_MOVE_REVERSE];
  const int32_t w = RectWidth(from), h = RectHeight(from);
  int s = 0;
  // Eight places for cards: a ninth or tenth heroine at one place is not shown.
  for (int i = 0; i < sim::kHeroineCount && s < sim::kShownSlots; ++i) {
    if (!v.AtPlace(i, p)) continue;
    const RECT& to = Sim.rects[SIM_MOVE_CARD + s];
    int32_t left = to.left, top = to.top;
    // The last position is taken straight from the layout, which avoids rounding and, with frames
    // at 0, a division by zero. Before that, going from 100 to 400 in 20 frames stands at 100 +
    // 300 / 20 * 5 = 175 when memberMove is 5.
    if (Sim.memberMove < total) {
      left = from.left +
             static_cast<int32_t>(std::trunc(static_cast<double>(to.left - from.left) / total * Sim.memberMove));
      top =
          from.top + static_cast<int32_t>(std::trunc(static_cast<double>(to.top - from.top) / total * Sim.memberMove));
    }
    const auto layer = static_cast<uint32_t>(100 + 3 * s);
    // Slot s counts only the heroines found here and picks target, layer and sprite ids, while i
    // picks the card picture and the rank.
    Sim.ids.members[s] =
        AddSimPartSprite(layer, static_cast<SimPart>(SIM_CARD + i), RECT{left, top, left + w, top + h});
    DrawCharRank(left, top, left + w, top + h, v.Rank(i), Sim.ids.memberRanks[s], layer + 1);
    ++s;
  }
  ++Sim.memberMove;
  MainScene.Render(window);
  // Progress runs from 0 to total inclusive, so 20 frames take 21 calls, the last with the cards
  // in place.
  return Sim.memberMove > total;
}

void CScreen::ClearPlaceMembers() {
  ReleaseMemberSprites();
  ReleaseSprite(&Sim.ids.reverse);
}

// StepSimDayResult never resets these itself; without this call the next result would start from
// the previous counts.
void CScreen::ResetSimCounters() {
  for (int k = 0; k < 3; ++k) Sim.dayShown[k] = Sim.dayRoll[k] = 0;
}

// Each call moves the shown change by 1 towards the delta: a parameter of 120 with delta -3 is
// drawn as 119, 118, 117. The parameter flag itself is not written. Hurry jumps to the target but
// does not speed up the falling digits, so a delta of 15 still needs eight calls from a fresh
// roll.
bool CScreen::StepSimDayResult(host::Window* window, int32_t* flags, uint8_t hurry) {
  CSimVariables v(flags);
  bool settled = true;
  for (int k = 0; k < 3; ++k) {
    const int32_t param = v.Normal(sim::FLAG_COOKING + k);
    const int32_t delta = v.Normal(sim::FLAG_DELTA + k);
    // A delta no day can bring (a damaged save) is counted only as far as a day can go.
    const int32_t target = std::clamp(delta, -kLargestDelta, kLargestDelta);
    int32_t& shown = Sim.dayShown[k];
    if (shown != target) {
      shown = hurry ? target : shown + (target > shown ? 1 : -1);
      const int32_t value = Saturate(int64_t{param} + shown);
      DrawParameterNumber(k, value);
      DrawParameterBar(k, value);
      DrawChangeBar(k, Saturate(int64_t{v.Normal(sim::FLAG_DAY_CHANGE + k)} + shown));
    }
    // The strip shows the delta as stored, while the count above uses the limited target.
    const bool dropped =
        DrawRollingDigitStrip(kParameterCells - 1, delta, Sim.rects[SIM_SIZE_DELTA], Sim.rects[SIM_AREA_DELTA + k],
                              &Sim.parts[SIM_DIGITS_DELTA].Image, Sim.ids.deltaDigits[k], 100, Sim.dayRoll[k], true);
    settled = settled && shown == target && dropped;
  }
  // The rolls advance only after all three rows are drawn, so the rows fall in step.
  for (int32_t& roll : Sim.dayRoll) ++roll;
  MainScene.Render(window);
  if (!settled) return false;
  for (int k = 0; k < 3; ++k) {
    // This reference writes into the flags. The delta is added once, on the call that returns
    // true; a further call with the same flags would add it again.
    int32_t& change = v.Normal(sim::FLAG_DAY_CHANGE + k);
    change = Saturate(int64_t{change} + v.Normal(sim::FLAG_DELTA + k));
  }
  return true;
}

// Only the delta digits go; the parameter numbers and bars keep their final values on screen.
void CScreen::ClearDayResultNumbers(host::Window* window) {
  for (auto& cells : Sim.ids.deltaDigits) {
    for (uint32_t& id : cells) ReleaseSprite(&id);
  }
  MainScene.Render(window);
}
