// The card and schedule screens: building them with their opening animation, their hit
// areas, the highlight of the item under the cursor, and the close.
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

// Puts up the card and schedule screens, tracks what lies under the cursor and takes the screens
// down again. Opening draws the board, starts an animation and composes the scene into NewImage,
// the picture the fade leads to; hit areas are registered by separate calls. The Update methods
// then read the selected hit id, replace the sprites that depend on it and render. Card and place
// ids run parallel to entries of Sim.rects, so an id minus its first id gives the index. Closing
// starts another animation, and FinishSelectScreen comes last, since it clears the scene.
constexpr uint32_t kFirstCardHit = HIT_SIM_CARD;
constexpr uint32_t kChoiceOkHit = HIT_SIM_CHOICE_OK, kChoiceBackHit = HIT_SIM_CHOICE_BACK;
constexpr uint32_t kScheduleOkHit = HIT_SIM_SCHEDULE_OK, kScheduleCancelHit = HIT_SIM_SCHEDULE_CANCEL;
// Place ids must run without gaps up to the cancel id: RemovePlaceHits walks the whole range, and
// UpdatePlaceHighlight takes an id below the cancel id as a place.
constexpr uint32_t kFirstPlaceHit = HIT_SIM_PLACE, kPlaceCancelHit = HIT_SIM_PLACE_CANCEL;
constexpr uint32_t kPopupOkHit = HIT_SIM_POPUP_OK, kPopupCancelHit = HIT_SIM_POPUP_CANCEL;
constexpr uint32_t kCardHighlightLayer = 120;
constexpr uint32_t kCursorLayer = 201;

// Held or released this frame: the face of a button being pressed.
bool Pressing(CInputState* input) {
  return input->HeldBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE ||
         input->ReleasedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
}

void AddRectHit(CInputState* input, uint32_t id, const RECT& r) {
  input->AddHitRect(id, r.left, r.top, r.right, r.bottom);
}

}  // namespace

void CScreen::BuildSelectionBoard(uint8_t frames, int32_t* flags) {
  FadeFrames = frames;
  // The fade counts from zero, so a count left over from an earlier fade would start this one
  // partway.
  FadeCounter = 0;
  DrawSimBoard(flags);
  DrawSimCards(flags);
  DrawCardRanks(flags);
}

void CScreen::OpenCharSelect(host::Window*, const char* anime, uint8_t frames, int32_t* flags) {
  BuildSelectionBoard(frames, flags);
  StartSimAnime(Sim.blind, 0, anime, 1000, true);
  ComposeMainSceneInto(NewImage);
}

void CScreen::OpenSchedule(host::Window*, const char* anime, uint8_t frames, int32_t* flags) {
  BuildSelectionBoard(frames, flags);
  DrawMovesLeft(flags);
  // The old buttons go first because the next lines overwrite their ids, after which nothing here
  // could release them.
  ReleaseSprite(&Sim.ids.buttons[0]);
  ReleaseSprite(&Sim.ids.buttons[1]);
  Sim.ids.buttons[0] = AddSimWholeSprite(100, SIM_OK_BASE);
  Sim.ids.buttons[1] = AddSimWholeSprite(100, SIM_CANCEL_BASE);
  StartSimAnime(Sim.blind, 0, anime, 1000, true);
  ComposeMainSceneInto(NewImage);
}

// Reuses the Sim.blind animation of the opening and only starts it; the scene stays up until
// FinishSelectScreen.
void CScreen::StartSelectCloseAnime(host::Window*, const char* anime) {
  StartSimAnime(Sim.blind, 0, anime, 1000, true);
}

void CScreen::FinishSelectScreen(host::Window*, CInputState* input) {
  // The closed screen is where the next cross-fade starts.
  ComposeMainSceneInto(OldImage);
  // Removal has to follow the compose above, or OldImage would hold the emptied scene.
  RemoveSimAnime(Sim.blind);
  ClearSimScene(input);
}

// ---- Hit areas ----

void CScreen::AddCardHits(CInputState* input, int32_t* flags) {
  if (!input) return;
  int slots[sim::kShownSlots];
  // Only the count matters here. With n = 3, ids kFirstCardHit to kFirstCardHit + 2 cover the
  // rectangles SIM_AREA_CARD to SIM_AREA_CARD + 2.
  const int n = CSimVariables(flags).StaffSlots(slots);
  for (int j = 0; j < n; ++j) AddRectHit(input, kFirstCardHit + j, Sim.rects[SIM_AREA_CARD + j]);
}

