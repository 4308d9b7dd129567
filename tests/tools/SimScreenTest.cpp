// The simulation's drawing on the display object with the sample game's parts, read back
// from the main scene's sprites: numbers from digit strips, bars, icons, plates and cards,
// and what flags out of their ranges (from a script or a damaged save) draw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <vector>

#include "platform/frame/InputState.h"
#include "screens/Screen.h"
#include "tests/support/TestSupport.h"

namespace {

const std::string kGame = CORVANEL_GAME_FOLDER;

class SimScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldFolder = cwd;
    std::error_code ec;
    std::filesystem::create_symlink(kGame + "/Image", temp.File("Image"), ec);
    ASSERT_FALSE(ec) << ec.message();
    ASSERT_EQ(chdir(temp.Path().c_str()), 0);
    virtualScreen.Create(nullptr, 800, 600);
    screen.InitScreen(nullptr, &virtualScreen, 0);
    Reload();
  }
  void TearDown() override { ASSERT_EQ(chdir(oldFolder.c_str()), 0); }
  void Reload() {
    screen.MainScene.ClearAll();
    screen.LoadSimScreenParts(flags.data());
  }
  int32_t& Flag(int32_t n) { return flags[static_cast<size_t>(n)]; }
  SimScreenState& Sim() { return screen.Sim; }

  const SpriteRec* Sprite(uint32_t id) const {
    for (const SpriteRec& s : screen.MainScene.GetSprites()) {
      if (id != kNoSpriteId && s.id == id) return &s;
    }
    return nullptr;
  }
  size_t Shown(const uint32_t* ids, size_t n) const {
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) count += Sprite(ids[i]) ? 1 : 0;
    return count;
  }
  // The cells a row of digit sprites cuts out of its strip, from the right.
  std::vector<int32_t> Cells(const uint32_t* ids, int n, SimPart strip, SimRect size) const {
    std::vector<int32_t> out;
    const int32_t cw = screen.Sim.rects[size].right;
    for (int k = 0; k < n; ++k) {
      if (const SpriteRec* s = Sprite(ids[k])) out.push_back((s->src.left - screen.Sim.parts[strip].Image.rect.left) / cw);
    }
    return out;
  }

  testing_support::HeadlessHost hostEnv;
  testing_support::TempFolder temp;
  std::string oldFolder;
  CDibImage virtualScreen;
  CScreen screen;
  std::vector<int32_t> flags = std::vector<int32_t>(6000, 0);
};

constexpr int32_t kMinus = kDigitMinusCell, kPlus = kDigitPlusCell;

}  // namespace

