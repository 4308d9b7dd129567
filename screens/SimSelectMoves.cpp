// The chosen card gliding to its panel and back, the panels, and the popups of the
// schedule screen fading in and out.
#include <algorithm>

#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

// The panel lies over the board's 100 and 110, and the moving card and its icons lie over the
// panel, so the card stays visible while the panel fades.
constexpr uint32_t kPanelLayer = 200;
constexpr uint32_t kMovingCardLayer = 300;
constexpr uint32_t kMovingRankLayer = 310;

// The slot of the card heroine among the cards shown; -1 when she is not among them.
int CardSlot(int32_t* flags) {
  // The result is a position in the StaffSlots list, the same order the cards are drawn in, so it
  // can be added to SIM_AREA_CARD directly.
  CSimVariables v(flags);
  const int c = v.CardHeroine();
  int slots[sim::kShownSlots];
  const int n = v.StaffSlots(slots);
  for (int j = 0; j < n; ++j) {
    if (slots[j] == c) return j;
  }
  return -1;
}

// Clamped before the cast because a counter can pass 255: 260 would otherwise wrap to 4, nearly
// invisible.
uint8_t Opacity(int32_t level) { return static_cast<uint8_t>(std::clamp(level, 0, 255)); }

}  // namespace

// Hit areas go at the start of the move and the next screen's come at its end, so no card can be
// chosen halfway. The counter must start at 0 for the step method to begin at the card's slot.
void CScreen::StartCardToChoice(host::Window*, CInputState* input, uint8_t frames, int32_t*) {
  ReleaseSprite(&Sim.ids.highlight);
  RemoveCardHits(input);
  FadeFrames = frames;
  FadeCounter = 0;
}

// The panel stays up here, as the step method still has to fade it out.
void CScreen::StartCardBack(host::Window*, CInputState* input, uint8_t frames, int32_t*) {
  RemoveChoiceHits(input);
  ReleaseSprite(&Sim.ids.highlight);
  FadeFrames = frames;
  FadeCounter = 0;
}

void CScreen::StartCardToPlaceSelect(host::Window*, CInputState* input, uint8_t frames, int32_t*) {
  ReleaseSprite(&Sim.ids.highlight);
  RemoveCardHits(input);
  // The schedule's own buttons are on screen in this case, so their hits go as well;
  // StepPlaceSelectClose brings them back.
  RemoveScheduleButtonHits(input);
  FadeFrames = frames;
  FadeCounter = 0;
}

void CScreen::StartPlaceSelectClose(host::Window*, CInputState* input, uint8_t frames, int32_t*) {
  RemovePlaceHits(input);
  ReleaseSprite(&Sim.ids.highlight);
  FadeFrames = frames;
  FadeCounter = 0;
}

// Advances the glide by one frame and tells whether it has arrived. The four step methods share
// it, swapping from and to for the way back.
bool CScreen::StepCardGlide(host::Window* window, int32_t* flags, SimPart panel, const RECT& from, const RECT& to,
                            bool fadeIn, uint8_t hurry) {
  // Whole-number division decides the length: 10 frames add 25 a step, reaching 250 after ten and
  // passing 255 on the eleventh. With 0 frames the first step arrives at once.
  FadeCounter += FadeFrames ? 255 / FadeFrames : 255;
  const bool arrived = FadeCounter >= 255 || hurry;
  int32_t left = to.left, top = to.top;
  if (!arrived) {
    // Multiplied before dividing, to keep the fraction: from 100 to 400 at counter 51 is 300 * 51
    // / 255 = 60, so the card stands at 160.
    left = from.left + static_cast<int32_t>(int64_t{to.left - from.left} * FadeCounter / 255);
    top = from.top + static_cast<int32_t>(int64_t{to.top - from.top} * FadeCounter / 255);
  }
  // The card keeps the size of the place it leaves.
  const int slot = CardSlot(flags);
  // Without a slot no card moves, but the panel still fades and the step still ends.
  if (slot >= 0) {
    const RECT at{left, top, left + RectWidth(from), top + RectHeight(from)};
    DrawSimCard(slot, CSimVariables(flags).CardHeroine(), at, kMovingCardLayer, kMovingRankLayer, flags);
  }
  // On arrival the panel is left at its last opacity and nothing is rendered. The caller finishes
  // the panel, sets the hits and renders, so the final state appears in one frame.
  if (arrived) return true;
  ReleaseSprite(&Sim.ids.panel);
  Sim.ids.panel = AddSimWholeSprite(kPanelLayer, panel, Opacity(fadeIn ? FadeCounter : 255 - FadeCounter));
  MainScene.Render(window);
  return false;
}

