// The title screens on the display object: which parts each layout loads and shows, the
// title picture drawn at random, the unlock level's badges, start points and hit areas,
// the hover faces and the start select's logos, the release, and a missing picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/Random.h"
#include "tests/screens/ScreenFixture.h"

namespace screen_test {
namespace {

// Part i of a layout: red says the layout, green the part (hover and pressed differ).
constexpr uint32_t kFiveButtonLayout = 0x10, kPointLayout = 0x20, kSelectLayout = 0x30;
uint32_t PartColour(uint32_t layout, uint32_t part) { return 0xFF000000u | layout << 16 | (part + 1) << 8; }
constexpr uint32_t kStartPicture = 0xFF202020u, kStartPicture2 = 0xFF404040u;

// Button k of a layout, hover and pressed at the same place; start points in a row below.
RECT ButtonRect(uint32_t k) { return RECT{600, 100 + 40 * static_cast<int32_t>(k), 780, 130 + 40 * static_cast<int32_t>(k)}; }
RECT PointRect(uint32_t k) { return RECT{30 + 110 * static_cast<int32_t>(k), 500, 130 + 110 * static_cast<int32_t>(k), 580}; }

const RECT kScreen{0, 0, 800, 600};

std::vector<archives::Picture> TitleLayouts() {
  std::vector<archives::Picture> parts = SystemParts();
  const char* const five[] = {"sct_start", "clc_start", "sct_load",  "clc_load", "sct_sys",
                              "clc_sys",   "sct_gallery", "clc_gallery", "sct_exit", "clc_exit"};
  const uint32_t fiveParts[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12};
  parts.push_back(Fill("スタート画面QK", "start0", kScreen, PartColour(kFiveButtonLayout, 0)));
  for (uint32_t i = 0; i < 10; ++i) {
    parts.push_back(Fill("スタート画面QK", five[i], ButtonRect(i / 2), PartColour(kFiveButtonLayout, fiveParts[i])));
  }
  const char* const point[] = {"sct_start", "clc_start", "sct_load",  "clc_load",  "sct_sys",  "clc_sys",  "sct_gallery",
                               "clc_gallery", "sct_voice", "clc_voice", "sct_tytle", "clc_tytle", "sct_exit", "clc_exit"};
  parts.push_back(Fill("スタート画面18", "start", kScreen, kStartPicture));
  parts.push_back(Fill("スタート画面18", "start2", kScreen, kStartPicture2));
  for (uint32_t i = 0; i < 14; ++i) {
    parts.push_back(Fill("スタート画面18", point[i], ButtonRect(i / 2), PartColour(kPointLayout, i + 1)));
  }
  const char* const badges[] = {"base_181", "base_185", "base_189", "base_191"};
  for (uint32_t k = 0; k < 4; ++k) {
    parts.push_back(Fill("スタート画面18", badges[k], PointRect(k + 1), PartColour(kPointLayout, 15 + k)));
  }
  const char* const points[] = {"180", "181", "185", "189", "191"};
  for (uint32_t k = 0; k < 5; ++k) {
    parts.push_back(Fill("スタート画面18", std::string("sct_") + points[k], PointRect(k), PartColour(kPointLayout, 19 + 2 * k)));
    parts.push_back(Fill("スタート画面18", std::string("clc_") + points[k], PointRect(k), PartColour(kPointLayout, 20 + 2 * k)));
  }
  const char* const select[] = {"sct_1", "clc_1", "sct_1.8", "clc_1.8", "sct_2", "clc_2", "sct_exit", "clc_exit"};
  parts.push_back(Fill("スタート", "レイヤー 1", kScreen, PartColour(kSelectLayout, 0)));
  for (uint32_t i = 0; i < 8; ++i) {
    parts.push_back(Fill("スタート", select[i], ButtonRect(i / 2), PartColour(kSelectLayout, i + 1)));
  }
  const char* const logos[] = {"logo1", "logo1.8", "logo2"};
  for (uint32_t k = 0; k < 3; ++k) {
    parts.push_back(Fill("スタート", logos[k], RECT{100, 20, 500, 60}, PartColour(kSelectLayout, 9 + k)));
  }
  return parts;
}

class TitleScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    OpenSystemPictures(TitleLayouts());
    screen.PersistentFlagsRef = flags.data();
    host::ClearRandomDraws();
  }
  void TearDown() override {
    host::ClearRandomDraws();
    ScreenTest::TearDown();
  }

