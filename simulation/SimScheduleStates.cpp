// The schedule screen: the player moves heroines between the four places, a limited number
// of times a day, and confirms or discards the changes in a popup.
#include "game/Game.h"
#include "simulation/SimNavigation.h"

namespace {

constexpr uint8_t kSelectFadeFrames = 5;
constexpr uint8_t kGlideFrames = 10;
constexpr uint8_t kPopupFrames = 10;

// The value is passed to ShowSimPopup to choose the popup, so the numbers matter, not just the
// names.
enum PopupKind : uint8_t { POPUP_OK = 0, POPUP_CANCEL = 1, POPUP_EMPTY = 2 };

}  // namespace

void CGame::StartSchedule(host::Window* window, const char* anime) {
  ClearPendingTransition();
  Screen.OpenSchedule(window, anime, kSelectFadeFrames, NormalFlags);
  SoundManager.StopSystemSound();
}

// The menus are enabled and the schedule entered only after the opening animation ends, so no card
// can be chosen while it plays.
bool CGame::StateScheduleOpen(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSimAnime(window, NormalFlags, 0)) return EndAnimeFrame(h);
  Screen.EndSimAnime();
  EnableSimChoiceMenus();
  Screen.EnterSchedule(&InputState, NormalFlags);
  CurrentState = &CGame::StateScheduleSelect;
  return false;
}

bool CGame::StateScheduleSelect(host::Window* window) {
  // Checked before any input. After the last move, StatePlaceSelectClose returns here and the
  // popup opens without another key press.
  if (NormalFlags[sim::FLAG_MOVES_LEFT] <= 0) {
    Screen.ShowSimPopup(POPUP_EMPTY);
    Screen.StartPopupOpen(window, &InputState, kPopupFrames, NormalFlags);
    CurrentState = &CGame::StateEmptyPopupOpen;
    return true;
  }
  int slots[sim::kShownSlots];
  // Fills slots with the heroine behind each shown card. Cards are numbered by position, so with
  // three cards the id 10002 stands for slots[2], whichever heroine that is.
  const int count = SimVariables().StaffSlots(slots);
  const int32_t s = sim::MoveOnSchedule(InputState.GetSelectedId(), count, sim::ReadArrows(InputState));
  if (s != InputState.GetSelectedId()) InputState.SetCursorId(s);
  // The upper limit is the number of cards filled in, which keeps the index into slots below
  // within the valid entries.
  const bool onCard = s >= HIT_SIM_CARD && s < HIT_SIM_CARD + count;
  if (onCard || s == HIT_SIM_SCHEDULE_OK || s == HIT_SIM_SCHEDULE_CANCEL) PlaySimHoverSound(s);
  const bool decide = InputState.ReleasedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
  if (decide && onCard) {
    // Remembers whose card was picked; StatePlaceSelect reads it back through CardHeroine to know
    // whom to move.
    NormalFlags[sim::FLAG_CARD_HEROINE] = slots[s - HIT_SIM_CARD];
    Screen.UpdateScheduleHighlight(window, &InputState, NormalFlags);
    Screen.StartCardToPlaceSelect(window, &InputState, kGlideFrames, NormalFlags);
    PlaySimSound("sys_005");
    CurrentState = &CGame::StateCardToPlaceSelect;
    return false;
  }
  if (decide && (s == HIT_SIM_SCHEDULE_OK || s == HIT_SIM_SCHEDULE_CANCEL)) {
    const bool ok = s == HIT_SIM_SCHEDULE_OK;
    PlaySimSound("sys_002");
    Screen.ShowSimPopup(ok ? POPUP_OK : POPUP_CANCEL);
    Screen.StartPopupOpen(window, &InputState, kPopupFrames, NormalFlags);
    // There is no return here: the selection and highlight are still updated for this frame, and
    // the popup's opening state takes over afterwards.
    CurrentState = ok ? &CGame::StateOkPopupOpen : &CGame::StateCancelPopupOpen;
  }
  SimLastHoveredId = s;
  Screen.UpdateScheduleHighlight(window, &InputState, NormalFlags);
  return PaceFrame();
}

bool CGame::StateCardToPlaceSelect(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepCardToPlaceSelect(window, &InputState, NormalFlags, h.hurry)) return EndCounterFrame(h);
  CurrentState = &CGame::StatePlaceSelect;
  return false;
}

// Chooses the place for the picked heroine. A choice changes only the edit flags and the number of
// moves left; the real places stay as they are until CommitScheduleAndClose.
bool CGame::StatePlaceSelect(host::Window* window) {
  const int32_t s = sim::MoveOnPlaces(InputState.GetSelectedId(), sim::ReadArrows(InputState));
  if (s != InputState.GetSelectedId()) InputState.SetCursorId(s);
  if (s >= HIT_SIM_PLACE && s <= HIT_SIM_PLACE_CANCEL) PlaySimHoverSound(s);
  SimLastHoveredId = s;
  const bool decide = InputState.ReleasedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
  const bool back = InputState.ReleasedBy(INPUT_CODE_SPACE) != INPUT_DEVICE_NONE;
  if (decide && s >= HIT_SIM_PLACE && s < HIT_SIM_PLACE_CANCEL) {
    ClearPendingTransition();
    // The place ids follow each other, so the difference is the place number: 11002 gives 0 and
    // 11005 gives 3. The test above has already left out the cancel button at 11006.
    const int32_t place = s - HIT_SIM_PLACE;
    const int c = SimVariables().CardHeroine();
    // The same place again costs no move.
    if (c >= 0 && NormalFlags[sim::FLAG_EDIT_PLACE + c] != place) {
      NormalFlags[sim::FLAG_EDIT_PLACE + c] = place;
      int32_t& left = NormalFlags[sim::FLAG_MOVES_LEFT];
      // Never falls below 0, even if the count was already 0 or negative.
      left = left > 0 ? left - 1 : 0;
    }
    PlaySimSound("sys_002");
    Screen.StartPlaceSelectClose(window, &InputState, kGlideFrames, NormalFlags);
    // Only this path redraws the schedule, since cancelling below leaves the edited places
    // unchanged.
    Screen.RedrawSimSchedule(NormalFlags);
    CurrentState = &CGame::StatePlaceSelectClose;
    return true;
  }
  // Costs no move. Back works wherever the selection is, but a place decided in the same frame has
  // already been handled above.
  if ((decide && s == HIT_SIM_PLACE_CANCEL) || back) {
    PlaySimSound("sys_003");
    Screen.StartPlaceSelectClose(window, &InputState, kGlideFrames, NormalFlags);
    CurrentState = &CGame::StatePlaceSelectClose;
    return true;
  }
  Screen.UpdatePlaceHighlight(window, &InputState, NormalFlags);
  return PaceFrame();
}

bool CGame::StatePlaceSelectClose(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepPlaceSelectClose(window, &InputState, NormalFlags, h.hurry)) return EndCounterFrame(h);
  // Returns to the schedule after both a choice and a cancel; the check for remaining moves is
  // made there.
  CurrentState = &CGame::StateScheduleSelect;
  return false;
}
