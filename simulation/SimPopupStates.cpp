// The schedule's three popups: confirm the day's places, discard the changes, and the one
// that comes when no move is left.
#include "game/Game.h"
#include "simulation/SimNavigation.h"

namespace {

constexpr uint8_t kPopupFrames = 10;

}  // namespace

// The three opening states differ only in the popup state that follows. The choice is not read
// until the fade has finished.
bool CGame::StateOkPopupOpen(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSimPopupFade(window, &InputState, NormalFlags, h.hurry)) return EndCounterFrame(h);
  CurrentState = &CGame::StateOkPopup;
  return false;
}

bool CGame::StateCancelPopupOpen(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSimPopupFade(window, &InputState, NormalFlags, h.hurry)) return EndCounterFrame(h);
  CurrentState = &CGame::StateCancelPopup;
  return false;
}

bool CGame::StateEmptyPopupOpen(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSimPopupFade(window, &InputState, NormalFlags, h.hurry)) return EndCounterFrame(h);
  CurrentState = &CGame::StateEmptyPopup;
  return false;
}

// Moves the selection by the arrow keys and returns the resulting id. The cursor is set only when
// the keys changed the selection. The id may be neither button, in which case no hover sound is
// asked for and RunPopup's decide key does nothing.
int32_t CGame::MovePopupCursor(int32_t s) {
  s = sim::MoveOnPair(s, HIT_SIM_POPUP_OK, HIT_SIM_POPUP_CANCEL, sim::ReadArrows(InputState));
  if (s != InputState.GetSelectedId()) InputState.SetCursorId(s);
  if (s == HIT_SIM_POPUP_OK || s == HIT_SIM_POPUP_CANCEL) PlaySimHoverSound(s);
  SimLastHoveredId = s;
  return s;
}

void CGame::CommitScheduleAndClose(host::Window* window) {
  ClearPendingTransition();
  PlaySimSound("sys_002");
  // Until this copy the player's moves exist only in the edit flags. The place flags are what the
  // day's rules work on, so this is the point where the schedule takes effect.
  for (int i = 0; i < sim::kHeroineCount; ++i) NormalFlags[sim::FLAG_PLACE + i] = NormalFlags[sim::FLAG_EDIT_PLACE + i];
  Screen.StartSelectCloseAnime(window, NormalFlags[sim::FLAG_SELECTION_MODE] == 2 ? "chr_select_close" : "blind_close");
  CurrentState = &CGame::StateSimSelectClose;
  DisableSimMenus();
}

// Throws away the moves made on the schedule and goes back to it. The bool only tells a confirmed
// OK from a cancel: it picks the sound and whether the pending transition is cleared.
void CGame::DiscardScheduleAndReturn(host::Window* window, bool cancelPopupOk) {
  if (cancelPopupOk) {
    ClearPendingTransition();
    PlaySimSound("sys_002");
  } else {
    PlaySimSound("sys_003");
  }
  // The full allowance comes back together with the old places. With none left,
  // StateScheduleSelect would open the empty popup again at once.
  NormalFlags[sim::FLAG_MOVES_LEFT] = NormalFlags[sim::FLAG_MOVES_PER_DAY];
  for (int i = 0; i < sim::kHeroineCount; ++i) NormalFlags[sim::FLAG_EDIT_PLACE + i] = NormalFlags[sim::FLAG_PLACE + i];
  Screen.StartPopupClose(window, &InputState, kPopupFrames, NormalFlags);
  // Drawn after the edit flags are restored, so the schedule shows the old places again.
  Screen.RedrawSimSchedule(NormalFlags);
  CurrentState = &CGame::StatePopupClose;
}

// Closes the popup and keeps the edited places and the remaining moves, so the player carries on
// where they left off.
void CGame::ReturnFromPopup(host::Window* window) {
  PlaySimSound("sys_003");
  Screen.StartPopupClose(window, &InputState, kPopupFrames, NormalFlags);
  Screen.RedrawSimSchedule(NormalFlags);
  CurrentState = &CGame::StatePopupClose;
}

// Shared by all three popups, which only choose what OK and cancel lead to. The keys act on
// release, not on press.
bool CGame::RunPopup(host::Window* window, PopupAction onOk, PopupAction onCancel) {
  const int32_t s = MovePopupCursor(InputState.GetSelectedId());
  const bool decide = InputState.ReleasedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
  const bool back = InputState.ReleasedBy(INPUT_CODE_SPACE) != INPUT_DEVICE_NONE;
  PopupAction action = POPUP_STAY;
  if (decide && s == HIT_SIM_POPUP_OK) action = onOk;
  // Back does what the popup's cancel does.
  if ((decide && s == HIT_SIM_POPUP_CANCEL) || back) action = onCancel;
  switch (action) {
    case POPUP_COMMIT:
      CommitScheduleAndClose(window);
      return true;
    case POPUP_DISCARD:
    case POPUP_DISCARD_CONFIRMED:
      DiscardScheduleAndReturn(window, action == POPUP_DISCARD_CONFIRMED);
      return true;
    case POPUP_RETURN:
      ReturnFromPopup(window);
      return true;
    default:
      Screen.UpdatePopupHighlight(window, &InputState, NormalFlags);
      // With no choice made, the popup stays and the frame is paced, except while skipping.
      return IsSkipping() ? true : PaceFrame();
  }
}

bool CGame::StateOkPopup(host::Window* window) { return RunPopup(window, POPUP_COMMIT, POPUP_RETURN); }

bool CGame::StateCancelPopup(host::Window* window) { return RunPopup(window, POPUP_DISCARD_CONFIRMED, POPUP_RETURN); }

// Cancel discards here instead of returning: with no moves left, a plain return to the schedule
// would only bring this popup up again.
bool CGame::StateEmptyPopup(host::Window* window) { return RunPopup(window, POPUP_COMMIT, POPUP_DISCARD); }

bool CGame::StatePopupClose(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepPopupClose(window, &InputState, NormalFlags, h.hurry)) return EndCounterFrame(h);
  CurrentState = &CGame::StateScheduleSelect;
  return false;
}
