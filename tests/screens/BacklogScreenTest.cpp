// The backlog screen on fixture parts: which record each row shows, the names, when the
// text is drawn again, the hover faces and voice icons, an empty backlog, a missing row
// place, and what closing and the global release leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Window.h"
#include "tests/screens/ScreenFixture.h"

namespace screen_test {
namespace {

// Builds an archive of flat-coloured parts, loads the backlog page from it, then draws pages of
// made-up records and reads back pixels and sprite records. Build must finish before Draw: it
// opens the archive, rebuilds the base screen and loads the page, in that order. Draw takes the
// mouse state as it stands, so the hover tests move the mouse and press the button first. Expected
// text comes from the screen's own renderer on a scratch image, so no glyph shapes are written
// down here.
constexpr uint32_t kBacklogBase = 0xFF101830u;
constexpr uint32_t kIcon = 0xFF00FF00u, kIconPressed = 0xFFFF00FFu;
constexpr uint32_t kRowCount = CScreen::kBacklogRows;

// Button b's hover and pressed faces, one cell each down the right.
RECT BacklogButtonRect(uint32_t b) {
  // Buttons are 40 high at a pitch of 50, so button 3 spans 210 to 250 and the gap of 10 keeps a
  // cursor from touching two.
  const int32_t top = 60 + 50 * static_cast<int32_t>(b);
  return RECT{650, top, 750, top + 40};
}
RECT RowRect(uint32_t k) {
  // Row 2 gives (104, 178) to (128, 202), a square of 24 like the voice icon's.
  const int32_t top = 34 + 72 * static_cast<int32_t>(k);
  return RECT{104, top, 128, top + 24};
}
RECT NameRectOfRow(uint32_t k) { return RECT{133, 15 + 72 * int32_t(k), 232, 77 + 72 * int32_t(k)}; }
RECT TextRectOfRow(uint32_t k) { return RECT{233, 15 + 72 * int32_t(k), 597, 77 + 72 * int32_t(k)}; }

std::vector<archives::Picture> BacklogParts(bool withRow3) {
  std::vector<archives::Picture> parts = SystemParts();
  const char* group = "バックログ2";  // story 1
  parts.push_back(Fill(group, "backlog", RECT{0, 0, 800, 600}, kBacklogBase));
  // The position here is the button number in the tests, which pair button b with BacklogParts[1 +
  // 2b] hovered and [2 + 2b] held: button 6 held is part 14.
  const char* names[] = {"rew3", "rew2", "rew1", "ff1", "ff2", "ff3", "X"};
  for (uint32_t b = 0; b < 7; ++b) {
    parts.push_back(Fill(group, std::string("sct_") + names[b], BacklogButtonRect(b), 0xFF200000u + b));
    parts.push_back(Fill(group, std::string("clc_") + names[b], BacklogButtonRect(b), 0xFF208000u + b));
  }
  // The icon's own place is the screen's corner, so finding its colour at a row proves that it was
  // moved there.
  parts.push_back(Fill(group, "sct_spka", RECT{0, 0, 24, 24}, kIcon));
  parts.push_back(Fill(group, "clc_spka", RECT{0, 0, 24, 24}, kIconPressed));
  for (uint32_t k = 0; k < kRowCount; ++k) {
    // k counts from 0 and the part names from 1, so k == 2 drops "button03" and leaves its
    // neighbours in place.
    if (k == 2 && !withRow3) continue;
    parts.push_back(Fill(group, "button0" + std::to_string(k + 1), RowRect(k), 0));
  }
  return parts;
}

// Record i: a text of its own, long enough from the third on to take two lines; a voice
// on every third.
std::vector<BacklogRecord> Records(size_t n) {
  std::vector<BacklogRecord> out(n);
  for (size_t i = 0; i < n; ++i) {
    out[i].speaker = "name" + std::to_string(i);
    // Record 2 becomes "text 2" and sixty w's, 66 characters. The number in each text makes a row
    // that shows the wrong record fail.
    out[i].text = "text " + std::to_string(i) + std::string(i % 3 == 2 ? 60 : 0, 'w');
    if (i % 3 == 0) out[i].voiceName = "voice_" + std::to_string(i);
  }
  return out;
}

class BacklogScreenTest : public ScreenTest {
 protected:
  void SetUp() override { Build(true); }