  // The archive holds its file open: a new one of the same name is read from a new open.
  void OpenSystemPictures(const std::vector<archives::Picture>& parts) {
    WriteImages("Image/Sys_c.pcd", parts);
    screen.SysArchive.Open("");
    screen.InitScreen(nullptr, &virtualScreen, 0);
  }
  // The fade to the built screen, run to its end.
  void CompleteFade() {
    for (int i = 0; i < 20 && !screen.CrossFadeStep(nullptr); ++i) {
    }
  }
  std::vector<uint32_t> HitIds() const {
    std::vector<uint32_t> ids;
    for (const HitArea& a : input.GetHitAreas()) ids.push_back(a.id);
    return ids;
  }
  // The layer of a part's sprite, or -1 when it has none.
  int64_t LayerOf(const CImagePart& part) const {
    const SpriteRec* s = MainSprite(part.SpriteId);
    return s ? int64_t{s->layer} : -1;
  }
  uint32_t ShownAt(const RECT& r) const { return Pixel(virtualScreen, r.left + 5, r.top + 5); }
  void PointAt(const RECT& r) { MoveMouse(r.left + 10, r.top + 10); }

  std::vector<int32_t> flags = std::vector<int32_t>(kPersistentFlagCount, 0);
};

// The picture the script asks for needs no draw; one drawn at random stands only when its
// flag is set, and a draw of 0 ends the drawing. r = 32767 counts as picture 9.
TEST_F(TitleScreenTest, TheTitlePictureIsAskedForOrDrawnUntilOneIsAllowed) {
  struct Case {
    int32_t pictureIndex;
    int32_t flagSet;  // a persistent flag set to 1, or -1 for none
    std::vector<int32_t> draws;
    size_t drawsTaken;
  } cases[] = {
      {3, -1, {5000}, 0},
      {9, -1, {5000}, 0},
      {0, -1, {32767, 16383, 0, 5000}, 3},  // pictures 9 and 4 are not allowed, 0 is
      {0, 13, {29490, 5000}, 1},             // picture 8 is allowed by flag 13
      {0, 18, {32767, 5000}, 1},             // picture 9 by flag 18
      {10, -1, {100, 5000}, 1},              // out of 1..9: drawn
      {-1, -1, {100, 5000}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pictureIndex * 100 + c.flagSet);
    std::fill(flags.begin(), flags.end(), 0);
    if (c.flagSet >= 0) flags[static_cast<size_t>(c.flagSet)] = 1;
    host::ClearRandomDraws();
    for (int32_t d : c.draws) host::QueueRandomDraws({d});
    screen.BuildTitleScreen(nullptr, c.pictureIndex, flags.data(), 0);
    EXPECT_EQ(c.draws.size() - host::PendingRandomDraws(), c.drawsTaken);
    // Every entry of the table is "start0".
    EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_PICTURE]), 100);
    CompleteFade();
    EXPECT_EQ(Pixel(virtualScreen, 10, 10), PartColour(kFiveButtonLayout, 0));
  }
}

