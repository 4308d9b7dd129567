/*
 * Covers the glyph format helpers and the two text pages, tabs 0 and 1: the list of faces, the
 * font chooser, the drawn samples and the thread priority. The page tests open the dialog with
 * Run, some after changing game.Settings, copy out what the page shows while it exists, and then
 * compare that and what OK or Cancel left behind. The backend plays the font chooser from a queue
 * of answers and notes each request, so an answer is queued before the dialog opens.
 */
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/SettingsPageBasic.h"
#include "dialogs/SettingsPageBasic2.h"
#include "dialogs/SettingsSample.h"
#include "host/Text.h"
#include "tests/dialogs/SettingsFixture.h"

namespace {

using dialogs_test::SettingsFixture;
using TextPages = SettingsFixture;

std::vector<std::string> Utf8Items(const host::Dialog& page, uint32_t id) {
  std::vector<std::string> out;
  for (const std::string& s : page.Item(id)->items) out.push_back(host::SjisToUtf8(s));
  return out;
}

// Pixels of a sample that are not its background: the text drawn.
size_t TextPixels(const host::Dialog& page, uint32_t id) {
  size_t n = 0;
  for (uint32_t p : page.Item(id)->pixels) n += p != kSampleBackground;
  return n;
}

TEST(GlyphFormats, SliderPositionsAndFormatsBothWays) {
  const uint32_t formats[] = {1, 4, 5, 6};
  for (int32_t position = 0; position < 4; ++position) {
    EXPECT_EQ(GlyphFormatOfPosition(position), static_cast<int32_t>(formats[position]));
    EXPECT_EQ(PositionOfGlyphFormat(formats[position]), position);
  }
  EXPECT_EQ(PositionOfGlyphFormat(7), 3);  // a format no slider stop has: the last
  EXPECT_EQ(GlyphFormatOfPosition(9), 6);
  EXPECT_EQ(MakeColour(255, 0, 128), 0x8000FFu);
  // Ten points at 96 dots per inch are 10 * 96 / 72 = 13.3, taken as 13; the minus sign asks for
  // character height and not cell height.
  EXPECT_EQ(FontHeightOfPoints(10), -13);
}

TEST_F(TextPages, TheFaceListHoldsTheTwoFacesAndAStoredThirdOneSelected) {
  struct Case {
    std::string storedSjis;
    std::vector<std::string> items;  // UTF-8
    int32_t selected;
  };
  const std::string gothic = "ＭＳ ゴシック", mincho = "ＭＳ 明朝";
  // A stored face that is not one of the two is added as entry 2 and selected. Two bytes that are
  // not Shift-JIS turn into two replacement characters, and 34 letters are the longest name that
  // leaves room for the end mark in the 35-byte field.
  const Case cases[] = {
      {host::Utf8ToSjis(gothic), {gothic, mincho}, 0},
      {host::Utf8ToSjis(mincho), {gothic, mincho}, 1},
      {"IPAGothic", {gothic, mincho, "IPAGothic"}, 2},
      {"\xFF\xFE", {gothic, mincho, "\xEF\xBF\xBD\xEF\xBF\xBD"}, 2},  // not Shift-JIS
      {std::string(34, 'Q'), {gothic, mincho, std::string(34, 'Q')}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items.back());
    host::SetFieldText(game.Settings.text.faceName, c.storedSjis);
    std::vector<std::string> items;
    int32_t selected = -1;
    size_t drawn = 0;
    Run(0, [&](host::Dialog& d) {
      host::Dialog& page = PageOf(d);
      items = Utf8Items(page, 1012);
      selected = page.GetSelection(1012);
      drawn = TextPixels(page, 1013);
      d.UserClick(2);
    });
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(selected, c.selected);
    EXPECT_GT(drawn, 500u) << "the sample is drawn with a font that stands in for the face";
  }
}

TEST_F(TextPages, AFaceNameWithoutItsEndIsReadOnlyToItsFieldAndStoredWithOne) {
  // Fills both fields to their last byte, so no end mark is left: a read that looked for one would
  // run on past the field.
  std::memset(game.Settings.text.faceName, 'Z', sizeof game.Settings.text.faceName);
  std::memset(game.Settings.text.font.faceName, 'Z', sizeof game.Settings.text.font.faceName);
  std::vector<std::string> items;
  size_t drawn = 0;
  Run(0, [&](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    items = Utf8Items(page, 1012);
    drawn = TextPixels(page, 1013);
    page.UserChoose(1012, 2);
    d.UserClick(1);
  });
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[2], std::string(35, 'Z'));
  EXPECT_GT(drawn, 500u);
  // Storing makes room for the end mark: 34 letters stay in the text field and 31 in the font's
  // shorter one.
  EXPECT_EQ(host::FieldText(game.Settings.text.faceName), std::string(34, 'Z'));
  EXPECT_EQ(std::string(game.Settings.text.font.faceName), std::string(31, 'Z'));
}

