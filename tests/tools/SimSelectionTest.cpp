// The card and schedule screens played on the headless player with the keyboard, the mouse
// and a pad: which screens the day's selection mode opens, the card chosen, the moves of
// the schedule and what its popups keep or undo.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/DirectInput.h"
#include "tests/platform/InputTestPad.h"
#include "tests/tools/SimGame.h"

using sim_game::SimGame;

namespace {

// Staff of the selection label: heroines 0, 1, 4 and 7 (cards 10000 to 10003); preset 1
// puts 0 and 7 in the kitchen, 1 and 4 at the regi.
constexpr int kStaff[] = {0, 1, 4, 7};

RECT CardRect(SimGame& g, int slot) { return g.Screen().Sim.rects[SIM_AREA_CARD + slot]; }
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
void ClickOn(SimGame& g, const RECT& r) { g.Click(Centre(r).x, Centre(r).y); }
void ClickOn(SimGame& g, const CMemImage& picture) { ClickOn(g, picture.rect); }

bool Seen(SimGame& g, const std::string& state) {
  for (const std::string& line : g.Run().Trace()) {
    if (line.find(" state " + state) != std::string::npos) return true;
  }
  return false;
}

// Where the schedule shows each heroine on the staff: the place plate of her slot.
std::vector<int32_t> ShownPlaces(SimGame& g) {
  std::vector<int32_t> out;
  SimScreenState& s = g.Screen().Sim;
  for (size_t j = 0; j < std::size(kStaff); ++j) {
    const SpriteRec* plate = g.Sprite(s.ids.schedulePlaces[j]);
    int32_t place = -1;
    for (int p = 0; plate && p < sim::kPlaceCount; ++p) {
      if (plate->image == &s.parts[SIM_SCHEDULE_PLACE + p].Image) place = p;
    }
    out.push_back(place);
  }
  return out;
}

std::vector<int32_t> EditPlaces(SimGame& g) {
  std::vector<int32_t> out;
  for (int i : kStaff) out.push_back(g.Flag(sim::FLAG_EDIT_PLACE + i));
  return out;
}

void SetMode(SimGame& g, int32_t scheduleOnly, int32_t moves) {
  g.Game().NormalFlags[sim::FLAG_SCHEDULE_ONLY] = scheduleOnly;
  g.Game().NormalFlags[sim::FLAG_MOVES_SETTING] = moves;
}

}  // namespace

// Mode 0 opens the card screen alone, 1 the schedule alone, 2 both. Keyboard on the cards:
// right twice to the second card, Return; down and Return on the confirmation.
TEST(SimSelection, TheModeOfTheDayGatesTheScreens) {
  const struct {
    int32_t scheduleOnly, moves;
    bool cards, schedule;
  } cases[] = {{0, 0, true, false}, {1, 2, false, true}, {0, 2, true, true}};
  for (const auto& c : cases) {
    SimGame game(50);
    ASSERT_TRUE(game.Started()) << game.Error();
    SetMode(game, c.scheduleOnly, c.moves);
    if (c.cards) {
      ASSERT_TRUE(game.UntilState(&CGame::StateCardSelect));
      game.Key("right");
      game.Key("right");
      game.Key("return");
      ASSERT_TRUE(game.UntilState(&CGame::StateCardConfirm));
      EXPECT_EQ(game.Flag(sim::FLAG_CARD_HEROINE), 1) << "the second card is heroine 1";
      game.Key("down");
      game.Key("return");
    }
    if (c.schedule) {
      ASSERT_TRUE(game.UntilState(&CGame::StateScheduleSelect));
      ClickOn(game, game.Screen().Sim.parts[SIM_OK_BASE].Image);
      ASSERT_TRUE(game.UntilState(&CGame::StateOkPopup));
      ClickOn(game, game.Screen().Sim.popup[POPUP_SELECT_OK].Image);
    }
    EXPECT_TRUE(game.UntilFlag(12, 400)) << c.scheduleOnly << " " << c.moves;
    EXPECT_EQ(game.Flag(sim::FLAG_SELECTION_MODE), c.scheduleOnly ? 1 : c.moves ? 2 : 0);
    EXPECT_EQ(Seen(game, "StateCardSelect"), c.cards);
    EXPECT_EQ(Seen(game, "StateScheduleSelect"), c.schedule);
  }
}

