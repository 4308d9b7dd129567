#pragma once
// What the display object keeps for the management simulation's screens: the parts of the
// layout group "シミュレーション画面", the rectangles of its rect-only parts, the sprite and
// animation ids of everything drawn, and the counters of the result screens.
#include <cstdint>
#include <string>

#include "graphics/SpriteScene.h"
#include "host/Geometry.h"
#include "records/SimVariables.h"
#include "screens/ImagePart.h"

// Picture parts, in loading order.
enum SimPart : uint32_t {
  SIM_BASE = 0,
  SIM_SCHEDULE_NAME = 1,                                        // 10, by heroine
  SIM_SCHEDULE_PLACE = SIM_SCHEDULE_NAME + sim::kHeroineCount,  // 4, by place
  SIM_BAR_PARAMETER = SIM_SCHEDULE_PLACE + sim::kPlaceCount,
  SIM_BAR_PLUS,
  SIM_BAR_MINUS,
  SIM_DIGITS_PARAMETER,
  SIM_DIGITS_TOTAL,
  SIM_DIGITS_TODAY,
  SIM_DIGITS_YESTERDAY,
  SIM_DIGITS_DELTA,
  SIM_WEEK,  // 7, Sunday first
  SIM_SHOP_NORMAL = SIM_WEEK + 7,
  SIM_SHOP_GOLD,
  SIM_SHOP_BAD,
  SIM_CHAR_NORMAL,
  SIM_CHAR_GOLD,
  SIM_CHAR_BAD,
  SIM_CHOICE_BASE,
  SIM_CHOICE_VAR,
  SIM_CARD,  // 10, by heroine (in her form when loaded)
  SIM_CARD_SELECT = SIM_CARD + sim::kHeroineCount,
  SIM_CARD_CLICK,
  SIM_BACK_IMAGE,                                       // 4, by place
  SIM_PLACE_LABEL = SIM_BACK_IMAGE + sim::kPlaceCount,  // 4, by place
  SIM_CARD_REVERSE = SIM_PLACE_LABEL + sim::kPlaceCount,
  SIM_BLIND,
  SIM_SCHEDULE_BLIND,
  SIM_SELECT_BLIND,
  SIM_TOTAL_SALARY,
  SIM_DIGITS_SALARY,
  SIM_DIGITS_TOTAL_SALARY,
  SIM_OK_BASE,
  SIM_OK_SELECT,
  SIM_OK_CLICK,
  SIM_CANCEL_BASE,
  SIM_CANCEL_SELECT,
  SIM_CANCEL_CLICK,
  SIM_PLACE_SELECT_BASE,
  SIM_PLACE_SELECT_SELECT,
  SIM_PLACE_SELECT_CLICK,
  SIM_PLACE_SELECT_CANCEL_SELECT,
  SIM_PLACE_SELECT_CANCEL_CLICK,
  SIM_LIMIT_PLATE,                        // 9, by moves per day 0..8
  SIM_LIMIT_DIGIT = SIM_LIMIT_PLATE + 9,  // 9, by moves left 0..8
  SIM_PART_COUNT = SIM_LIMIT_DIGIT + 9,
};

// Rect-only parts: positions and sizes.
enum SimRect : uint32_t {
  SIM_AREA_SCHEDULE_NAME = 0,                            // 8 slots
  SIM_AREA_SCHEDULE_PLACE = SIM_AREA_SCHEDULE_NAME + 8,  // 8 slots
  SIM_AREA_CARD = SIM_AREA_SCHEDULE_PLACE + 8,           // 8 slots
  SIM_AREA_RANK_CHAR = SIM_AREA_CARD + 8,                // 5 icons, relative to a card
  SIM_AREA_RANK_SHOP = SIM_AREA_RANK_CHAR + 5,           // 5 icons
  SIM_AREA_BAR = SIM_AREA_RANK_SHOP + 5,                 // 3 parameters
  SIM_AREA_CHANGE_PLUS = SIM_AREA_BAR + 3,               // 3 parameters
  SIM_AREA_CHANGE_MINUS = SIM_AREA_CHANGE_PLUS + 3,      // 3 parameters
  SIM_AREA_NUMBER = SIM_AREA_CHANGE_MINUS + 3,           // 3 parameters
  SIM_AREA_DELTA = SIM_AREA_NUMBER + 3,                  // 3 parameters
  SIM_AREA_TOTAL = SIM_AREA_DELTA + 3,
  SIM_AREA_TODAY,
  SIM_AREA_YESTERDAY,
  SIM_AREA_SALARY,  // relative to a card
  SIM_AREA_TOTAL_SALARY,
  SIM_SIZE_PARAMETER,
  SIM_SIZE_DELTA,
  SIM_SIZE_TOTAL,
  SIM_SIZE_TODAY,
  SIM_SIZE_YESTERDAY,
  SIM_SIZE_SALARY,
  SIM_SIZE_TOTAL_SALARY,
  SIM_MOVE_REVERSE,
  SIM_MOVE_CARD,  // 8 members
  SIM_CHOICE_CARD_POS = SIM_MOVE_CARD + 8,
  SIM_CHOICE_SELECT_OK,
  SIM_CHOICE_SELECT_CANCEL,
  SIM_PLACE_SELECT_CARD_POS,
  SIM_PLACE_SELECT_PLACE,  // 4 places
  SIM_RECT_COUNT = SIM_PLACE_SELECT_PLACE + sim::kPlaceCount,
};