TEST_F(TextPages, TheFontChooserOpensOnTheSelectedFaceAndItsAnswerIsStored) {
  backend.fontAnswers.push_back({"IPAMincho", 10, 400});
  std::vector<std::string> items;
  int32_t selected = -1;
  Run(0, [&](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    // Chosen on the page but not yet stored, so the request must take its face from the list's
    // selection.
    page.UserChoose(1012, 1);
    page.UserClick(1011);
    page.Paint();
    items = Utf8Items(page, 1012);
    selected = page.GetSelection(1012);
    d.UserClick(1);
  });
  ASSERT_EQ(backend.fontRequests.size(), 1u);
  EXPECT_EQ(host::SjisToUtf8(backend.fontRequests[0].faceSjis), "ＭＳ 明朝");
  EXPECT_EQ(backend.fontRequests[0].points, 10);
  EXPECT_EQ(items, (std::vector<std::string>{"ＭＳ ゴシック", "ＭＳ 明朝", "IPAMincho"}));
  EXPECT_EQ(selected, 2);
  const TextSettingsRec& text = game.Settings.text;
  EXPECT_EQ(host::FieldText(text.faceName), "IPAMincho");
  EXPECT_STREQ(text.font.faceName, "IPAMincho");
  EXPECT_EQ(text.font.height, -13);
  EXPECT_EQ(text.font.weight, 400);
}

TEST_F(TextPages, CancellingTheChooserChangesNothing) {
  const TextSettingsRec before = game.Settings.text;
  std::vector<uint32_t> sampleBefore, sampleAfter;
  Run(0, [&](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    sampleBefore = page.Item(1013)->pixels;
    page.UserClick(1011);  // the chooser is cancelled: no answer queued
    page.Paint();
    sampleAfter = page.Item(1013)->pixels;
    // Ended with OK, so that unchanged settings are owed to the cancelled chooser and not to a
    // cancelled dialog.
    d.UserClick(1);
  });
  EXPECT_EQ(backend.fontRequests.size(), 1u);
  EXPECT_EQ(host::FieldText(game.Settings.text.faceName), host::FieldText(before.faceName));
  EXPECT_EQ(std::memcmp(&game.Settings.text.font, &before.font, sizeof before.font), 0);
  EXPECT_EQ(sampleAfter, sampleBefore);
}

TEST_F(TextPages, TheSampleFollowsAntiAliasingAndShadowAtOnceTheSpeedsOnlyWhenThePageCloses) {
  std::vector<uint32_t> first, noShadow, bitmap;
  int32_t speedInCopy = -1;
  Run(0, [&](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    first = page.Item(1013)->pixels;
    page.UserClick(1014);
    // The sample is painted by hand after each change, before its pixels are read again.
    page.Paint();
    noShadow = page.Item(1013)->pixels;
    // Position 0 is format 1, without anti-aliasing. The picture is compared with the shadowless
    // one, so the format alone accounts for the difference.
    page.UserSlide(1019, 0);
    page.Paint();
    bitmap = page.Item(1013)->pixels;
    page.UserSlide(1017, 8);
    // Read while the page is open: the copy still has 5 although the slider is at 8.
    speedInCopy = game.SettingsDialog.Copy().text.messageSpeed;
    d.UserClick(2);
  });
  EXPECT_NE(noShadow, first);
  EXPECT_NE(bitmap, noShadow);
  EXPECT_EQ(speedInCopy, 5);
}

TEST_F(TextPages, APriorityOutOfRangeShowsAboveNormalAndIsStoredAsOne) {
  game.Settings.option.playThreadPriority = 7;
  uint32_t checked = 0;
  Run(1, [&](host::Dialog& d) {
    // The six ids stand for priorities -2 to 3, so 1032 is 1, above normal.
    for (uint32_t id = 1029; id <= 1034; ++id)
      if (PageOf(d).GetCheck(id) == host::BST_CHECKED) checked = id;
    d.UserClick(1);
  });
  EXPECT_EQ(checked, 1032u);
  EXPECT_EQ(game.Settings.option.playThreadPriority, 1);
}

TEST_F(TextPages, TheColourSamplesShowTheirColours) {
  game.Settings.option.backlogColour = 0x0000FF;  // red
  size_t redInText = 0, redInBacklog = 0;
  Run(1, [&](host::Dialog& d) {
    host::Dialog& page = PageOf(d);
    // The setting keeps red in the low byte, 0x0000FF, while a pixel is alpha, red, green, blue,
    // so the same red is 0xFFFF0000.
    for (uint32_t p : page.Item(1035)->pixels) redInText += p == 0xFFFF0000;
    for (uint32_t p : page.Item(1036)->pixels) redInBacklog += p == 0xFFFF0000;
    d.UserClick(2);
  });
  EXPECT_EQ(redInText, 0u);
  EXPECT_GT(redInBacklog, 100u);
}

}  // namespace
