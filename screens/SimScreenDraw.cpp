// The contents of the main simulation screen, drawn from the flags: schedule, bars,
// numbers, weekday, shop rank, cards with their ranks and the moves counter.
#include <algorithm>
#include <cstdlib>

#include "graphics/BlendKernels.h"
#include "screens/Screen.h"

namespace {

// The board's pictures share layer 100 and the rank icons get 110, so the icons lie over the cards
// whichever of the two is drawn first.
constexpr uint32_t kBoardLayer = 100;
constexpr uint32_t kRankLayer = 110;

// Guards the enum arithmetic below: place 4 would turn SIM_SCHEDULE_PLACE + 4 into
// SIM_BAR_PARAMETER and draw a bar as a place plate.
bool IsPlace(int32_t p) { return p >= 0 && p < sim::kPlaceCount; }

}  // namespace

// The rectangle gives position and size on the screen, while the source corner comes from the
// image's own rectangle. A part without pixels yields kNoSpriteId, which callers store like any
// other id, so a missing picture just stays undrawn. Opacity 255 takes the plain alpha blend;
// lower values need the blend that also scales by opacity.
uint32_t CScreen::AddSimImageSprite(uint32_t layer, CMemImage& image, const RECT& rect, uint8_t opacity) {
  if (!image.HasPixels()) return kNoSpriteId;
  return MainScene.AddSprite(layer, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, &image,
                             image.rect.left, image.rect.top, opacity < 255 ? BLEND_ALPHA_OPACITY : BLEND_ALPHA,
                             opacity);
}

// The image's own rectangle serves as the target too, so the picture lands where its layout entry
// puts it.
uint32_t CScreen::AddSimWholeSprite(uint32_t layer, SimPart part, uint8_t opacity) {
  CMemImage& image = Sim.parts[part].Image;
  return AddSimImageSprite(layer, image, image.rect, opacity);
}

uint32_t CScreen::AddSimPartSprite(uint32_t layer, SimPart part, const RECT& rect, uint8_t opacity) {
  return AddSimImageSprite(layer, Sim.parts[part].Image, rect, opacity);
}

void CScreen::ReleaseScheduleSprites() {
  for (uint32_t& id : Sim.ids.scheduleNames) ReleaseSprite(&id);
  for (uint32_t& id : Sim.ids.schedulePlaces) ReleaseSprite(&id);
}

// The row j is a position among the staff shown, i the heroine standing there. With slots {2, 5},
// row 1 draws name picture SIM_SCHEDULE_NAME + 5 in rectangle SIM_AREA_SCHEDULE_NAME + 1. The flag
// current chooses between the places in force and those being edited. Old rows are released first
// because a shorter staff list would leave the last ones standing.
void CScreen::DrawSimSchedule(int32_t* flags, bool current) {
  ReleaseScheduleSprites();
  CSimVariables v(flags);
  int slots[sim::kShownSlots];
  const int n = v.StaffSlots(slots);
  for (int j = 0; j < n; ++j) {
    const int i = slots[j];
    Sim.ids.scheduleNames[j] = AddSimPartSprite(kBoardLayer, static_cast<SimPart>(SIM_SCHEDULE_NAME + i),
                                                Sim.rects[SIM_AREA_SCHEDULE_NAME + j]);
    // A place outside the four (from a script or a save) has no plate.
    const int32_t place = current ? v.Place(i) : v.EditPlace(i);
    if (!IsPlace(place)) continue;
    Sim.ids.schedulePlaces[j] = AddSimPartSprite(kBoardLayer, static_cast<SimPart>(SIM_SCHEDULE_PLACE + place),
                                                 Sim.rects[SIM_AREA_SCHEDULE_PLACE + j]);
  }
}

// Relies on three flags in a row from FLAG_COOKING on; k is both the flag's offset and the bar's
// index.
void CScreen::DrawSimParameterBars(int32_t* flags) {
  CSimVariables v(flags);
  for (int k = 0; k < 3; ++k) DrawParameterBar(k, v.Normal(sim::FLAG_COOKING + k));
}