TEST_F(TitleScreenTest, TheFiveButtonTitleRegistersItsButtonsByTheirHoverParts) {
  screen.BuildTitleScreen(nullptr, 1, flags.data(), 0);
  CompleteFade();
  screen.RegisterTitleHits(nullptr, &input);
  EXPECT_EQ(HitIds(), (std::vector<uint32_t>{126, 127, 128, 129, 130}));
  const RECT exitRect = ButtonRect(4);
  EXPECT_EQ(input.GetHitAreas()[4].rect, exitRect);
  EXPECT_EQ(input.GetHitAreas()[4].type, HIT_IMAGE_RECT);
  for (uint32_t part : {9u, 10u, 13u, 29u}) EXPECT_FALSE(screen.TitleParts[part].Image.HasPixels()) << part;
}

TEST_F(TitleScreenTest, TheUnlockLevelSetsThePictureBadgesHighlightAndStartPoints) {
  struct Case {
    int32_t level;
    uint32_t picture;
    uint32_t badges;       // shown, from base_181 on
    uint32_t startPoints;  // registered, from 133 on
  } cases[] = {
      {0, kStartPicture, 0, 0},     {1, kStartPicture2, 1, 2},    {2, kStartPicture2, 2, 3},
      {3, kStartPicture2, 3, 4},    {4, kStartPicture2, 4, 5},    {7, kStartPicture2, 0, 0},
      {1000, kStartPicture2, 0, 0}, {-1, kStartPicture2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    screen.BuildStartPointTitle(nullptr, 2, c.level);
    CompleteFade();
    screen.RegisterStartPointTitleHits(nullptr, &input, c.level);
    EXPECT_EQ(Pixel(virtualScreen, 10, 10), c.picture);
    for (uint32_t k = 0; k < 4; ++k) {
      EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_FIRST_BADGE + k]), k < c.badges ? 400 : -1) << k;
      EXPECT_EQ(ShownAt(PointRect(k + 1)),
                k < c.badges ? PartColour(kPointLayout, 15 + k) : c.picture) << k;
    }
    // The first start point's highlight shows for every level but 0.
    EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_FIRST_START_POINT]), c.level != 0 ? 401 : -1);
    EXPECT_EQ(screen.TitleLastShown, 0u);
    std::vector<uint32_t> expected = {126, 127, 128, 129, 130, 131, 132};
    for (uint32_t k = 0; k < c.startPoints; ++k) expected.push_back(133 + k);
    EXPECT_EQ(HitIds(), expected);
    // A start point's pressed part gives its area.
    if (c.startPoints > 0) {
      EXPECT_EQ(input.GetHitAreas()[7].rect, PointRect(0));
    }
    input.ClearHitAreas();
  }
}

TEST_F(TitleScreenTest, TheSelectedButtonShowsItsHoverFaceAndPressedWhileTheDecideIsDown) {
  screen.BuildTitleScreen(nullptr, 1, flags.data(), 0);
  CompleteFade();
  screen.RegisterTitleHits(nullptr, &input);
  const RECT load = ButtonRect(1);
  const uint32_t picture = PartColour(kFiveButtonLayout, 0);
  struct Step {
    const char* what;
    int action;  // 0 point at load, 1 button down, 2 button up, 3 nothing, 4 point away
    uint32_t shown;
  } steps[] = {
      {"hover", 0, PartColour(kFiveButtonLayout, 3)},   {"held", 1, PartColour(kFiveButtonLayout, 4)},
      {"let go", 2, PartColour(kFiveButtonLayout, 4)},  {"after", 3, PartColour(kFiveButtonLayout, 3)},
      {"away", 4, picture},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.action == 0) PointAt(load);
    if (s.action == 1) LeftButton(true);
    if (s.action == 2) LeftButton(false);
    if (s.action == 3) InputFrame();
    if (s.action == 4) MoveMouse(300, 300);
    EXPECT_FALSE(screen.UpdateTitleHover(nullptr, &input));
    EXPECT_EQ(ShownAt(load), s.shown);
    uint32_t faces = 0;
    for (uint32_t part = 1; part <= 12; ++part) faces += screen.TitleParts[part].SpriteId != kNoSpriteId;
    EXPECT_EQ(faces, s.shown == picture ? 0u : 1u);
  }
  // The keyboard's cursor selects as the pointer does, at the hover layer.
  input.SetCursorId(HIT_TITLE_EXIT);
  screen.UpdateTitleHover(nullptr, &input);
  EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_EXIT]), 400);
  EXPECT_EQ(ShownAt(ButtonRect(4)), PartColour(kFiveButtonLayout, 11));
}