// The card list: right-click does nothing there; on the confirmation it goes back. The
// hover sound comes once per card reached.
TEST(SimSelection, CardListBackAndHover) {
  SimGame game(50);
  ASSERT_TRUE(game.Started()) << game.Error();
  SetMode(game, 0, 0);
  ASSERT_TRUE(game.UntilState(&CGame::StateCardSelect));
  const size_t before = game.Sounds().size();
  const POINT first = Centre(CardRect(game, 0));
  game.Move(first.x, first.y);
  game.Move(first.x + 3, first.y);  // the same card
  game.Key("space");
  EXPECT_EQ(game.State(), &CGame::StateCardSelect) << "no way back from the list";
  game.Click(first.x, first.y);
  ASSERT_TRUE(game.UntilState(&CGame::StateCardConfirm));
  game.Key("space");
  ASSERT_TRUE(game.UntilState(&CGame::StateCardSelect));
  const std::vector<std::string> all = game.Sounds();
  const std::vector<std::string> sounds(all.begin() + static_cast<long>(before), all.end());
  EXPECT_EQ(sounds, (std::vector<std::string>{"sys_004", "sys_005", "sys_003"}));
  EXPECT_EQ(game.Flag(sim::FLAG_CARD_HEROINE), 0);
}

// Two moves a day. Heroine 0 to the regi (a move), to the regi again (none), heroine 4 to
// the floor (the last move): the empty popup opens at once. Its way back restores every
// place and both moves; then one move and OK keep that place.
TEST(SimSelection, MovesAreLimitedAndDiscardRestoresTheSchedule) {
  SimGame game(50);
  ASSERT_TRUE(game.Started()) << game.Error();
  SetMode(game, 1, 2);
  ASSERT_TRUE(game.UntilState(&CGame::StateScheduleSelect));
  SimScreenState& s = game.Screen().Sim;
  const std::vector<int32_t> morning = {0, 1, 1, 0};
  EXPECT_EQ(ShownPlaces(game), morning);
  auto move = [&](int slot, int place) {
    ClickOn(game, CardRect(game, slot));
    ASSERT_TRUE(game.UntilState(&CGame::StatePlaceSelect));
    ClickOn(game, s.rects[SIM_PLACE_SELECT_PLACE + place]);
    game.Frames(12);
  };
  move(0, sim::PLACE_REGI);
  EXPECT_EQ(game.Flag(sim::FLAG_MOVES_LEFT), 1);
  move(0, sim::PLACE_REGI);
  EXPECT_EQ(game.Flag(sim::FLAG_MOVES_LEFT), 1) << "the same place again costs nothing";
  EXPECT_EQ(ShownPlaces(game), (std::vector<int32_t>{1, 1, 1, 0})) << "one plate per heroine";
  move(2, sim::PLACE_FLOOR);
  EXPECT_EQ(game.Flag(sim::FLAG_MOVES_LEFT), 0);
  ASSERT_TRUE(game.UntilState(&CGame::StateEmptyPopup, 40)) << "no move left: the popup opens by itself";
  EXPECT_EQ(EditPlaces(game), (std::vector<int32_t>{1, 1, 3, 0}));
  EXPECT_EQ(game.Flag(sim::FLAG_PLACE), 0) << "today's places wait for the OK";

  ClickOn(game, s.popup[POPUP_SELECT_CANCEL].Image);
  ASSERT_TRUE(game.UntilState(&CGame::StateScheduleSelect, 40));
  EXPECT_EQ(game.Flag(sim::FLAG_MOVES_LEFT), 2);
  for (int i = 0; i < sim::kHeroineCount; ++i) {
    EXPECT_EQ(game.Flag(sim::FLAG_EDIT_PLACE + i), game.Flag(sim::FLAG_PLACE + i)) << i;
  }
  EXPECT_EQ(ShownPlaces(game), morning);

  move(3, sim::PLACE_BACK);
  ClickOn(game, s.parts[SIM_OK_BASE].Image);
  ASSERT_TRUE(game.UntilState(&CGame::StateOkPopup, 40));
  ClickOn(game, s.popup[POPUP_SELECT_OK].Image);
  EXPECT_TRUE(game.UntilFlag(12, 100));
  EXPECT_EQ(game.Flag(sim::FLAG_PLACE + 7), sim::PLACE_BACK);
  EXPECT_EQ(game.Flag(sim::FLAG_PLACE + 0), sim::PLACE_KITCHEN);
  EXPECT_EQ(game.Flag(sim::FLAG_CARD_HEROINE), 7) << "the last card chosen on the schedule";
}