// A card back in its slot on the board.
void CScreen::ReturnCardToBoard(int32_t* flags) {
  // Back on the board's layers 100 and 110 and in the slot's own rectangle, which also undoes the
  // panel's card size used during the glide.
  const int slot = CardSlot(flags);
  if (slot >= 0) {
    DrawSimCard(slot, CSimVariables(flags).CardHeroine(), Sim.rects[SIM_AREA_CARD + slot], 100, 110, flags);
  }
}

bool CScreen::StepCardToChoice(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry) {
  // A slot of -1 would read the rectangle before the first card, so it is raised to 0.
  // StepCardGlide looks the slot up again and draws no card then.
  const int slot = std::max(CardSlot(flags), 0);
  if (!StepCardGlide(window, flags, SIM_CHOICE_BASE, Sim.rects[SIM_AREA_CARD + slot], Sim.rects[SIM_CHOICE_CARD_POS],
                     true, hurry)) {
    return false;
  }
  // Replaces the half-faded panel left by the glide, before its hit areas become active.
  ShowChoicePanel();
  AddChoiceHits(input);
  MainScene.Render(window);
  FadeCounter = 0;
  return true;
}

bool CScreen::StepCardBack(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry) {
  const int slot = std::max(CardSlot(flags), 0);
  if (!StepCardGlide(window, flags, SIM_CHOICE_BASE, Sim.rects[SIM_CHOICE_CARD_POS], Sim.rects[SIM_AREA_CARD + slot],
                     false, hurry)) {
    return false;
  }
  // Redraws the card under the same slot id, which takes down the copy above the panel.
  ReturnCardToBoard(flags);
  ReleaseChoiceSprites();
  RemoveChoiceHits(input);
  AddCardHits(input, flags);
  MainScene.Render(window);
  FadeCounter = 0;
  return true;
}

bool CScreen::StepCardToPlaceSelect(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry) {
  const int slot = std::max(CardSlot(flags), 0);
  if (!StepCardGlide(window, flags, SIM_PLACE_SELECT_BASE, Sim.rects[SIM_AREA_CARD + slot],
                     Sim.rects[SIM_PLACE_SELECT_CARD_POS], true, hurry)) {
    return false;
  }
  ShowPlacePanel();
  AddPlaceHits(input);
  MainScene.Render(window);
  FadeCounter = 0;
  return true;
}

bool CScreen::StepPlaceSelectClose(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry) {
  const int slot = std::max(CardSlot(flags), 0);
  if (!StepCardGlide(window, flags, SIM_PLACE_SELECT_BASE, Sim.rects[SIM_PLACE_SELECT_CARD_POS],
                     Sim.rects[SIM_AREA_CARD + slot], false, hurry)) {
    return false;
  }
  ReturnCardToBoard(flags);
  ReleasePlaceSelectSprites();
  RemovePlaceHits(input);
  AddCardHits(input, flags);
  // The counterpart of StartCardToPlaceSelect, which removed both the card hits and these.
  AddScheduleButtonHits(input);
  MainScene.Render(window);
  FadeCounter = 0;
  return true;
}

