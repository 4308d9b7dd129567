/*
 * Checks how a text renderer keeps its fonts, from filling a LogFont to adding fonts under ids,
 * selecting, colouring, measuring with and releasing them. The fixture prepares a 28-high LogFont,
 * and AddFont is then given its own height and id. The list's current is a position counted from
 * 1, with 0 for no font, so it differs from both the id and the index into records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/TextRenderer.h"
#include "host/Text.h"

namespace {

TEST(TextFonts, MakeLogFontFillsTheRecord) {
  LogFont lf;
  // Filling the record with 0xAB first means a field that MakeLogFont leaves unset fails the zero
  // checks below.
  std::memset(&lf, 0xAB, sizeof lf);
  MakeLogFont(&lf, 28, SJ("ＭＳ ゴシック").c_str(), 400);
  EXPECT_EQ(lf.height, 28);
  EXPECT_EQ(lf.weight, 400);
  EXPECT_EQ(lf.charSet, 1);
  EXPECT_EQ(lf.pitchAndFamily, 1);
  EXPECT_EQ(lf.width, 0);
  EXPECT_EQ(lf.italic, 0);
  EXPECT_EQ(lf.quality, 0);
  EXPECT_EQ(std::string(lf.faceName), SJ("ＭＳ ゴシック"));
  for (size_t i = SJ("ＭＳ ゴシック").size(); i < sizeof lf.faceName; ++i) EXPECT_EQ(lf.faceName[i], 0);

  // A 40-character name is cut to 31, which leaves room for the terminator.
  std::string longFace(40, 'x');
  MakeLogFont(&lf, 10, longFace.c_str(), 700);
  EXPECT_EQ(std::string(lf.faceName), std::string(31, 'x'));
}

class TextFontList : public ::testing::Test {
 protected:
  void SetUp() override { MakeLogFont(&lf, 28, SJ("ＭＳ ゴシック").c_str(), 400); }
  LogFont lf;
  CTextRenderer renderer;
};

TEST_F(TextFontList, AddSelectAndColours) {
  CFontList& fonts = renderer.Fonts();
  EXPECT_EQ(fonts.GetColor(), 0u);
  renderer.AddFont(lf, 28, 0);
  renderer.AddFont(lf, 48, 1);
  // Id 7 lands in the third record, so ids need not be consecutive or match positions.
  renderer.AddFont(lf, 14, 7);
  ASSERT_EQ(fonts.records.size(), 3u);
  EXPECT_EQ(fonts.current, 3u);  // the last one made
  EXPECT_EQ(fonts.GetColor(), 0xFFFFFFu);
  EXPECT_EQ(fonts.Current()->font->Height(), 14);

  // The argument is an id: id 1 sits in records[1], so current becomes 1 + 1 = 2.
  renderer.SetCurrentFont(1);
  EXPECT_EQ(fonts.current, 2u);
  EXPECT_EQ(fonts.Current()->logfont.height, 48);
  EXPECT_EQ(fonts.Current()->font->Height(), 48);
  renderer.SetFontColor(0x0000FF);
  EXPECT_EQ(fonts.GetColor(), 0x0000FFu);
  // The colour belongs to the record, so recolouring id 1 leaves id 0 white.
  EXPECT_EQ(fonts.records[1].colour, 0x0000FFu);
  EXPECT_EQ(fonts.records[0].colour, 0xFFFFFFu);
  // Only the current record holds a font.
  EXPECT_FALSE(fonts.records[0].font);
  EXPECT_TRUE(fonts.records[1].font);

  renderer.SetCurrentFont(99);  // unknown: the current one stays
  EXPECT_EQ(fonts.current, 2u);
  EXPECT_EQ(fonts.Current()->font->Height(), 48);

  renderer.AddFont(lf, 21, 0);  // an existing id is made again in place
  EXPECT_EQ(fonts.records.size(), 3u);
  EXPECT_EQ(fonts.current, 1u);
  EXPECT_EQ(fonts.Current()->logfont.height, 21);
  EXPECT_EQ(fonts.Current()->font->Height(), 21);

  renderer.ReleaseFonts();
  EXPECT_EQ(fonts.current, 0u);
  EXPECT_TRUE(fonts.records.empty());
  // After the release id 0 is unknown again, so selecting it leaves current at 0.
  renderer.SetCurrentFont(0);
  EXPECT_EQ(fonts.current, 0u);
}

TEST_F(TextFontList, TheCurrentRecordMeasuresWithItsFont) {
  renderer.AddFont(lf, 17, 4);
  ASSERT_NE(renderer.Fonts().Current(), nullptr);
  // A full-width kana advances the whole cell height, so 17 shows that the current font did the
  // measuring.
  EXPECT_EQ(renderer.MeasureChar(host::GetCharCode(reinterpret_cast<const uint8_t*>(SJ("あ").c_str()))).cx, 17);
}

TEST_F(TextFontList, UnterminatedFaceFromASettingsFile) {
  std::memset(lf.faceName, 'Z', sizeof lf.faceName);  // no terminator in the field
  renderer.AddFont(lf, 20, 0);
  const CFontRecord* record = renderer.Fonts().Current();
  ASSERT_NE(record, nullptr);
  // The record's last face byte is zero although the input had none, so reading the name stops
  // inside the field.
  EXPECT_EQ(record->logfont.faceName[31], 0);
  ASSERT_TRUE(record->font);  // an unknown face still gets a Japanese font
  EXPECT_EQ(record->font->Height(), 20);
}

TEST(TextRendererState, Defaults) {
  CTextRenderer renderer;
  EXPECT_EQ(renderer.GetShadow(), 0);
  EXPECT_EQ(renderer.GetGlyphFormat(), 6);
  EXPECT_EQ(renderer.GetLetterSpacing(), 0);
  EXPECT_EQ(renderer.GetLineSpacing(), 10);
  EXPECT_EQ(renderer.Fonts().current, 0u);
  // With no font current, measuring gives width 0.
  EXPECT_EQ(renderer.MeasureChar('A').cx, 0);
}

}  // namespace