// The cancel button's popup discards three moves of four; its way back keeps them.
TEST(SimSelection, CancelPopup) {
  SimGame game(50);
  ASSERT_TRUE(game.Started()) << game.Error();
  SetMode(game, 1, 4);
  ASSERT_TRUE(game.UntilState(&CGame::StateScheduleSelect));
  SimScreenState& s = game.Screen().Sim;
  for (const auto& [slot, place] : {std::pair{0, 3}, std::pair{1, 2}, std::pair{3, 1}}) {
    ClickOn(game, CardRect(game, slot));
    ASSERT_TRUE(game.UntilState(&CGame::StatePlaceSelect));
    ClickOn(game, s.rects[SIM_PLACE_SELECT_PLACE + place]);
    ASSERT_TRUE(game.UntilState(&CGame::StateScheduleSelect, 40));
  }
  ClickOn(game, s.parts[SIM_CANCEL_BASE].Image);
  ASSERT_TRUE(game.UntilState(&CGame::StateCancelPopup, 40));
  game.Key("space");  // back: the changes stay
  ASSERT_TRUE(game.UntilState(&CGame::StateScheduleSelect, 40));
  EXPECT_EQ(EditPlaces(game), (std::vector<int32_t>{3, 2, 1, 1}));
  ClickOn(game, s.parts[SIM_CANCEL_BASE].Image);
  ASSERT_TRUE(game.UntilState(&CGame::StateCancelPopup, 40));
  ClickOn(game, s.popup[POPUP_SELECT_OK].Image);
  ASSERT_TRUE(game.UntilState(&CGame::StateScheduleSelect, 40));
  EXPECT_EQ(EditPlaces(game), (std::vector<int32_t>{0, 1, 1, 0}));
  EXPECT_EQ(game.Flag(sim::FLAG_MOVES_LEFT), 4);
}

// A pad alone: its direction moves the cursor, its first button decides.
TEST(SimSelection, APadChoosesACard) {
  VirtualPad::InitSubsystem();
  VirtualPad pad;
  SimGame game(50);
  ASSERT_TRUE(game.Started()) << game.Error();
  SetMode(game, 0, 0);
  PadConfigRec& stored = game.Game().Settings.pad;
  StorePad(stored, "Virtual", ProductGuidFromUsbIds(0x054C, 0x0268));
  stored.padCodes[0] = PAD_BUTTON_1;  // decide
  game.Game().OpenStoredJoystick(game.Run().Window());
  ASSERT_TRUE(game.Game().InputDevices->HasJoystick());
  ASSERT_TRUE(game.UntilState(&CGame::StateCardSelect));
  auto tap = [&](auto press, auto release) {
    press();
    game.Step();
    release();
    game.Step();
  };
  const auto right = [&] { pad.SetAxis(0, 32767); };
  const auto centre = [&] { pad.SetAxis(0, 0); };
  tap(right, centre);
  tap(right, centre);
  tap(right, centre);
  tap([&] { pad.SetButton(0, true); }, [&] { pad.SetButton(0, false); });
  ASSERT_TRUE(game.UntilState(&CGame::StateCardConfirm));
  EXPECT_EQ(game.Flag(sim::FLAG_CARD_HEROINE), 4) << "the third card";
}