void CScreen::RemoveCardHits(CInputState* input) {
  if (!input) return;
  // Goes through every possible slot, not the current staff count, so no card area is left behind
  // if the flags have changed since the areas were added.
  for (uint32_t j = 0; j < sim::kShownSlots; ++j) input->RemoveHitArea(kFirstCardHit + j);
}

void CScreen::AddScheduleButtonHits(CInputState* input) {
  if (!input) return;
  // The unpressed image gives the area whichever face is showing, and false makes its rectangle
  // count, not its pixels.
  input->AddHitImage(kScheduleOkHit, &Sim.parts[SIM_OK_BASE].Image, false);
  input->AddHitImage(kScheduleCancelHit, &Sim.parts[SIM_CANCEL_BASE].Image, false);
}

void CScreen::RemoveScheduleButtonHits(CInputState* input) {
  if (!input) return;
  input->RemoveHitArea(kScheduleOkHit);
  input->RemoveHitArea(kScheduleCancelHit);
}

void CScreen::AddChoiceHits(CInputState* input) {
  if (!input) return;
  AddRectHit(input, kChoiceOkHit, Sim.rects[SIM_CHOICE_SELECT_OK]);
  AddRectHit(input, kChoiceBackHit, Sim.rects[SIM_CHOICE_SELECT_CANCEL]);
}

void CScreen::RemoveChoiceHits(CInputState* input) {
  if (!input) return;
  input->RemoveHitArea(kChoiceOkHit);
  input->RemoveHitArea(kChoiceBackHit);
}

void CScreen::AddPlaceHits(CInputState* input) {
  if (!input) return;
  for (uint32_t q = 0; q < sim::kPlaceCount; ++q)
    AddRectHit(input, kFirstPlaceHit + q, Sim.rects[SIM_PLACE_SELECT_PLACE + q]);
  input->AddHitImage(kPlaceCancelHit, &Sim.parts[SIM_PLACE_SELECT_CANCEL_SELECT].Image, false);
}

void CScreen::RemovePlaceHits(CInputState* input) {
  if (!input) return;
  for (uint32_t id = kFirstPlaceHit; id <= kPlaceCancelHit; ++id) input->RemoveHitArea(id);
}

void CScreen::AddPopupHits(CInputState* input) {
  if (!input) return;
  input->AddHitImage(kPopupOkHit, &Sim.popup[POPUP_SELECT_OK].Image, false);
  input->AddHitImage(kPopupCancelHit, &Sim.popup[POPUP_SELECT_CANCEL].Image, false);
}

void CScreen::RemovePopupHits(CInputState* input) {
  if (!input) return;
  input->RemoveHitArea(kPopupOkHit);
  input->RemoveHitArea(kPopupCancelHit);
}

void CScreen::EnterCardSelect(CInputState* input, int32_t* flags) { AddCardHits(input, flags); }

void CScreen::EnterSchedule(CInputState* input, int32_t* flags) {
  // Two sets of areas are added, so leaving takes both RemoveCardHits and
  // RemoveScheduleButtonHits.
  AddCardHits(input, flags);
  AddScheduleButtonHits(input);
}

// ---- Highlights ----

bool CScreen::UpdateCardHighlight(host::Window* window, CInputState* input, int32_t* flags) {
  // Released on every call, so the highlight disappears once the cursor leaves. The choice, place
  // and popup updates use the same id, so one highlight replaces another.
  ReleaseSprite(&Sim.ids.highlight);
  int slots[sim::kShownSlots];
  const int n = CSimVariables(flags).StaffSlots(slots);
  const int32_t s = input ? input->GetSelectedId() : 0;
  // The count is read afresh from the flags: with n = 2, an id of kFirstCardHit + 2 falls outside
  // and gets no highlight.
  if (s >= static_cast<int32_t>(kFirstCardHit) && s < static_cast<int32_t>(kFirstCardHit) + n) {
    const SimPart face = Pressing(input) ? SIM_CARD_CLICK : SIM_CARD_SELECT;
    Sim.ids.highlight = AddSimPartSprite(kCardHighlightLayer, face, Sim.rects[SIM_AREA_CARD + (s - kFirstCardHit)]);
  }
  MainScene.Render(window);
  return false;
}

