// The corner date: its timeline frame by frame, the day's digits, the fade, and what it
// keeps for a save.
#include <cstring>
#include <string>
#include <vector>

#include "screens/DisplayState.h"
#include "tests/support/BlendArithmetic.h"
#include "tests/screens/ScreenFixture.h"

using namespace screen_test;

namespace {

const char kGroup[] = "日付表示";
constexpr RECT kPage{600, 16, 784, 132};
constexpr RECT kMonth{612, 24, 700, 56};
constexpr RECT kWeekday{722, 92, 774, 124};
// Ones and tens meet at x = 694, each 26 by 44 like one cell of the digit strip.
constexpr RECT kOnes{694, 62, 720, 106};
constexpr RECT kTens{668, 62, 694, 106};
constexpr uint32_t kCell = 26;

uint32_t FrameColour(uint32_t frame) { return 0xFF100000u | frame; }  // "Anime/01".."Anime/16"
constexpr uint32_t kMonthColour = 0xFF204060u;
constexpr uint32_t kWeekdayColour = 0xFF306090u;
// The digit sits in the second hex place from the right, so 4 gives 0xFFC08040 and a wrong cell
// can be read off the failure.
uint32_t DigitColour(uint32_t d) { return 0xFFC08000u | (0x10u * d); }

std::vector<archives::Picture> DateParts() {
  std::vector<archives::Picture> parts = SystemParts();
  for (uint32_t k = 1; k <= 16; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "Anime/%02u", k);
    parts.push_back(Fill(kGroup, name, kPage, FrameColour(k)));
  }
  parts.push_back(Fill(kGroup, "3月", kMonth, kMonthColour));
  parts.push_back(Fill(kGroup, "水", kWeekday, kWeekdayColour));
  archives::Picture strip = Fill(kGroup, "日付", RECT{0, 0, 10 * kCell, 44}, 0);
  for (uint32_t y = 0; y < 44; ++y) {
    // Column x belongs to digit x / 26: columns 104 to 129 are the 4.
    for (uint32_t x = 0; x < 10 * kCell; ++x) strip.pixels[y * 10 * kCell + x] = DigitColour(x / kCell);
  }
  parts.push_back(strip);
  // These three have colour 0 and matter for their rectangles: a digit's cell, then the places of
  // the ones and the tens.
  parts.push_back(Fill(kGroup, "数値範囲", RECT{0, 0, 26, 44}, 0));
  parts.push_back(Fill(kGroup, "日一表示位置", kOnes, 0));
  parts.push_back(Fill(kGroup, "日十表示位置", kTens, 0));
  return parts;
}

class DateOverlayTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Another file: the archive keeps the one it has open when the path is the same.
    WriteImages("Image/Sys_dates.pcd", DateParts());
    ASSERT_TRUE(screen.SysArchive.Open("Image/Sys_dates.pcd"));
    screen.RebuildBaseScreen(&input, 0);
  }
  void Setup(const char* day) { screen.SetupDateOverlay(SJ(kGroup), SJ("3月"), day, SJ("水")); }
  // Steps n times, then composes the screen.
  void Steps(int n) {
    // Renders once after the last step, so pixels must be read after Steps and show the final
    // frame alone.
    for (int i = 0; i < n; ++i) screen.StepDateOverlay();
    screen.MainScene.Render(nullptr);
  }
  // Sprites of the layer, in scene order.
  std::vector<SpriteRec> OnLayer(uint32_t layer) const {
    // Copies the records, so the result stays usable when later steps change the scene.
    std::vector<SpriteRec> out;
    for (const SpriteRec& s : screen.MainScene.GetSprites()) {
      if (s.layer == layer) out.push_back(s);
    }
    return out;
  }
  uint32_t At(int32_t x, int32_t y) const { return Pixel(virtualScreen, x, y); }
};

// An opaque part as the overlay shows it over d: plainly while it stands, blended at the
// opacity once it fades.
uint32_t Shown(uint32_t d, uint32_t s, uint32_t opacity, bool fading) {
  return fading ? testing_support::DrawnOverAt(d, s, opacity) : s;
}

constexpr uint32_t kBlack = 0xFF000000u;

}  // namespace