TEST_F(TitleScreenTest, StartPointsShowPressedUnderThePointerAndTheChosenOneHighlighted) {
  screen.BuildStartPointTitle(nullptr, 2, 2);
  CompleteFade();
  screen.RegisterStartPointTitleHits(nullptr, &input, 2);
  PointAt(PointRect(1));
  screen.UpdateStartPointTitleHover(nullptr, &input, 0, 2);
  EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_FIRST_START_POINT + 3]), 402) << "clc_181 under the pointer";
  EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_FIRST_START_POINT]), 401) << "sct_180 still chosen";
  // Point 1 chosen: the highlight moves.
  screen.UpdateStartPointTitleHover(nullptr, &input, 1, 2);
  EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_FIRST_START_POINT]), -1);
  EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_FIRST_START_POINT + 2]), 401);
  EXPECT_EQ(screen.TitleLastShown, 1u);
  // A button of the seven shows at 401, over the picture.
  PointAt(ButtonRect(5));
  screen.UpdateStartPointTitleHover(nullptr, &input, 1, 2);
  EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_START_SELECT]), 401);
  EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_FIRST_START_POINT + 3]), -1);
  EXPECT_EQ(ShownAt(ButtonRect(5)), PartColour(kPointLayout, 11));
}

// Levels that open no start point draw none, even for a cursor the keys put on one.
TEST_F(TitleScreenTest, AStartPointThatIsNotOpenDrawsNothing) {
  for (int32_t level : {0, 7, 1000}) {
    SCOPED_TRACE(level);
    screen.BuildStartPointTitle(nullptr, 2, level);
    CompleteFade();
    screen.RegisterStartPointTitleHits(nullptr, &input, level);
    input.SetCursorId(HIT_FIRST_START_POINT);
    screen.UpdateStartPointTitleHover(nullptr, &input, 0, level);
    for (uint32_t k = 0; k < kStartPointCount; ++k) {
      EXPECT_EQ(LayerOf(screen.TitleParts[TITLE_PART_FIRST_START_POINT + 2 * k + 1]), -1) << k;
    }
    EXPECT_EQ(ShownAt(PointRect(0)), level == 0 ? kStartPicture : PartColour(kPointLayout, 19));
    input.ClearHitAreas();
  }
}

TEST_F(TitleScreenTest, TheStartSelectShowsTheHoveredStorysLogo) {
  screen.BuildStartSelect(nullptr);
  CompleteFade();
  screen.RegisterStartSelectHits(nullptr, &input);
  EXPECT_EQ(HitIds(), (std::vector<uint32_t>{126, 127, 128, 129}));
  const RECT logo{100, 20, 500, 60};
  const uint32_t picture = PartColour(kSelectLayout, 0);
  struct Step {
    uint32_t button;  // 0..3, or 4 for nothing
    uint32_t logo;
  } steps[] = {{0, PartColour(kSelectLayout, 9)},  {1, PartColour(kSelectLayout, 10)},
               {2, PartColour(kSelectLayout, 11)}, {3, picture},
               {1, PartColour(kSelectLayout, 10)}, {4, picture}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    if (s.button < 4) {
      PointAt(ButtonRect(s.button));
    } else {
      MoveMouse(300, 400);
    }
    screen.UpdateStartSelectHover(nullptr, &input);
    EXPECT_EQ(ShownAt(logo), s.logo);
    uint32_t logos = 0;
    for (uint32_t k = 0; k < 3; ++k) logos += screen.StartSelectParts[SELECT_PART_FIRST_LOGO + k].SpriteId != kNoSpriteId;
    EXPECT_EQ(logos, s.logo == picture ? 0u : 1u);
    EXPECT_EQ(ShownAt(ButtonRect(s.button < 4 ? s.button : 0)),
              s.button < 4 ? PartColour(kSelectLayout, 2 * s.button + 1) : picture);
  }
}