// Hit ids of the selection screens.
enum SimHitId : int32_t {
  HIT_SIM_CARD = 10000,  // + slot 0..7
  HIT_SIM_CHOICE_OK = 10100,
  HIT_SIM_CHOICE_BACK = 10101,
  HIT_SIM_SCHEDULE_OK = 11000,
  HIT_SIM_SCHEDULE_CANCEL = 11001,
  HIT_SIM_PLACE = 11002,  // + SimPlace 0..3
  HIT_SIM_PLACE_CANCEL = 11006,
  HIT_SIM_POPUP_OK = 11010,
  HIT_SIM_POPUP_CANCEL = 11011,
};

// The group of every simulation part (Shift-JIS).
const char* SimGroup();
// Entry names of the parts; the card of heroine i in her form (flag 4000 + i = 2 the second).
const char* SimPartName(SimPart part, int32_t formOfCard = 1);
const char* SimRectName(SimRect rect);

// The popup's four parts: kind 0 "choice_ok", 1 "choice_cancel", any other "choice_empty".
enum SimPopupPart : uint32_t { POPUP_BASE = 0, POPUP_VAR, POPUP_SELECT_OK, POPUP_SELECT_CANCEL, POPUP_PART_COUNT };
std::string SimPopupPartName(uint8_t kind, SimPopupPart part);

// Digit cells: a strip holds 12 (0-9, then the minus and the plus sign).
constexpr int32_t kDigitMinusCell = 10;
constexpr int32_t kDigitPlusCell = 11;
constexpr int32_t kParameterCells = 6;
constexpr int32_t kMoneyCells = 11;
constexpr int32_t kTotalSalaryCells = 12;

// An animation bound to the main scene, with its step timer (ms) and next step.
struct SimAnime {
  uint32_t id = kNoSpriteId;
  int32_t timer = 0;
  int32_t index = 0;
};

// Every sprite the simulation screens show; kNoSpriteId when not shown.
struct SimSpriteIds {
  SimSpriteIds() { Forget(); }
  void Forget();

  uint32_t base;
  uint32_t scheduleNames[sim::kHeroineCount];
  uint32_t schedulePlaces[sim::kHeroineCount];
  uint32_t cards[sim::kShownSlots];
  uint32_t cardRanks[sim::kShownSlots][5];
  uint32_t members[sim::kShownSlots];
  uint32_t memberRanks[sim::kShownSlots][5];
  uint32_t shopRanks[5];
  uint32_t parameterBars[3];
  uint32_t changeBars[3];
  uint32_t parameterDigits[3][kParameterCells];
  uint32_t deltaDigits[3][kParameterCells];
  uint32_t moneyDigits[3][kMoneyCells];  // total, yesterday, today
  uint32_t salaryDigits[sim::kShownSlots][kMoneyCells];
  uint32_t totalSalaryDigits[kTotalSalaryCells];
  uint32_t weekday;
  uint32_t placeBack;
  uint32_t placeLabel;
  uint32_t reverse;
  uint32_t highlight;   // the one cursor of the moment: card, button face, place, choice or popup
  uint32_t panel;       // the confirmation or place-choice panel
  uint32_t buttons[2];  // OK and cancel of the schedule
  uint32_t popupBase;
  uint32_t blinds[3];  // "blind", "schedule_blind", "select_blind"
  uint32_t salaryPanel;
  uint32_t limitPlate;
  uint32_t limitDigit;
};

// The moneyDigits rows.
enum SimMoneyRow : uint32_t { MONEY_TOTAL = 0, MONEY_YESTERDAY = 1, MONEY_TODAY = 2 };

struct SimScreenState {
  CImagePart parts[SIM_PART_COUNT];
  RECT rects[SIM_RECT_COUNT] = {};
  CImagePart popup[POPUP_PART_COUNT];
  SimSpriteIds ids;
  SimAnime blind;  // the blind, and the selection screens' opening and closing
  SimAnime event;
  SimAnime banner;           // combo or record
  SimAnime rating;           // in the second animation slot
  int32_t dayShown[3] = {};  // the shown change of cooking, cleanliness, reputation
  int32_t dayRoll[3] = {};
  int32_t money = 0;  // proceeds counter, then the salary going out
  int32_t memberMove = 0;
  int32_t salaryCounter = 0;  // the salaries' roll, then the total's count
  int32_t totalSalary = 0;
};