bool CScreen::UpdateScheduleHighlight(host::Window* window, CInputState* input, int32_t* flags) {
  const int32_t s = input ? input->GetSelectedId() : 0;
  // Pressing dereferences its argument, so a null input has to be caught first.
  const bool pressing = input && Pressing(input);
  ReleaseSprite(&Sim.ids.buttons[0]);
  ReleaseSprite(&Sim.ids.buttons[1]);
  // Unlike the card highlight, a button always has a face: the base one while the cursor is
  // elsewhere.
  const SimPart ok = s != static_cast<int32_t>(kScheduleOkHit) ? SIM_OK_BASE : pressing ? SIM_OK_CLICK : SIM_OK_SELECT;
  const SimPart cancel = s != static_cast<int32_t>(kScheduleCancelHit) ? SIM_CANCEL_BASE
                         : pressing                                    ? SIM_CANCEL_CLICK
                                                                       : SIM_CANCEL_SELECT;
  Sim.ids.buttons[0] = AddSimWholeSprite(100, ok);
  Sim.ids.buttons[1] = AddSimWholeSprite(100, cancel);
  // Comes last because it renders the scene; buttons swapped after it would miss this frame.
  return UpdateCardHighlight(window, input, flags);
}

bool CScreen::UpdateChoiceHighlight(host::Window* window, CInputState* input, int32_t*) {
  ReleaseSprite(&Sim.ids.highlight);
  const int32_t s = input ? input->GetSelectedId() : 0;
  if (s == static_cast<int32_t>(kChoiceOkHit) || s == static_cast<int32_t>(kChoiceBackHit)) {
    const SimRect at = s == static_cast<int32_t>(kChoiceOkHit) ? SIM_CHOICE_SELECT_OK : SIM_CHOICE_SELECT_CANCEL;
    // The same part marks either choice, pressed or not; only the rectangle differs.
    Sim.ids.highlight = AddSimPartSprite(kCursorLayer, SIM_CHOICE_VAR, Sim.rects[at]);
  }
  MainScene.Render(window);
  return false;
}

bool CScreen::UpdatePlaceHighlight(host::Window* window, CInputState* input, int32_t*) {
  ReleaseSprite(&Sim.ids.highlight);
  const int32_t s = input ? input->GetSelectedId() : 0;
  // A press this frame shows the pressed face too.
  const bool pressing = input && (Pressing(input) || input->PressedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE);
  // For example, kFirstPlaceHit + 2 puts the face on the rectangle SIM_PLACE_SELECT_PLACE + 2.
  if (s >= static_cast<int32_t>(kFirstPlaceHit) && s < static_cast<int32_t>(kPlaceCancelHit)) {
    Sim.ids.highlight = AddSimPartSprite(kCursorLayer, pressing ? SIM_PLACE_SELECT_CLICK : SIM_PLACE_SELECT_SELECT,
                                         Sim.rects[SIM_PLACE_SELECT_PLACE + (s - kFirstPlaceHit)]);
  } else if (s == static_cast<int32_t>(kPlaceCancelHit)) {
    Sim.ids.highlight =
        AddSimWholeSprite(kCursorLayer, pressing ? SIM_PLACE_SELECT_CANCEL_CLICK : SIM_PLACE_SELECT_CANCEL_SELECT);
  }
  MainScene.Render(window);
  return false;
}

bool CScreen::UpdatePopupHighlight(host::Window* window, CInputState* input, int32_t*) {
  ReleaseSprite(&Sim.ids.highlight);
  const int32_t s = input ? input->GetSelectedId() : 0;
  if (s == static_cast<int32_t>(kPopupOkHit) || s == static_cast<int32_t>(kPopupCancelHit)) {
    const CMemImage& at =
        Sim.popup[s == static_cast<int32_t>(kPopupOkHit) ? POPUP_SELECT_OK : POPUP_SELECT_CANCEL].Image;
    // One shared image serves both buttons, placed by the rectangle of the button's own image,
    // which is also its hit area.
    Sim.ids.highlight = AddSimImageSprite(kCursorLayer, Sim.popup[POPUP_VAR].Image, at.rect);
  }
  MainScene.Render(window);
  return false;
}