// The release takes the screen down without drawing; the start points' ids stay for the
// states that leave that title to clear.
TEST_F(TitleScreenTest, TheReleaseEmptiesTheScreenAndRemovesItsOwnHits) {
  screen.BuildStartPointTitle(nullptr, 2, 4);
  CompleteFade();
  screen.RegisterStartPointTitleHits(nullptr, &input, 4);
  const uint32_t before = Pixel(virtualScreen, 10, 10);
  screen.ReleaseTitleScreen(nullptr, &input);
  EXPECT_EQ(HitIds(), (std::vector<uint32_t>{131, 132, 133, 134, 135, 136, 137}));
  EXPECT_TRUE(screen.MainScene.GetSprites().empty());
  EXPECT_EQ(screen.MainScene.GetDirty().Count(), 0u);
  for (const CImagePart& part : screen.TitleParts) EXPECT_FALSE(part.Image.HasPixels());
  EXPECT_EQ(Pixel(virtualScreen, 10, 10), before);
  // Twice is as once.
  screen.ReleaseTitleScreen(nullptr, &input);
  screen.BuildStartSelect(nullptr);
  CompleteFade();
  screen.RegisterStartSelectHits(nullptr, &input);
  screen.ReleaseStartSelect(nullptr, &input);
  EXPECT_EQ(HitIds(), (std::vector<uint32_t>{131, 132, 133, 134, 135, 136, 137}));
  for (const CImagePart& part : screen.StartSelectParts) EXPECT_FALSE(part.Image.HasPixels());
}

// The build cross-fades from the screen as it was, over ten frames (eleven steps).
TEST_F(TitleScreenTest, TheBuildCrossFadesFromTheScreenAsItWas) {
  virtualScreen.ClearOpaque(0xFFFFFFFFu);
  screen.BuildStartSelect(nullptr);
  int steps = 1;
  while (!screen.CrossFadeStep(nullptr)) {
    if (steps == 5) {
      // The picture (0x30, 0x01, 0x00) over white at 125: c = 255 + floor((n - 255) * 125 / 256)
      // a channel; alpha ((255 * 130) >> 8) + 125.
      EXPECT_EQ(Pixel(virtualScreen, 10, 10), 0xFE998282u);
    }
    ++steps;
  }
  EXPECT_EQ(steps, 11);
  EXPECT_EQ(Pixel(virtualScreen, 10, 10), PartColour(kSelectLayout, 0));
}

TEST_F(TitleScreenTest, AMissingPictureIsToldAndTheScreenFadesToBlack) {
  std::vector<archives::Picture> parts = TitleLayouts();
  parts.erase(std::remove_if(parts.begin(), parts.end(),
                             [](const archives::Picture& p) { return p.item == "start0"; }),
              parts.end());
  OpenSystemPictures(parts);
  virtualScreen.ClearOpaque(0xFFFFFFFFu);
  hostEnv.backend.boxes.clear();
  screen.BuildTitleScreen(nullptr, 1, flags.data(), 0);
  ASSERT_EQ(hostEnv.backend.boxes.size(), 1u);
  EXPECT_EQ(hostEnv.backend.boxes[0].text, SJ("画像読み込みエラー"));
  CompleteFade();
  EXPECT_EQ(Pixel(virtualScreen, 10, 10), 0xFF000000u);
  // The buttons are there all the same.
  screen.RegisterTitleHits(nullptr, &input);
  PointAt(ButtonRect(0));
  screen.UpdateTitleHover(nullptr, &input);
  EXPECT_EQ(ShownAt(ButtonRect(0)), PartColour(kFiveButtonLayout, 1));
}

}  // namespace
}  // namespace screen_test