void CScreen::DrawSimChangeBars(int32_t* flags) {
  CSimVariables v(flags);
  for (int k = 0; k < 3; ++k) DrawChangeBar(k, v.Normal(sim::FLAG_DAY_CHANGE + k));
}

// Reads the same three flags as the parameter bars, so a change to one of them needs both redrawn.
void CScreen::DrawSimNumbers(int32_t* flags) {
  CSimVariables v(flags);
  for (int k = 0; k < 3; ++k) DrawParameterNumber(k, v.Normal(sim::FLAG_COOKING + k));
  DrawMoneyNumber(MONEY_TOTAL, v.Normal(sim::FLAG_MONEY));
  DrawMoneyNumber(MONEY_YESTERDAY, v.Normal(sim::FLAG_YESTERDAY));
  // Today's proceeds appear only through the proceeds result's counter.
  DrawMoneyNumber(MONEY_TODAY, 0);
}

void CScreen::DrawSimWeekday(int32_t* flags) {
  ReleaseSprite(&Sim.ids.weekday);
  const int32_t day = CSimVariables(flags).Normal(sim::FLAG_WEEKDAY);
  // Day 7 would reach SIM_SHOP_NORMAL, the part after the week. The old picture is already gone by
  // now, so a day out of range leaves no weekday shown.
  if (day < 0 || day > 6) return;
  Sim.ids.weekday = AddSimWholeSprite(kBoardLayer, static_cast<SimPart>(SIM_WEEK + day));
}

void CScreen::DrawSimShopRank(int32_t* flags) {
  for (uint32_t& id : Sim.ids.shopRanks) ReleaseSprite(&id);
  const int32_t rank = CSimVariables(flags).Normal(sim::FLAG_SHOP_RANK);
  // The sign picks the icon and the size picks how many: rank 3 gives three normal icons, 5 five
  // gold ones, -2 two bad ones, and 0 none.
  const SimPart icon = rank == 5 ? SIM_SHOP_GOLD : rank < 1 ? SIM_SHOP_BAD : SIM_SHOP_NORMAL;
  // A rank past the five icons (a script or save may hold one) shows five.
  const int32_t count = static_cast<int32_t>(std::min<int64_t>(std::llabs(int64_t{rank}), 5));
  for (int32_t k = 0; k < count; ++k) {
    Sim.ids.shopRanks[k] = AddSimPartSprite(kBoardLayer, icon, Sim.rects[SIM_AREA_RANK_SHOP + k]);
  }
}

// Icon rectangles are relative to the card, so x and y are the card's corner; the two unnamed
// parameters are not used. The array at ids must hold five entries, since all five are released
// before the new count is drawn.
void CScreen::DrawCharRank(int32_t x, int32_t y, int32_t, int32_t, int32_t rank, uint32_t* ids, uint32_t layer) {
  for (int k = 0; k < 5; ++k) ReleaseSprite(&ids[k]);
  const SimPart icon = rank >= 5 ? SIM_CHAR_GOLD : rank >= 1 ? SIM_CHAR_NORMAL : SIM_CHAR_BAD;
  // Widened to 64 bits before taking the absolute value, because the lowest 32-bit number has no
  // positive counterpart in 32 bits.
  const int32_t count = static_cast<int32_t>(std::min<int64_t>(std::llabs(int64_t{rank}), 5));
  for (int32_t k = 0; k < count; ++k) {
    const RECT& at = Sim.rects[SIM_AREA_RANK_CHAR + k];
    ids[k] = AddSimPartSprite(layer, icon, RECT{at.left + x, at.top + y, at.right + x, at.bottom + y});
  }
}

// Board and glide both draw through this, under the same slot ids. Releasing the slot's old card
// first is what lets a glide call it each frame without leaving a trail of copies.
void CScreen::DrawSimCard(int slot, int heroine, const RECT& rect, uint32_t cardLayer, uint32_t rankLayer,
                          int32_t* flags) {
  ReleaseSprite(&Sim.ids.cards[slot]);
  Sim.ids.cards[slot] = AddSimPartSprite(cardLayer, static_cast<SimPart>(SIM_CARD + heroine), rect);
  DrawCharRank(rect.left, rect.top, rect.right, rect.bottom, CSimVariables(flags).Rank(heroine),
               Sim.ids.cardRanks[slot], rankLayer);
}

