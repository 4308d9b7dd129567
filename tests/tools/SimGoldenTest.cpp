// The simulation's screens with the sample game's pictures, compared with golden pictures
// (tests/tools/data/sim-*.png), and a few pixels each that must show a given part.
// CORVANEL_UPDATE_GOLDENS=1 rewrites the pictures and fails the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "host/Png.h"
#include "tests/tools/SimGame.h"

using sim_game::SimGame;

namespace {

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool Updating() {
  const char* v = std::getenv("CORVANEL_UPDATE_GOLDENS");
  return v && std::string(v) == "1";
}

// The frame against its golden picture.
void ExpectGolden(SimGame& game, const std::string& file) {
  const std::string path = testing_support::TestDataFolder() + "/" + file;
  if (Updating()) {
    ASSERT_TRUE(game.Run().WritePicture(path));
    ADD_FAILURE() << "rewrote " << path;
    return;
  }
  host::PngPicture expected;
  ASSERT_TRUE(host::ReadPng(path, expected)) << path;
  ASSERT_EQ(expected.pixels.size(), 800u * 600u);
  size_t differing = 0;
  for (size_t i = 0; i < expected.pixels.size(); ++i) differing += expected.pixels[i] != (game.Run().Pixels()[i] | 0xFF000000u);
  EXPECT_EQ(differing, 0u) << file;
}

// Where an opaque part shown at the rectangle (its own by default) stands on top, the frame
// shows the part's own pixel.
void ExpectPart(SimGame& game, const CMemImage& part, int32_t x, int32_t y, const RECT* at = nullptr) {
  ASSERT_TRUE(part.HasPixels());
  const RECT& r = at ? *at : part.rect;
  ASSERT_TRUE(x >= r.left && x < r.right && y >= r.top && y < r.bottom);
  const uint32_t own = part.GetBits()[(y - r.top) * part.GetWidth() + (x - r.left)];
  ASSERT_EQ(own >> 24, 0xFFu) << "an opaque pixel of the part";
  EXPECT_EQ(game.Pixel(x, y), own) << "(" << x << ", " << y << ")";
}

}  // namespace

// The day's board with the blind down: today's places on the schedule, heroine 0 at the
// kitchen in the first row, heroine 7 at the kitchen in the second; no bar (every
// parameter 0); the blind over the stage.
TEST(SimGolden, MainScreen) {
  SimGame game(10);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.UntilFlag(11));
  ExpectGolden(game, "sim-main.png");
  SimScreenState& s = game.Screen().Sim;
  // The kitchen's plate in both rows (heroines 0 and 7), at 30 pixels in from the left.
  for (int row = 0; row < 2; ++row) {
    const RECT& plate = s.rects[SIM_AREA_SCHEDULE_PLACE + row];
    ExpectPart(game, s.parts[SIM_SCHEDULE_PLACE + sim::PLACE_KITCHEN].Image, plate.left + 30, Centre(plate).y, &plate);
  }
  ExpectPart(game, s.parts[SIM_BLIND].Image, 500, 300);
  ExpectPart(game, s.parts[SIM_BLIND].Image, 780, 580);
}

// The card screen with the pointer on the second card, then that card chosen and at rest
// on its confirmation panel.
TEST(SimGolden, CardScreen) {
  SimGame game(50);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.UntilState(&CGame::StateCardSelect));
  SimScreenState& s = game.Screen().Sim;
  const RECT card = s.rects[SIM_AREA_CARD + 1];
  game.Move(Centre(card).x, Centre(card).y);
  game.Step();
  ExpectGolden(game, "sim-cards-hovered.png");
  // The highlight is a ring of 4 pixels in one colour around the card.
  EXPECT_EQ(game.Pixel(card.left + 1, Centre(card).y), 0xFFFFE060u);
  EXPECT_EQ(game.Pixel(card.right - 2, Centre(card).y), 0xFFFFE060u);
  const RECT third = s.rects[SIM_AREA_CARD + 2];
  ExpectPart(game, s.parts[SIM_CARD + 4].Image, Centre(third).x, Centre(third).y + 20, &third);

  game.Click(Centre(card).x, Centre(card).y);
  ASSERT_TRUE(game.UntilState(&CGame::StateCardConfirm));
  game.Frames(2);
  ExpectGolden(game, "sim-card-decided.png");
  // Heroine 1's card at the confirmation's card place, its picture's own pixels.
  const RECT& at = s.rects[SIM_CHOICE_CARD_POS];
  ExpectPart(game, s.parts[SIM_CARD + 1].Image, at.left + 55, at.top + 60, &at);
}