// Digits right-aligned, no leading zeros, the sign in the cell after the last digit, none
// when the cells run out; money far past the cells (or the lowest number of all) is cut.
TEST_F(SimScreenTest, DigitStrips) {
  const struct {
    int32_t value;
    int32_t cells;
    bool plus;
    std::vector<int32_t> shown;  // from the right
  } cases[] = {
      {-250, 6, true, {0, 5, 2, kMinus}},
      {0, 6, true, {0}},
      {12345678, 11, true, {8, 7, 6, 5, 4, 3, 2, 1, kPlus}},
      {123456, 6, true, {6, 5, 4, 3, 2, 1}},
      {31500, 11, false, {0, 0, 5, 1, 3}},
      {INT32_MIN, 11, true, {8, 4, 6, 3, 8, 4, 7, 4, 1, 2, kMinus}},
      {2000000007, 6, true, {7, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    uint32_t ids[kTotalSalaryCells];
    std::fill(std::begin(ids), std::end(ids), kNoSpriteId);
    const RECT area = Sim().rects[SIM_AREA_TOTAL];
    screen.DrawDigitStrip(c.cells - 1, c.value, Sim().rects[SIM_SIZE_TOTAL], area, &Sim().parts[SIM_DIGITS_TOTAL].Image,
                          ids, 100, c.plus);
    EXPECT_EQ(Cells(ids, c.cells, SIM_DIGITS_TOTAL, SIM_SIZE_TOTAL), c.shown) << c.value;
    const SpriteRec* first = Sprite(ids[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dest.right, area.right) << "right-aligned";
  }
}

// +12 on its strip: a cell a frame from the right, each dropping 3, then 1 pixel above its
// place before it sits; complete four frames after the sign has sat, at roll 7.
TEST_F(SimScreenTest, RollingDigits) {
  uint32_t ids[kParameterCells];
  std::fill(std::begin(ids), std::end(ids), kNoSpriteId);
  const RECT area = Sim().rects[SIM_AREA_DELTA];
  const RECT size = Sim().rects[SIM_SIZE_DELTA];
  const struct {
    int32_t roll;
    std::vector<int32_t> tops;  // per cell from the right, relative to the area; -99 hidden
    bool complete;
  } rows[] = {{0, {-99, -99, -99}, false}, {1, {-3, -99, -99}, false}, {2, {-1, -3, -99}, false},
              {3, {0, -1, -3}, false},     {6, {0, 0, 0}, false},      {7, {0, 0, 0}, true}};
  for (const auto& r : rows) {
    const bool complete = screen.DrawRollingDigitStrip(kParameterCells - 1, 12, size, area,
                                                       &Sim().parts[SIM_DIGITS_DELTA].Image, ids, 100, r.roll, true);
    EXPECT_EQ(complete, r.complete) << r.roll;
    for (int k = 0; k < 3; ++k) {
      const SpriteRec* s = Sprite(ids[k]);
      EXPECT_EQ(s ? s->dest.top - area.top : -99, r.tops[static_cast<size_t>(k)]) << r.roll << " cell " << k;
      if (s) {
        EXPECT_EQ(RectHeight(s->dest), size.bottom + s->dest.top - area.top);
      }
    }
  }
}

// Bar lengths: width / max x |value| cut to whole pixels, a change past 100 no wider than
// its area; parameters at or below 0 show no bar.
TEST_F(SimScreenTest, Bars) {
  const RECT plus = Sim().rects[SIM_AREA_CHANGE_PLUS], minus = Sim().rects[SIM_AREA_CHANGE_MINUS];
  ASSERT_EQ(RectWidth(plus), 124);
  Flag(sim::FLAG_DAY_CHANGE) = 30;
  Flag(sim::FLAG_DAY_CHANGE + 1) = -30;  // 37.2 pixels from the right
  Flag(sim::FLAG_DAY_CHANGE + 2) = 250;
  screen.DrawSimChangeBars(flags.data());
  const SpriteRec* a = Sprite(Sim().ids.changeBars[0]);
  const SpriteRec* b = Sprite(Sim().ids.changeBars[1]);
  const SpriteRec* c = Sprite(Sim().ids.changeBars[2]);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->dest.left, plus.left);
  EXPECT_EQ(RectWidth(a->dest), 37);
  EXPECT_EQ(b->dest.right, Sim().rects[SIM_AREA_CHANGE_MINUS + 1].right);
  EXPECT_EQ(RectWidth(b->dest), 37);
  EXPECT_EQ(b->image, &Sim().parts[SIM_BAR_MINUS].Image);
  EXPECT_EQ(RectWidth(c->dest), 124) << "a change of 100 or more fills the area";
  EXPECT_EQ(minus.right, plus.left);

  Flag(sim::FLAG_COOKING) = -250;
  Flag(sim::FLAG_CLEANLINESS) = 500;  // 248 / 999 x 500 = 124.12
  screen.DrawSimParameterBars(flags.data());
  EXPECT_EQ(Sprite(Sim().ids.parameterBars[0]), nullptr);
  ASSERT_NE(Sprite(Sim().ids.parameterBars[1]), nullptr);
  EXPECT_EQ(RectWidth(Sprite(Sim().ids.parameterBars[1])->dest), 124);
}

// Rank icons: five at most whatever the flag holds; gold for the shop only at exactly 5.
TEST_F(SimScreenTest, RankIcons) {
  const struct {
    int32_t rank;
    size_t icons;
    SimPart icon;
  } cases[] = {{-3, 3, SIM_SHOP_BAD}, {5, 5, SIM_SHOP_GOLD}, {4, 4, SIM_SHOP_NORMAL}, {-40, 5, SIM_SHOP_BAD},
               {99, 5, SIM_SHOP_NORMAL}, {INT32_MIN, 5, SIM_SHOP_BAD}};
  for (const auto& c : cases) {
    Flag(sim::FLAG_SHOP_RANK) = c.rank;
    screen.DrawSimShopRank(flags.data());
    EXPECT_EQ(Shown(Sim().ids.shopRanks, 5), c.icons) << c.rank;
    EXPECT_EQ(Sprite(Sim().ids.shopRanks[0])->image, &Sim().parts[c.icon].Image) << c.rank;
  }
  uint32_t ids[5];
  std::fill(std::begin(ids), std::end(ids), kNoSpriteId);
  screen.DrawCharRank(300, 80, 410, 230, 7, ids, 110);
  EXPECT_EQ(Shown(ids, 5), 5u);
  EXPECT_EQ(Sprite(ids[0])->image, &Sim().parts[SIM_CHAR_GOLD].Image) << "a heroine's gold from 5 up";
  EXPECT_EQ(Sprite(ids[0])->dest.left, 300 + Sim().rects[SIM_AREA_RANK_CHAR].left);
}

// Nine heroines on the staff: eight plates and cards. A place outside the four has no plate;
// the moves' plate and digit are those of 0..8 nearest the flags.
TEST_F(SimScreenTest, FlagsOutOfRange) {
  for (int i = 0; i < 9; ++i) Flag(sim::FLAG_STAFF + i) = 1;
  Flag(sim::FLAG_PLACE + 2) = 7;
  Flag(sim::FLAG_PLACE + 3) = -1;
  screen.DrawSimSchedule(flags.data(), true);
  EXPECT_EQ(Shown(Sim().ids.scheduleNames, 10), 8u);
  EXPECT_EQ(Shown(Sim().ids.schedulePlaces, 10), 6u);
  screen.DrawSimCards(flags.data());
  EXPECT_EQ(Shown(Sim().ids.cards, 8), 8u);

  Flag(sim::FLAG_MOVES_PER_DAY) = 20;
  Flag(sim::FLAG_MOVES_LEFT) = -3;
  screen.DrawMovesLeft(flags.data());
  EXPECT_EQ(Sprite(Sim().ids.limitPlate)->image, &Sim().parts[SIM_LIMIT_PLATE + 8].Image);
  EXPECT_EQ(Sprite(Sim().ids.limitDigit)->image, &Sim().parts[SIM_LIMIT_DIGIT + 0].Image);

  Flag(sim::FLAG_WEEKDAY) = 7;
  screen.DrawSimWeekday(flags.data());
  EXPECT_EQ(Sprite(Sim().ids.weekday), nullptr);

  Flag(sim::FLAG_PLACE_STEP) = 9;
  screen.DrawSimPlace(flags.data());
  EXPECT_EQ(Sprite(Sim().ids.placeBack), nullptr);
  EXPECT_FALSE(screen.ShowPlaceMembers(flags.data())) << "nobody works at place 9";

  // Animations only for the events and combo counts that have one.
  Flag(sim::FLAG_EVENT) = 1;
  for (const auto& [event, combo, anime, banner] :
       {std::tuple{40, 1, false, false}, std::tuple{12, 2, true, false}, std::tuple{3, 9, true, false},
        std::tuple{3, 5, true, true}, std::tuple{-2, 1, false, false}}) {
    Flag(sim::FLAG_EVENT_ID) = event;
    Flag(sim::FLAG_COMBO) = combo;
    EXPECT_EQ(screen.StartEventAnime(flags.data()), anime) << event;
    EXPECT_EQ(screen.StartComboAnime(flags.data()), banner) << event << " " << combo;
  }
}

// Ten heroines at one place: eight cards glide in (there are places for eight).
TEST_F(SimScreenTest, TenAtOnePlace) {
  for (int i = 0; i < 10; ++i) Flag(sim::FLAG_STAFF + i) = 1;
  EXPECT_TRUE(screen.ShowPlaceMembers(flags.data()));
  EXPECT_TRUE(screen.StepPlaceMembers(nullptr, 10, flags.data(), 1));
  EXPECT_EQ(Shown(Sim().ids.members, 8), 8u);
  EXPECT_EQ(Sprite(Sim().ids.members[7])->dest.left, Sim().rects[SIM_MOVE_CARD + 7].left);
}

// A card heroine who is not among the cards (a save may hold any number) glides nowhere;
// the glide still ends with its panel.
TEST_F(SimScreenTest, CardHeroineOutOfRange) {
  Flag(sim::FLAG_STAFF) = 1;
  Flag(sim::FLAG_CARD_HEROINE) = 99;
  screen.StartCardToChoice(nullptr, nullptr, 10, flags.data());
  EXPECT_TRUE(screen.StepCardToChoice(nullptr, nullptr, flags.data(), 1));
  EXPECT_NE(Sprite(Sim().ids.panel), nullptr);
}

// The cross-fade: 10 frames end on the 11th step, 5 on the 5th, hurry on the first, and a
// fade of no frames at once.
TEST_F(SimScreenTest, CrossFadeSteps) {
  for (const auto& [frames, hurry, steps] :
       {std::tuple{10u, false, 11}, std::tuple{5u, false, 5}, std::tuple{10u, true, 1}, std::tuple{0u, false, 1}}) {
    screen.RedrawSimScreen(frames, nullptr, flags.data());
    int n = 1;
    while (!screen.SimCrossFadeStep(nullptr, hurry) && n < 300) ++n;
    EXPECT_EQ(n, steps) << frames << " " << hurry;
  }
}

// Without a blind in the animation archive the payroll's panel is simply shown, and its
// close takes it away, without a step count to divide by.
TEST_F(SimScreenTest, PayrollPanelWithoutABlind) {
  EXPECT_FALSE(screen.AnimeArchive.Open("Image/missing.pcd"));  // an archive with nothing in it
  Flag(sim::FLAG_STAFF) = 1;
  Flag(sim::FLAG_PAYROLL) = 1;
  screen.ShowPayrollCards(flags.data());
  EXPECT_TRUE(screen.StepPayrollOpen(nullptr, flags.data(), 0));
  EXPECT_NE(Sprite(Sim().ids.salaryPanel), nullptr);
  screen.StartSalaryBlindClose();
  EXPECT_TRUE(screen.StepPayrollClose(nullptr, flags.data(), 0));
  EXPECT_EQ(Sprite(Sim().ids.salaryPanel), nullptr);
}

// The global resets release every simulation part and forget its sprites; the bare screen
// that follows shows none of them.
TEST_F(SimScreenTest, ResetsReleaseTheParts) {
  CInputState input;
  for (int which = 0; which < 3; ++which) {
    Reload();
    screen.RedrawSimScreen(5, nullptr, flags.data());
    ASSERT_TRUE(Sim().parts[SIM_BASE].Image.HasPixels());
    ASSERT_NE(Sprite(Sim().ids.base), nullptr);
    if (which == 0) screen.ResetAll();
    if (which == 1) screen.ReleaseAll(&input);
    if (which == 2) screen.RebuildBaseScreen(&input, 1);
    for (const CImagePart& part : Sim().parts) EXPECT_FALSE(part.Image.HasPixels()) << which;
    EXPECT_EQ(Sim().ids.base, kNoSpriteId);
    EXPECT_EQ(Sim().ids.blinds[0], kNoSpriteId);
    for (const SpriteRec& s : screen.MainScene.GetSprites()) {
      for (const CImagePart& part : Sim().parts) EXPECT_NE(s.image, &part.Image) << which;
    }
  }
}