void CScreen::ReleaseCardSprites() {
  for (uint32_t& id : Sim.ids.cards) ReleaseSprite(&id);
}

void CScreen::ReleaseRankIcons() {
  for (auto& icons : Sim.ids.cardRanks) {
    for (uint32_t& id : icons) ReleaseSprite(&id);
  }
}

// The count must not exceed kShownSlots, the size of the id array. Cards are placed by list
// position, not by heroine number.
void CScreen::DrawCardsOf(const int* heroines, int count) {
  ReleaseCardSprites();
  for (int j = 0; j < count; ++j) {
    Sim.ids.cards[j] =
        AddSimPartSprite(kBoardLayer, static_cast<SimPart>(SIM_CARD + heroines[j]), Sim.rects[SIM_AREA_CARD + j]);
  }
}

// Needs the same list as DrawCardsOf: icons are placed by position j, so another order would put
// one heroine's rank on another's card.
void CScreen::DrawRanksOf(const int* heroines, int count, int32_t* flags) {
  ReleaseRankIcons();
  CSimVariables v(flags);
  for (int j = 0; j < count; ++j) {
    const RECT& r = Sim.rects[SIM_AREA_CARD + j];
    DrawCharRank(r.left, r.top, r.right, r.bottom, v.Rank(heroines[j]), Sim.ids.cardRanks[j], kRankLayer);
  }
}

void CScreen::DrawSimCards(int32_t* flags) {
  int slots[sim::kShownSlots];
  // StaffSlots fills the array and returns the count; both are done before DrawCardsOf starts
  // reading.
  DrawCardsOf(slots, CSimVariables(flags).StaffSlots(slots));
}

void CScreen::DrawCardRanks(int32_t* flags) {
  int slots[sim::kShownSlots];
  DrawRanksOf(slots, CSimVariables(flags).StaffSlots(slots), flags);
}

// Payroll cards take the same ids and rectangles as the staff cards, so drawing one set replaces
// the other.
void CScreen::DrawPayrollCards(int32_t* flags) {
  int slots[sim::kShownSlots];
  DrawCardsOf(slots, CSimVariables(flags).PayrollSlots(slots));
}

void CScreen::DrawPayrollRanks(int32_t* flags) {
  int slots[sim::kShownSlots];
  DrawRanksOf(slots, CSimVariables(flags).PayrollSlots(slots), flags);
}

void CScreen::ReleaseMovesLeftSprites() {
  ReleaseSprite(&Sim.ids.limitPlate);
  ReleaseSprite(&Sim.ids.limitDigit);
}

void CScreen::DrawMovesLeft(int32_t* flags) {
  ReleaseMovesLeftSprites();
  CSimVariables v(flags);
  // The plates and digits go from 0 to 8; a count past them is shown as 8, one below as 0.
  const int32_t perDay = std::clamp(v.Normal(sim::FLAG_MOVES_PER_DAY), 0, 8);
  const int32_t left = std::clamp(v.Normal(sim::FLAG_MOVES_LEFT), 0, 8);
  // The clamp also keeps the picture right: plate 9 would be SIM_LIMIT_DIGIT, the first of the
  // digits.
  Sim.ids.limitPlate = AddSimWholeSprite(kBoardLayer, static_cast<SimPart>(SIM_LIMIT_PLATE + perDay));
  Sim.ids.limitDigit = AddSimWholeSprite(kBoardLayer, static_cast<SimPart>(SIM_LIMIT_DIGIT + left));
}

// Passes false so that the plates show the edited places, not those in force.
void CScreen::RedrawSimSchedule(int32_t* flags) {
  DrawMovesLeft(flags);
  DrawSimSchedule(flags, false);
}