// The schedule's OK popup up, the pointer on its OK.
TEST(SimGolden, SchedulePopup) {
  SimGame game(50);
  ASSERT_TRUE(game.Started()) << game.Error();
  game.Game().NormalFlags[sim::FLAG_SCHEDULE_ONLY] = 1;
  game.Game().NormalFlags[sim::FLAG_MOVES_SETTING] = 2;
  ASSERT_TRUE(game.UntilState(&CGame::StateScheduleSelect));
  SimScreenState& s = game.Screen().Sim;
  const RECT ok = s.parts[SIM_OK_BASE].Image.rect;
  game.Click(Centre(ok).x, Centre(ok).y);
  ASSERT_TRUE(game.UntilState(&CGame::StateOkPopup));
  const RECT yes = s.popup[POPUP_SELECT_OK].Image.rect;
  game.Move(Centre(yes).x, Centre(yes).y);
  game.Step();
  ExpectGolden(game, "sim-schedule-popup.png");
  // Inside the popup's no-button, below every cursor: the popup's own picture.
  const RECT no = s.popup[POPUP_SELECT_CANCEL].Image.rect;
  ExpectPart(game, s.popup[POPUP_BASE].Image, Centre(no).x, Centre(no).y + 12);
  EXPECT_EQ(game.Pixel(yes.left + 1, Centre(yes).y), 0xFFFF6020u) << "the cursor's ring on the OK";
}

// The kitchen's result: cooking rolling up from 0 to 8 (three frames in, it shows 2),
// then at rest with the deltas dropped in.
TEST(SimGolden, PlaceResult) {
  SimGame game(10);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.UntilState(&CGame::StatePlaceResultCount));
  game.Frames(2);
  SimScreenState& s = game.Screen().Sim;
  EXPECT_EQ(game.ShownNumber(s.ids.parameterDigits[0], kParameterCells, SIM_DIGITS_PARAMETER, SIM_SIZE_PARAMETER), 3);
  ExpectGolden(game, "sim-place-rolling.png");
  ASSERT_TRUE(game.UntilState(&CGame::StateFrameWait));
  ExpectGolden(game, "sim-place-result.png");
  EXPECT_EQ(game.ShownNumber(s.ids.deltaDigits[0], kParameterCells, SIM_DIGITS_DELTA, SIM_SIZE_DELTA), 8);
  // The two members at their places, the first card's own pixels.
  for (const auto& [slot, heroine] : {std::pair{0, 0}, std::pair{1, 7}}) {
    const RECT& member = s.rects[SIM_MOVE_CARD + slot];
    ExpectPart(game, s.parts[SIM_CARD + heroine].Image, member.left + 55, member.top + 60, &member);
  }
  ExpectPart(game, s.parts[SIM_PLACE_LABEL + sim::PLACE_KITCHEN].Image, Centre(s.parts[SIM_PLACE_LABEL].Image.rect).x - 60,
             Centre(s.parts[SIM_PLACE_LABEL].Image.rect).y);
}

// The proceeds at their end with the new best record's banner.
TEST(SimGolden, ProceedsWithARecord) {
  SimGame game(20);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.UntilState(&CGame::StateProceedsRecordAnime));
  game.Frames(12);
  ExpectGolden(game, "sim-proceeds-record.png");
  SimScreenState& s = game.Screen().Sim;
  EXPECT_EQ(game.ShownNumber(s.ids.moneyDigits[MONEY_TODAY], kMoneyCells, SIM_DIGITS_TODAY, SIM_SIZE_YESTERDAY), 686000);
  EXPECT_EQ(game.Flag(sim::FLAG_RECORD_MARK), 1);
}

// The payroll: both cards with their salaries dropped in, the total counted.
TEST(SimGolden, Payroll) {
  SimGame game(30);
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.UntilState(&CGame::StateSalaryTotalCount));
  ASSERT_TRUE(game.UntilState(&CGame::StateFrameWait));
  ExpectGolden(game, "sim-payroll.png");
  SimScreenState& s = game.Screen().Sim;
  EXPECT_EQ(game.ShownNumber(s.ids.totalSalaryDigits, kTotalSalaryCells, SIM_DIGITS_TOTAL_SALARY, SIM_SIZE_TOTAL_SALARY),
            51900);
  const CMemImage& panel = s.parts[SIM_TOTAL_SALARY].Image;
  ExpectPart(game, panel, panel.rect.left + 8, panel.rect.bottom - 12);
}