TEST_F(DateOverlayTest, FlipsInStandsFadesAndGoesOnItsEightyFirstCall) {
  Setup("14");
  EXPECT_EQ(screen.DateOverlayFrame, 0);
  const struct {
    int call;
    uint32_t page;     // colour at the page's middle
    uint32_t month;    // 0: not shown
    // Drops by 25 a call from 255 on call 71: 76 gives 255 - 125 = 130, and 80 gives 30.
    uint32_t opacity;  // of the standing sprites
  } timeline[] = {
      {1, FrameColour(1), 0, 255},      {2, FrameColour(2), 0, 255},   {16, FrameColour(16), 0, 255},
      {17, FrameColour(16), kMonthColour, 255}, {70, FrameColour(16), kMonthColour, 255},
      {71, FrameColour(16), kMonthColour, 255}, {76, FrameColour(16), kMonthColour, 130},
      {80, FrameColour(16), kMonthColour, 30},
  };
  int done = 0;
  for (const auto& t : timeline) {
    SCOPED_TRACE(t.call);
    // The calls in the table are totals, so the difference is stepped: from 17 to 70 is 53 more.
    Steps(t.call - done);
    done = t.call;
    EXPECT_EQ(screen.DateOverlayFrame, t.call);
    ASSERT_EQ(OnLayer(300).size(), 1u) << "one page sprite";
    const bool fading = t.call > 70;
    // The page is blended over black first, and the parts above it are then blended over that
    // result; during the fade their expected colours depend on this one.
    const uint32_t page = Shown(kBlack, t.page, t.opacity, fading);
    EXPECT_EQ(At(620, 120), page) << "below the month, beside the digits";
    if (t.month == 0) {
      EXPECT_TRUE(OnLayer(301).empty());
      continue;
    }
    // Month, weekday, ones and tens (the day part "14" itself has no picture).
    EXPECT_EQ(OnLayer(301).size(), 4u);
    EXPECT_EQ(At(650, 40), Shown(page, t.month, t.opacity, fading));
    EXPECT_EQ(At(740, 100), Shown(page, kWeekdayColour, t.opacity, fading));
    EXPECT_EQ(At(700, 80), Shown(page, DigitColour(4), t.opacity, fading)) << "the ones";
    EXPECT_EQ(At(680, 80), Shown(page, DigitColour(1), t.opacity, fading)) << "the tens";
    for (const SpriteRec& s : OnLayer(301)) {
      // Call 71 already draws with the fade's flags although its opacity is still 255, so flags
      // and opacity are checked apart.
      EXPECT_EQ(s.flags, fading ? 3u : 0u);
      EXPECT_EQ(s.opacity & 0xFF, t.opacity);
    }
  }
  Steps(1);
  EXPECT_EQ(screen.DateOverlayFrame, -1) << "released on the 81st call";
  EXPECT_TRUE(OnLayer(300).empty());
  EXPECT_TRUE(OnLayer(301).empty());
  EXPECT_FALSE(screen.DateParts[0].Image.HasPixels());
  EXPECT_EQ(host::SjisToUtf8(screen.DateParts[2].Name), "3月") << "the names stay for a save";
  Steps(5);
  EXPECT_TRUE(screen.MainScene.GetSprites().size() == 3u) << "with none running a step does nothing";
}

// The last two digits count: "123" shows 3 and 2. A zero in the tens is left out, as for "05",
// while a zero in the ones is drawn, as for "30", "abc" and the empty name.
TEST_F(DateOverlayTest, DigitsOfTheDayName) {
  const struct {
    const char* day;
    int ones;  // the strip's cell at the ones place
    int tens;  // -1: no tens digit
  } cases[] = {
      {"7", 7, -1}, {"30", 0, 3}, {"05", 5, -1}, {"14", 4, 1}, {"123", 3, 2}, {"abc", 0, -1}, {"", 0, -1},
      {"99999999999999", 9, 9},  // a long run of digits reads its first nine
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    Setup(c.day);
    // Call 17 is the first on which the digits stand. The next case sets up again from there, over
    // an overlay still running.
    Steps(17);
    EXPECT_EQ(At(700, 80), DigitColour(c.ones));
    if (c.tens < 0) {
      EXPECT_EQ(screen.DateDigitSpriteIds[1], kNoSpriteId);
      EXPECT_EQ(At(680, 80), FrameColour(16)) << "the page shows where no tens digit stands";
    } else {
      EXPECT_EQ(At(680, 80), DigitColour(c.tens));
    }
  }
}

TEST_F(DateOverlayTest, SaveKeepsTheLastOverlayUntilItIsCleared) {
  Setup("7");
  // Ninety steps run past the release on call 81, so the export below works from the names alone.
  Steps(90);
  ASSERT_EQ(screen.DateOverlayFrame, -1);
  char names[kDateOverlayNamesSize];
  screen.ExportDisplayState(nullptr, nullptr, nullptr, names);
  // The second slot has no name from Setup and is exported as the text "NULL".
  const char* expected[kDateOverlayNameCount] = {kGroup, "NULL", "3月", "7", "水"};
  for (size_t i = 0; i < kDateOverlayNameCount; ++i) {
    EXPECT_EQ(host::SjisToUtf8(std::string(names + i * kPictureNameSize)), expected[i]) << i;
  }
  screen.ClearDateOverlay();
  screen.ExportDisplayState(nullptr, nullptr, nullptr, names);
  // After the clear the block is zero bytes throughout, with no "NULL" text; comparing whole
  // buffers also catches leftovers behind a terminator.
  EXPECT_EQ(std::vector<char>(names, names + kDateOverlayNamesSize), std::vector<char>(kDateOverlayNamesSize, 0));
}

TEST_F(DateOverlayTest, EmptyGroupOnlyClearsAndMissingPartsShowNothing) {
  Setup("7");
  Steps(20);
  // Called in the middle of a run: the empty group takes down the overlay on show and starts no
  // other.
  screen.SetupDateOverlay("", SJ("3月"), "7", SJ("水"));
  EXPECT_EQ(screen.DateOverlayFrame, -1);
  EXPECT_TRUE(OnLayer(301).empty());
  EXPECT_TRUE(screen.DateParts[2].Name.empty());
  screen.SetupDateOverlay(SJ("無い組"), SJ("3月"), "7", SJ("水"));
  Steps(20);
  EXPECT_TRUE(OnLayer(300).empty());
  EXPECT_TRUE(OnLayer(301).empty()) << "no page, no parts and no digit strip";
  EXPECT_EQ(screen.DateOverlayFrame, 20) << "it runs its course all the same";
}

TEST_F(DateOverlayTest, ScreenRebuildStopsIt) {
  Setup("7");
  Steps(20);
  screen.ReleaseAll(&input);
  screen.RebuildBaseScreen(&input, 0);
  EXPECT_EQ(screen.DateOverlayFrame, -1);
  EXPECT_EQ(screen.DateDigitSpriteIds[0], kNoSpriteId);
  // Steps on after the rebuild, so an overlay that had merely been hidden would add sprites to the
  // base screen's three.
  Steps(3);
  EXPECT_EQ(screen.MainScene.GetSprites().size(), 3u) << "no stale sprite of the overlay comes back";
}