  void Build(bool withRow3) {
    // Named with its class on purpose: a plain SetUp() would reach the override, which calls Build
    // again without end.
    ScreenTest::SetUp();
    // A file of another name: the archive reads a path it holds open from where it is.
    WriteImages("Image/Sys_backlog.pcd", BacklogParts(withRow3));
    ASSERT_TRUE(screen.SysArchive.Open("Image/Sys_backlog.pcd"));
    ASSERT_TRUE(screen.RebuildBaseScreen(&input, 1));
    // Drawn repeats this colour, so the two must change together or the text comparisons fail.
    screen.SetBacklogTextColor(0x0080FFFF);
    screen.LoadBacklogScreen(&window, &input, 1);
  }
  void Draw(const std::vector<BacklogRecord>& records, int32_t first) {
    screen.DrawBacklogPage(&window, &input, records, first, 1);
  }
  // The text as the backlog draws it in that rectangle, on a transparent screen.
  std::vector<uint32_t> Drawn(const std::string& text, const RECT& r) {
    // The same size and coordinates as the real page, so that Block cuts matching rectangles out
    // of both images.
    CDibImage scratch;
    scratch.Create(nullptr, 800, 600);
    screen.SelectFont(6);
    screen.TextRenderer.SetFontColor(0x0080FFFF);
    screen.TextRenderer.SetLineSpacing(4);
    screen.TextRenderer.DrawTextWrapped(r.left, r.top, r.right - r.left, r.bottom - r.top,
                                        reinterpret_cast<const uint8_t*>(text.c_str()), &scratch);
    // The renderer is the screen's own, so a spacing of 4 left here would carry over into whatever
    // is drawn next.
    screen.TextRenderer.SetLineSpacing(10);
    return Block(scratch, r);
  }
  // The size is taken from Block, so it follows the rectangle: a name field of 99 by 62 gives 6138
  // transparent pixels.
  std::vector<uint32_t> Empty(const RECT& r) { return std::vector<uint32_t>(Block(screen.BacklogImage, r).size(), 0); }
  // The image shown by the hover layer's sprite over the rectangle, null when none.
  const CImage* ShownOver(const RECT& r) {
    for (const SpriteRec& s : screen.MainScene.GetSprites()) {
      // Matches layer and top-left corner but not size; the first match in scene order wins.
      if (s.layer == 1001 && s.dest.left == r.left && s.dest.top == r.top) return s.image;
    }
    return nullptr;
  }

