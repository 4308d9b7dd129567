// The parts of the simulation screens: their names, loading and release.
#include <algorithm>
#include <string>
#include <vector>

#include "host/Text.h"
#include "screens/Screen.h"

namespace {

// Indexed by heroine number, the same number that is added to SIM_SCHEDULE_NAME. Cards have their
// own table because their name can depend on the form.
const char* const kHeroineStems[sim::kHeroineCount] = {"pemra", "tovena", "quilane", "dova",  "neru",
                                                       "asmel", "lusira", "fendra",  "holte", "neru2"};
// The card of each heroine in her first and her second form.
const char* const kCardNames[sim::kHeroineCount][2] = {
    {"card/pemra", "card/pemra"},   {"card/tovena", "card/tovena"}, {"card/quilane", "card/quilane"},
    {"card/dova", "card/dova"},     {"card/neru", "card/neru2"},    {"card/asmel", "card/asmel"},
    {"card/lusira", "card/lusira"}, {"card/fendra", "card/fendra"}, {"card/holte", "card/holte"},
    {"card/neru2", "card/neru2"},
};
// One order for four uses: schedule plates, backgrounds, labels and the place-choice rectangles.
// It must follow the place numbers held in the flags.
const char* const kPlaceStems[sim::kPlaceCount] = {"kitchen", "regi", "back", "floor"};
const char* const kWeekStems[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// The names of every part but the cards, by SimPart.
std::vector<std::string> MakePartNames() {
  // A name's position here is its SimPart value, so a part added to the enum needs its name at the
  // same point of this list. Counting along: base is 0, the ten schedule names 1 to 10, the places
  // 11 to 14, the bars 15 to 17, the digit strips 18 to 22, and the week starts at 23. One name
  // too few shifts all later pictures.
  std::vector<std::string> n;
  n.push_back("base");
  for (const char* stem : kHeroineStems) n.push_back(std::string("schedule_name/") + stem);
  for (const char* stem : kPlaceStems) n.push_back(std::string("schedule_place/") + stem);
  // The numbers stand for the parameter bar, the plus bar and the minus bar, in the enum's order.
  for (const char* bar : {"1", "2", "3"}) n.push_back(std::string("parameter_ver/") + bar);
  for (const char* strip :
       {"parameter_num", "proceeds_total_num", "proceeds_today_num", "proceeds_yesterday_num", "parameter_num2"}) {
    n.push_back(std::string(strip) + "/num");
  }
  for (const char* stem : kWeekStems) n.push_back(std::string("week/") + stem);
  for (const char* icon : {"shop_rank/normal", "shop_rank/gold", "shop_rank/bad", "char_rank/normal", "char_rank/gold",
                           "char_rank/bad", "choice/base", "choice/var"}) {
    n.push_back(icon);
  }
  // These ten entries hold the cards' positions so that later names keep their index. SimPartName
  // answers for cards from kCardNames before it looks here.
  for (int i = 0; i < sim::kHeroineCount; ++i) n.push_back(kCardNames[i][0]);
  n.push_back("card/select");
  n.push_back("card/click");
  for (const char* stem : kPlaceStems) n.push_back(std::string("back_image/") + stem);
  for (const char* stem : kPlaceStems) n.push_back(std::string("place/") + stem);
  for (const char* name :
       {"card/reverse", "blind", "schedule_blind", "select_blind", "total_salary", "salary_num/num",
        "total_salary_num/num", "button_ok/base", "button_ok/select", "button_ok/click", "button_cancel/base",
        "button_cancel/select", "button_cancel/click", "place_select/base", "place_select/select", "place_select/click",
        "place_select/cancel_select", "place_select/cancel_click"}) {
    n.push_back(name);
  }
  // Nine plates and then nine digits, 0 to 8 inclusive, the range DrawMovesLeft clamps to.
  for (int k = 0; k <= 8; ++k) n.push_back("limit_num/base" + std::to_string(k));
  for (int k = 0; k <= 8; ++k) n.push_back("limit_num/" + std::to_string(k));
  return n;
}

// Works as the part names do: position equals SimRect value. The list ends at 77, one below
// SIM_RECT_COUNT.
std::vector<std::string> MakeRectNames() {
  std::vector<std::string> n;
  // Layout names count from 1 and slots from 0, so slot 0 of the cards is "area/card_1".
  auto family = [&n](const std::string& stem, int count) {
    for (int k = 1; k <= count; ++k) n.push_back(stem + std::to_string(k));
  };
  family("area/schedule_name_", 8);
  family("area/schedule_place_", 8);
  family("area/card_", 8);
  family("area/rank_char_", 5);
  family("area/rank_shop_", 5);
  // The layout spells some names its own way; they are looked up as it spells them.
  for (const char* name : {"area/var_cooking_1",
                           "area/var_cleanliness_1",
                           "area/var_reputation_1",
                           "area/var_cooking_2+",
                           "area/var_cleanlinness_2+",
                           "area/var_reputation_2+",
                           "area/var_cooking_2-",
                           "area/var_cleanlinness_2-",
                           "area/var_reputation_2-",
                           "area/num_cooking",
                           "area/num_cleanliness",
                           "area/num_reputation",
                           "area/num_cooking2",
                           "area/num_cleanliness2",
                           "area/num_reputation2",
                           "area/num_totral",
                           "area/num_today",
                           "area/num_yesterday",
                           "area/salary",
                           "area/total_salary",
                           "parameter_num/size",
                           "parameter_num2/size",
                           "proceeds_total_num/size",
                           "proceeds_today_num/size",
                           "proceeds_yesterday_num/size",
                           "salary_num/size",
                           "total_salary_num/size",
                           "move_area/reverse"}) {
    n.push_back(name);
  }
  family("move_area/card_", 8);
  for (const char* name : {"choice/card_pos", "choice/select_ok", "choice/select_cancel", "place_select/card_pos"}) {
    n.push_back(name);
  }
  for (const char* stem : kPlaceStems) n.push_back(std::string("place_select/") + stem);
  return n;
}

// The array's length is deduced from its type, so resizing an id array needs no change here.
// Two-dimensional arrays take the overload below, which passes each row back to this one.
template <typename T, size_t N>
void FillIds(T (&ids)[N]) {
  std::fill(std::begin(ids), std::end(ids), kNoSpriteId);
}
template <typename T, size_t N, size_t M>
void FillIds(T (&ids)[N][M]) {
  for (auto& row : ids) FillIds(row);
}

}  // namespace

const char* SimGroup() {
  // Kept static so that the returned pointer stays valid after the call.
  static const std::string group = SJ("シミュレーション画面");
  return group.c_str();
}

const char* SimPartName(SimPart part, int32_t formOfCard) {
  static const std::vector<std::string> names = MakePartNames();
  // Form 2 picks the second column and any other value the first. SIM_CARD + 4 in form 2 gives
  // "card/neru2"; for most heroines both columns are the same.
  if (part >= SIM_CARD && part < SIM_CARD + sim::kHeroineCount) return kCardNames[part - SIM_CARD][formOfCard == 2];
  // A value past the list gives an empty name instead of reading outside it.
  return part < names.size() ? names[part].c_str() : "";
}

const char* SimRectName(SimRect rect) {
  static const std::vector<std::string> names = MakeRectNames();
  return rect < names.size() ? names[rect].c_str() : "";
}

// Kinds above 2 are brought down to 2, so kind 7 reads "choice_empty/". The part is not checked
// and must be below POPUP_PART_COUNT.
std::string SimPopupPartName(uint8_t kind, SimPopupPart part) {
  static const char* const kKinds[] = {"choice_ok/", "choice_cancel/", "choice_empty/"};
  static const char* const kParts[] = {"base", "var", "select_ok", "select_cancel"};
  return std::string(kKinds[std::min<uint8_t>(kind, 2)]) + kParts[part];
}

// Forgets the ids without taking sprites down, so the scene must be emptied first or its sprites
// stay up with nothing left to release them by. The constructor relies on this too: the fields
// have no initial values of their own, so a new one must be added here.
void SimSpriteIds::Forget() {
  base = weekday = placeBack = placeLabel = reverse = highlight = panel = popupBase = salaryPanel = limitPlate =
      limitDigit = kNoSpriteId;
  FillIds(scheduleNames);
  FillIds(schedulePlaces);
  FillIds(cards);
  FillIds(cardRanks);
  FillIds(members);
  FillIds(memberRanks);
  FillIds(shopRanks);
  FillIds(parameterBars);
  FillIds(changeBars);
  FillIds(parameterDigits);
  FillIds(deltaDigits);
  FillIds(moneyDigits);
  FillIds(salaryDigits);
  FillIds(totalSalaryDigits);
  FillIds(buttons);
  FillIds(blinds);
}

void CScreen::ResetSimScreen() {
  // Callers empty the scene first; a sprite left on a part about to be released is taken
  // down all the same, so the scene never draws freed pixels.
  std::vector<uint32_t> stale;
  // Ids are collected first and removed afterwards, since removing a sprite would change the list
  // this loop walks.
  for (const SpriteRec& sprite : MainScene.GetSprites()) {
    // A sprite is matched by the address of the image it draws from, which also finds sprites
    // whose id was lost.
    const auto onPart = [&sprite](const CImagePart& part) { return sprite.image == &part.Image; };
    if (std::any_of(std::begin(Sim.parts), std::end(Sim.parts), onPart) ||
        std::any_of(std::begin(Sim.popup), std::end(Sim.popup), onPart)) {
      stale.push_back(sprite.id);
    }
  }
  for (uint32_t id : stale) MainScene.RemoveSprite(&id);
  // Comes after the removal above, so no sprite still points at these images when they let go of
  // their pixels.
  for (CImagePart& part : Sim.parts) part.Reset();
  for (CImagePart& part : Sim.popup) part.Reset();
  Sim.ids.Forget();
  // The four animations lose just their ids here. Timers, step numbers, the result counters and
  // the loaded rectangles keep their values.
  Sim.blind.id = Sim.event.id = Sim.banner.id = Sim.rating.id = kNoSpriteId;
}

void CScreen::ResetSimScreenAll() { ResetSimScreen(); }

// Starts with a full reset, so the simulation's sprites are gone afterwards and the caller has to
// draw the screen again.
void CScreen::LoadSimScreenParts(int32_t* flags) {
  ResetSimScreen();
  CSimVariables v(flags);
  for (uint32_t p = 0; p < SIM_PART_COUNT; ++p) {
    const auto part = static_cast<SimPart>(p);
    const bool card = part >= SIM_CARD && part < SIM_CARD + sim::kHeroineCount;
    // For a card the staff flag doubles as the form number: 2 loads the second form. Without
    // flags, and for parts that are not cards, the form is 1.
    const int32_t form = card && flags ? v.Staff(static_cast<int>(part - SIM_CARD)) : 1;
    CImagePart& into = Sim.parts[p];
    into.EntryIndex = LoadPart(&SysArchive, SimGroup(), SimPartName(part, form), &into.Image);
  }
  for (uint32_t r = 0; r < SIM_RECT_COUNT; ++r) {
    SysArchive.GetRect(&Sim.rects[r], SimGroup(), SimRectName(static_cast<SimRect>(r)));
  }
}

// Loads the pictures but shows nothing; StepSimPopupFade puts the base on the screen. It has to
// run before that fade starts.
void CScreen::ShowSimPopup(uint8_t kind) {
  ClearPopupParts();
  for (uint32_t p = 0; p < POPUP_PART_COUNT; ++p) {
    CImagePart& into = Sim.popup[p];
    into.EntryIndex =
        LoadPart(&SysArchive, SimGroup(), SimPopupPartName(kind, static_cast<SimPopupPart>(p)).c_str(), &into.Image);
  }
}

void CScreen::ClearPopupParts() {
  // The sprite goes before the image it draws from is released.
  ReleaseSprite(&Sim.ids.popupBase);
  for (CImagePart& part : Sim.popup) part.Reset();
}
