// The card screen: the player picks the day's card heroine among the heroines on the staff.
#include "game/Game.h"
#include "simulation/SimNavigation.h"

namespace {

constexpr uint8_t kSelectFadeFrames = 5;
constexpr uint8_t kGlideFrames = 10;

}  // namespace

void CGame::StartCharSelect(host::Window* window, const char* anime) {
  ClearPendingTransition();
  Screen.OpenCharSelect(window, anime, kSelectFadeFrames, NormalFlags);
  SoundManager.StopSystemSound();
}

// Steps the opening until it ends, then makes the cards selectable. It starts no anime itself, so
// StartCharSelect must have run before.
bool CGame::StateCardSelectOpen(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSimAnime(window, NormalFlags, 0)) return EndAnimeFrame(h);
  Screen.EndSimAnime();
  int slots[sim::kShownSlots];
  if (SimVariables().StaffSlots(slots) == 0) {
    // Nobody on the staff: no card to choose and no way back, so the screen closes as if
    // the choice were made (the card heroine stays as she was).
    Screen.StartSelectCloseAnime(window, "blind_close");
    DisableSimMenus();
    CurrentState = &CGame::StateSimSelectClose;
    return true;
  }
  EnableSimChoiceMenus();
  // The cards get their hit areas after the opening, together with the menus, and not while it is
  // still moving.
  Screen.AddCardHits(&InputState, NormalFlags);
  CurrentState = &CGame::StateCardSelect;
  return false;
}

// Handles one frame of picking. The hit ids run in step with the slots array, which lists the
// heroines on the staff, so the card at HIT_SIM_CARD + 2 stands for slots[2], whatever that
// heroine's own number is.
bool CGame::StateCardSelect(host::Window* window) {
  int slots[sim::kShownSlots];
  const int count = SimVariables().StaffSlots(slots);
  int32_t s = sim::MoveOnCards(InputState.GetSelectedId(), count, sim::ReadArrows(InputState));
  // The cursor is set only when an arrow changed the id; otherwise the player's own pointing
  // stands.
  if (s != InputState.GetSelectedId()) InputState.SetCursorId(s);
  // Bounded by count, since entries of slots past it name no card.
  const bool onCard = s >= HIT_SIM_CARD && s < HIT_SIM_CARD + count;
  if (onCard) PlaySimHoverSound(s);
  if (onCard && InputState.ReleasedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE) {
    // Stored before the screen calls below, which are handed the same flags.
    NormalFlags[sim::FLAG_CARD_HEROINE] = slots[s - HIT_SIM_CARD];
    Screen.UpdateCardHighlight(window, &InputState, NormalFlags);
    Screen.StartCardToChoice(window, &InputState, kGlideFrames, NormalFlags);
    PlaySimSound("sys_005");
    CurrentState = &CGame::StateCardToChoice;
    return false;
  }
  // Updated even when no card is selected, so leaving a card and coming back to it plays the hover
  // sound again.
  SimLastHoveredId = s;
  Screen.UpdateCardHighlight(window, &InputState, NormalFlags);
  return PaceFrame();
}

// Runs the glide from the cards to the confirmation. The hurry goes into the step itself, and
// EndCounterFrame still waits out the frame unless the script is being skipped.
bool CGame::StateCardToChoice(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepCardToChoice(window, &InputState, NormalFlags, h.hurry)) return EndCounterFrame(h);
  CurrentState = &CGame::StateCardConfirm;
  return false;
}

// Confirms or takes back the picked card. Space goes back from wherever the selection is, but
// Return on OK is tested first and wins if both are released in one frame.
bool CGame::StateCardConfirm(host::Window* window) {
  const int32_t s =
      sim::MoveOnPair(InputState.GetSelectedId(), HIT_SIM_CHOICE_OK, HIT_SIM_CHOICE_BACK, sim::ReadArrows(InputState));
  if (s != InputState.GetSelectedId()) InputState.SetCursorId(s);
  const bool decide = InputState.ReleasedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
  const bool back = InputState.ReleasedBy(INPUT_CODE_SPACE) != INPUT_DEVICE_NONE;
  if (decide && s == HIT_SIM_CHOICE_OK) {
    // Also drops a skip resume that was waiting for the pending transition.
    ClearPendingTransition();
    PlaySimSound("sys_002");
    Screen.StartSelectCloseAnime(window, "blind_close");
    DisableSimMenus();
    CurrentState = &CGame::StateSimSelectClose;
    return true;
  }
  if ((decide && s == HIT_SIM_CHOICE_BACK) || back) {
    PlaySimSound("sys_003");
    // The pick stays in FLAG_CARD_HEROINE. StateCardSelect has no exit but picking again, so the
    // flag is rewritten before the screen can close.
    Screen.StartCardBack(window, &InputState, kGlideFrames, NormalFlags);
    CurrentState = &CGame::StateCardBack;
    return true;
  }
  Screen.UpdateChoiceHighlight(window, &InputState, NormalFlags);
  return PaceFrame();
}

bool CGame::StateCardBack(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepCardBack(window, &InputState, NormalFlags, h.hurry)) return EndCounterFrame(h);
  CurrentState = &CGame::StateCardSelect;
  return false;
}

// Both ways out of the card screen end here: the confirmed card and the empty staff. The script
// goes on only after the closing has ended and the screen is taken down.
bool CGame::StateSimSelectClose(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.StepSimAnime(window, NormalFlags, 0)) return EndAnimeFrame(h);
  Screen.FinishSelectScreen(window, &InputState);
  return ContinueScript();
}