  host::Window window{"backlog", nullptr};
};

TEST_F(BacklogScreenTest, EachRowShowsTheRecordItsPlaceGivesAndTheIconOfItsVoice) {
  // The last case starts past the newest record: row k asks for 5 - k, so rows 0 to 2 find nothing
  // in a backlog of three.
  const struct {
    size_t n;
    int32_t first;
  } cases[] = {{3, 2}, {20, 19}, {20, 12}, {20, 7}, {3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE("n " + std::to_string(c.n) + ", first " + std::to_string(c.first));
    const std::vector<BacklogRecord> records = Records(c.n);
    Draw(records, c.first);
    for (uint32_t k = 0; k < kRowCount; ++k) {
      SCOPED_TRACE("row " + std::to_string(k));
      // Row k shows record first - k; a row past either end of the backlog stays empty.
      const int32_t i = c.first - static_cast<int32_t>(k);
      // The index is signed so that rows below the oldest record go negative and are caught here;
      // unsigned, they would wrap round.
      const bool shown = i >= 0 && i < static_cast<int32_t>(c.n);
      EXPECT_EQ(Block(screen.BacklogImage, NameRectOfRow(k)),
                shown ? Drawn(records[i].speaker, NameRectOfRow(k)) : Empty(NameRectOfRow(k)));
      EXPECT_EQ(Block(screen.BacklogImage, TextRectOfRow(k)),
                shown ? Drawn(records[i].text, TextRectOfRow(k)) : Empty(TextRectOfRow(k)));
      // Testing shown first matters, because -3 % 3 is 0 too and would expect an icon on an empty
      // row.
      EXPECT_EQ(screen.BacklogIconIds[k] != kNoSpriteId, shown && i % 3 == 0);
    }
  }
  EXPECT_EQ(screen.TextRenderer.GetLineSpacing(), 10) << "the rest of the screen keeps its spacing";
}

TEST_F(BacklogScreenTest, NamesOfADotShowAsThreeAndTheTextIsDrawnOnlyWhenTheFirstLineChanges) {
  std::vector<BacklogRecord> records = Records(9);
  records[8].speaker = SJ("・ミナ");
  Draw(records, 8);
  EXPECT_EQ(Block(screen.BacklogImage, NameRectOfRow(0)), Drawn(SJ("・・・"), NameRectOfRow(0)));
  const std::vector<uint32_t> before = Block(screen.BacklogImage, TextRectOfRow(0));
  records[8].text = "changed";
  Draw(records, 8);
  EXPECT_EQ(Block(screen.BacklogImage, TextRectOfRow(0)), before) << "the same first line draws nothing again";
  // Going to 7 and back changes the first line twice, so the second call draws record 8 afresh
  // with its new text.
  Draw(records, 7);
  Draw(records, 8);
  EXPECT_EQ(Block(screen.BacklogImage, TextRectOfRow(0)), Drawn("changed", TextRectOfRow(0)));
}

TEST_F(BacklogScreenTest, TheHoveredButtonAndTheHeldVoiceIconShowTheirFaces) {
  // Drawn from first 2, row 1 holds record 1, which has no voice; pressing there must leave row
  // 2's icon on its plain face.
  const std::vector<BacklogRecord> records = Records(3);  // record 0 has a voice: row 2
  const struct {
    const char* what;
    RECT place;
    bool held;
    RECT shownAt;
    const CImage* face;
  } cases[] = {
      {"back three, hovered", BacklogButtonRect(0), false, BacklogButtonRect(0), &screen.BacklogParts[1].Image},
      {"back three, held", BacklogButtonRect(0), true, BacklogButtonRect(0), &screen.BacklogParts[2].Image},
      {"close, held", BacklogButtonRect(6), true, BacklogButtonRect(6), &screen.BacklogParts[14].Image},
      {"the voiced row, hovered", RowRect(2), false, RowRect(2), &screen.BacklogParts[15].Image},
      {"the voiced row, held", RowRect(2), true, RowRect(2), &screen.BacklogParts[16].Image},
      {"another row held", RowRect(1), true, RowRect(2), &screen.BacklogParts[15].Image},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MoveMouse(c.place.left + 5, c.place.top + 5);
    if (c.held) LeftButton(true);
    Draw(records, 2);
    EXPECT_EQ(ShownOver(c.shownAt), c.face);
    // Released here so that the next case starts with the button up.
    if (c.held) LeftButton(false);
  }
  MoveMouse(5, 5);
  Draw(records, 2);
  EXPECT_EQ(ShownOver(BacklogButtonRect(0)), nullptr) << "off every button, no face";
  EXPECT_EQ(Pixel(virtualScreen, RowRect(2).left, RowRect(2).top), kIcon);
}

TEST_F(BacklogScreenTest, AnEmptyBacklogShowsNoTextNorIconButItsButtonsStillLightUp) {
  MoveMouse(BacklogButtonRect(3).left + 5, BacklogButtonRect(3).top + 5);
  // Row 0 asks for record 0, which does not exist, so even the first row must stay blank.
  Draw({}, 0);
  for (uint32_t id : screen.BacklogIconIds) EXPECT_EQ(id, kNoSpriteId);
  EXPECT_EQ(Block(screen.BacklogImage, RECT{0, 0, 800, 600}), Empty(RECT{0, 0, 800, 600}));
  EXPECT_EQ(ShownOver(BacklogButtonRect(3)), &screen.BacklogParts[7].Image);
  EXPECT_EQ(Pixel(virtualScreen, 20, 20), kBacklogBase);
}

TEST_F(BacklogScreenTest, ClosingTakesEveryPartDownAndTheGlobalReleaseLeavesTheBareScreen) {
  Draw(Records(4), 3);
  screen.PlayBacklogCloseAnime(&input, 1);
  for (const SpriteRec& s : screen.MainScene.GetSprites()) {
    EXPECT_TRUE(s.layer < 1000) << "layer " << s.layer << " left behind";
  }
  EXPECT_FALSE(screen.BacklogImage.HasPixels());
  for (const CImagePart& part : screen.BacklogParts) EXPECT_FALSE(part.Image.HasPixels());
  EXPECT_TRUE(input.GetHitAreas().empty());
  screen.RemoveBacklogAnime(&window);
  EXPECT_EQ(screen.BacklogShownFirst, -1);

  // Again with the backlog up: release and rebuild leave the base, text and name sprites.
  screen.LoadBacklogScreen(&window, &input, 1);
  Draw(Records(4), 3);
  screen.ReleaseAll(&input);
  ASSERT_TRUE(screen.RebuildBaseScreen(&input, 1));
  EXPECT_EQ(screen.MainScene.GetSprites().size(), 3u);
  EXPECT_TRUE(input.GetHitAreas().empty());
  EXPECT_FALSE(screen.BacklogImage.HasPixels());
}

// Overrides SetUp rather than adding to it, so the page is loaded once, from the archive that
// lacks the place of row 2.
class BacklogWithoutRow3 : public BacklogScreenTest {
 protected:
  void SetUp() override { Build(false); }
};

TEST_F(BacklogWithoutRow3, ARowWithoutItsPlaceNeverHitsAndShowsNoIcon) {
  Draw(Records(3), 2);  // record 0, with its voice, on row 2
  EXPECT_EQ(screen.BacklogLineRects[2], (RECT{0, 0, 0, 0}));
  // A step of 8 cannot jump over a square of 24, so the 7500 positions would find the row wherever
  // it stood at its usual size.
  for (int32_t x = 0; x < 800; x += 8) {
    for (int32_t y = 0; y < 600; y += 8) {
      MoveMouse(x, y);
      ASSERT_NE(input.GetHoverId(), 209) << x << ", " << y;
    }
  }
  // Starts out empty, so the check accepts both outcomes: no icon sprite, or one whose rectangle
  // has no area.
  RECT shown{};
  if (screen.BacklogIconIds[2] != kNoSpriteId) screen.MainScene.GetSpriteRect(&shown, screen.BacklogIconIds[2]);
  EXPECT_TRUE(RectIsEmpty(shown));
}

}  // namespace
}  // namespace screen_test