void CScreen::ShowChoicePanel() {
  ReleaseSprite(&Sim.ids.panel);
  Sim.ids.panel = AddSimWholeSprite(kPanelLayer, SIM_CHOICE_BASE);
}

void CScreen::ShowPlacePanel() {
  ReleaseSprite(&Sim.ids.panel);
  Sim.ids.panel = AddSimWholeSprite(kPanelLayer, SIM_PLACE_SELECT_BASE);
}

// Takes down the panel and the cursor on it; the card is left alone, as it belongs to its slot.
void CScreen::ReleaseChoiceSprites() {
  ReleaseSprite(&Sim.ids.panel);
  ReleaseSprite(&Sim.ids.highlight);
}

void CScreen::ReleasePlaceSelectSprites() {
  ReleaseSprite(&Sim.ids.panel);
  ReleaseSprite(&Sim.ids.highlight);
}

// ---- Popups ----

void CScreen::StartPopupOpen(host::Window*, CInputState* input, uint8_t frames, int32_t*) {
  ReleaseSprite(&Sim.ids.highlight);
  ReleaseSprite(&Sim.ids.buttons[0]);
  ReleaseSprite(&Sim.ids.buttons[1]);
  // Both buttons are drawn again in their plain face, since the highlight that may have covered
  // one has just been released.
  Sim.ids.buttons[0] = AddSimWholeSprite(100, SIM_OK_BASE);
  Sim.ids.buttons[1] = AddSimWholeSprite(100, SIM_CANCEL_BASE);
  RemoveCardHits(input);
  RemoveScheduleButtonHits(input);
  FadeFrames = frames;
  FadeCounter = 0;
}

bool CScreen::StepSimPopupFade(host::Window* window, CInputState* input, int32_t*, uint8_t hurry) {
  FadeCounter += FadeFrames ? 255 / FadeFrames : 255;
  const bool shown = FadeCounter >= 255 || hurry;
  // Opacity is fixed when a sprite is added, so each frame replaces the popup's base. If that
  // picture has no pixels, the fade runs on unseen and still ends by adding the hits.
  ReleaseSprite(&Sim.ids.popupBase);
  CMemImage& base = Sim.popup[POPUP_BASE].Image;
  // Given 255 outright at the end, because hurry can finish the fade while the counter is still
  // low.
  Sim.ids.popupBase = AddSimImageSprite(kPanelLayer, base, base.rect, shown ? 255 : Opacity(FadeCounter));
  if (shown) {
    // The popup can be clicked from its last frame on, not while it is still fading in.
    AddPopupHits(input);
    FadeCounter = 0;
  }
  MainScene.Render(window);
  return shown;
}

void CScreen::StartPopupClose(host::Window*, CInputState* input, uint8_t frames, int32_t*) {
  RemovePopupHits(input);
  // The cursor goes with the popup it stood on.
  ReleaseSprite(&Sim.ids.highlight);
  FadeFrames = frames;
  FadeCounter = 0;
}

bool CScreen::StepPopupClose(host::Window* window, CInputState* input, int32_t* flags, uint8_t hurry) {
  FadeCounter += FadeFrames ? 255 / FadeFrames : 255;
  ReleaseSprite(&Sim.ids.popupBase);
  const bool closed = FadeCounter >= 255 || hurry;
  if (!closed) {
    CMemImage& base = Sim.popup[POPUP_BASE].Image;
    // The fade runs backwards: at counter 102 the popup stands at 153.
    Sim.ids.popupBase = AddSimImageSprite(kPanelLayer, base, base.rect, Opacity(255 - FadeCounter));
  } else {
    RemovePopupHits(input);
    // Gives back the card and button hits that StartPopupOpen removed. The popup's pictures stay
    // loaded until ClearPopupParts or a reset releases them.
    AddCardHits(input, flags);
    AddScheduleButtonHits(input);
    FadeCounter = 0;
  }
  MainScene.Render(window);
  return closed;
}
