// Layout positions and stop offsets. Expected positions are worked out by hand from the
// font's advances (IPA Gothic at 20 px: full-width 20, half-width 10, cell 20) and the
// expected picture is drawn glyph by glyph at those positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/TextRenderer.h"
#include "host/Text.h"

namespace {

// Draws short Shift-JIS texts through the renderer's layout calls and compares the whole surface
// with a picture that Expected() builds at fixed cells, along with the returned offset or count.
// The fixture first asserts the advances and line spacing on which the numbers in the tables rest.
// Both pictures come from the same renderer and font, so a difference points at placement rather
// than at glyph shape. Letter spacing is state kept in the renderer, so loops that vary it set it
// before each drawing. The pointer from U() lasts only as long as its string argument.
const uint8_t* U(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.c_str()); }

struct Placed {
  const char* utf8;  // one character
  int32_t x, y;      // its cell in surface pixels
};

// Reads the rows as packed, width * height pixels from the first one, and copies them so that one
// EXPECT_EQ compares both size and content.
std::vector<uint32_t> PixelsOf(const CImage& image) {
  const uint32_t* bits = image.GetBits();
  return std::vector<uint32_t>(bits, bits + image.GetRectWidth() * image.GetRectHeight());
}

// Counts any nonzero pixel as ink, which works only because a freshly created image is expected to
// be all zero.
bool AnyInk(const CImage& image) {
  for (uint32_t p : PixelsOf(image)) {
    if (p != 0) return true;
  }
  return false;
}

class TextLayout : public ::testing::Test {
 protected:
  static constexpr int32_t kSize = 20;
  // Larger than the 100 pixel boxes of most cases, so a glyph placed beyond its box still lands on
  // the surface and spoils the comparison.
  static constexpr int32_t kSurface = 160;

  void SetUp() override {
    LogFont lf;
    MakeLogFont(&lf, kSize, SJ("ＭＳ ゴシック").c_str(), 400);
    renderer.AddFont(lf, kSize, 0);
    // A fatal failure in SetUp keeps the test body from running, so a font with other advances
    // fails here and not as a puzzling pixel difference.
    ASSERT_EQ(renderer.MeasureChar(host::GetCharCode(U(SJ("あ")))).cx, kSize);
    ASSERT_EQ(renderer.MeasureChar('A').cx, kSize / 2);
    ASSERT_EQ(renderer.MeasureChar('A').cy, kSize);
    // Lines are therefore 20 + 10 = 30 apart, which gives the 30 and 60 in the expected cells.
    ASSERT_EQ(renderer.GetLineSpacing(), 10);
  }

  CMemImage Blank() {
    CMemImage image;
    image.Create(kSurface, kSurface);
    return image;
  }

  // The picture of the given characters drawn one by one at the given cells.
  CMemImage Expected(const std::vector<Placed>& placed) {
    CMemImage image = Blank();
    for (const Placed& p : placed) {
      // Held in a named string because U(c) points into it during the call below.
      std::string c = host::Utf8ToSjis(p.utf8);
      renderer.DrawGlyph(p.x, p.y, host::GetCharCode(U(c)), image.GetBits(), kSurface, kSurface);
    }
    return image;
  }

  CTextRenderer renderer;
};

struct WrapCase {
  const char* name;
  std::vector<uint8_t> text;  // Shift-JIS, NUL-terminated
  int32_t w, h, letterSpacing;
  std::vector<Placed> placed;
  // Byte offset where the layout stopped. When the text is used up it lies past the terminator:
  // six two-byte characters give 12 + 1 = 13. When the box is full it is the offset of the first
  // character not drawn.
  int32_t result;
};

std::vector<uint8_t> Sjis(const char* utf8) {
  std::string s = host::Utf8ToSjis(utf8);
  std::vector<uint8_t> out(s.begin(), s.end());
  out.push_back(0);
  return out;
}

// Each case turns on one limit. At width 25 the third half-width character would end at 30, so it
// wraps. With spacing 2 the fifth character would start at 88 and end at 108, so it wraps too. At
// height 50 the second line ends exactly at 30 + 20 and is kept, while a third would end at 80.
// One leading newline is dropped, but a second one moves the text down to 30.
std::vector<WrapCase> WrapCases() {
  std::vector<uint8_t> loneLead = Sjis("あ");
  loneLead.insert(loneLead.end() - 1, 0x82);  // the text ends inside a two-byte character
  return {
      {"wraps the sixth", Sjis("あいうえおか"), 100, 100, 0,
       {{"あ", 0, 0}, {"い", 20, 0}, {"う", 40, 0}, {"え", 60, 0}, {"お", 80, 0}, {"か", 0, 30}}, 13},
      {"mixed widths fit exactly", Sjis("ABあいうえ"), 100, 100, 0,
       {{"A", 0, 0}, {"B", 10, 0}, {"あ", 20, 0}, {"い", 40, 0}, {"う", 60, 0}, {"え", 80, 0}}, 11},
      {"mixed widths wrap", Sjis("ABCあいうえ"), 100, 100, 0,
       {{"A", 0, 0}, {"B", 10, 0}, {"C", 20, 0}, {"あ", 30, 0}, {"い", 50, 0}, {"う", 70, 0}, {"え", 0, 30}}, 12},
      {"half-width katakana", Sjis("ｱｲｳ"), 25, 100, 0, {{"ｱ", 0, 0}, {"ｲ", 10, 0}, {"ｳ", 0, 30}}, 4},
      {"newline", Sjis("あ\nい"), 100, 100, 0, {{"あ", 0, 0}, {"い", 0, 30}}, 6},
      {"run of newlines", Sjis("あ\n\nい"), 100, 100, 0, {{"あ", 0, 0}, {"い", 0, 60}}, 7},
      {"leading newline is skipped", Sjis("\nあ"), 100, 100, 0, {{"あ", 0, 0}}, 4},
      {"more leading newlines start lines", Sjis("\n\nあ"), 100, 100, 0, {{"あ", 0, 30}}, 5},
      {"stops at the box bottom", Sjis("あいうえおかきくけこさ"), 100, 50, 0,
       {{"あ", 0, 0}, {"い", 20, 0}, {"う", 40, 0}, {"え", 60, 0}, {"お", 80, 0},
        {"か", 0, 30}, {"き", 20, 30}, {"く", 40, 30}, {"け", 60, 30}, {"こ", 80, 30}}, 20},
      {"newline run leaves the box", Sjis("あ\n\n\nい"), 100, 50, 0, {{"あ", 0, 0}}, 5},
      {"letter spacing", Sjis("あいうえお"), 100, 100, 2,
       {{"あ", 0, 0}, {"い", 22, 0}, {"う", 44, 0}, {"え", 66, 0}, {"お", 0, 30}}, 11},
      {"spaces advance without ink", Sjis("A B　C"), 100, 100, 0, {{"A", 0, 0}, {"B", 20, 0}, {"C", 50, 0}}, 7},
      {"lone lead byte at the end", loneLead, 100, 100, 0, {{"あ", 0, 0}}, 4},
  };
}

TEST_F(TextLayout, WrappedPositionsAndStopOffsets) {
  for (const WrapCase& c : WrapCases()) {
    SCOPED_TRACE(c.name);
    renderer.SetLetterSpacing(c.letterSpacing);
    CMemImage drawn = Blank();
    // The vector from Sjis() may hold spare capacity after its push_back; a fresh copy leaves no
    // room for an overrun to go unnoticed.
    std::vector<uint8_t> text(c.text);  // exactly sized
    EXPECT_EQ(renderer.DrawTextWrapped(0, 0, c.w, c.h, text.data(), &drawn), c.result);
    CMemImage expected = Expected(c.placed);
    // Two blank pictures would compare equal, so the expected one must hold ink.
    ASSERT_TRUE(AnyInk(expected));
    EXPECT_EQ(PixelsOf(drawn), PixelsOf(expected));
  }
}

TEST_F(TextLayout, TypewriterStepPlacesCharactersAsTheWrappedLayout) {
  for (const WrapCase& c : WrapCases()) {
    SCOPED_TRACE(c.name);
    renderer.SetLetterSpacing(c.letterSpacing);
    std::vector<uint8_t> text(c.text);
    CMemImage whole = Blank(), typed = Blank();
    renderer.DrawTextWrapped(0, 0, c.w, c.h, text.data(), &whole);
    // Counts characters, not bytes or newlines. In the case that stops at the box bottom this is
    // 11 while the box holds ten, so the last step must add nothing.
    int32_t count = host::CountChars(text.data());
    for (int32_t n = 1; n <= count; ++n) {
      RECT cell;
      renderer.DrawTextCharAt(0, 0, c.w, c.h, text.data(), &typed, n, &cell);
    }
    EXPECT_EQ(PixelsOf(typed), PixelsOf(whole));
  }
}

TEST_F(TextLayout, WrappedBoxIsInScreenCoordinates) {
  std::string text = SJ("あいう");
  CMemImage placed = Blank();
  // Moves all four edges, so the size stays 160 x 160 as PixelsOf() needs. The box at (110, 60)
  // then starts at 110 - 100 = 10 and 60 - 50 = 10 on the surface.
  placed.rect = RECT{100, 50, 100 + kSurface, 50 + kSurface};
  EXPECT_EQ(renderer.DrawTextWrapped(110, 60, 100, 100, U(text), &placed), 7);
  EXPECT_EQ(PixelsOf(placed), PixelsOf(Expected({{"あ", 10, 10}, {"い", 30, 10}, {"う", 50, 10}})));
}

TEST_F(TextLayout, DrawUpToCountsCharacters) {
  std::string text = SJ("あいう\nえお");  // 11 bytes
  struct Case {
    int32_t n;
    // 1 draws the characters up to the nth, 0 the nth alone; the returned offset is the same for
    // both, as the two cases with n 3 show.
    uint8_t all;
    std::vector<Placed> placed;
    int32_t result;
  } cases[] = {
      {2, 1, {{"あ", 0, 0}, {"い", 20, 0}}, 4},
      {3, 1, {{"あ", 0, 0}, {"い", 20, 0}, {"う", 40, 0}}, 7},  // the offset of え, past the newline
      {3, 0, {{"う", 40, 0}}, 7},
      {4, 0, {{"え", 0, 30}}, 9},
      {0, 1, {}, 0},
      {-5, 0, {}, 0},
      {10, 1, {{"あ", 0, 0}, {"い", 20, 0}, {"う", 40, 0}, {"え", 0, 30}, {"お", 20, 30}}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CMemImage drawn = Blank();
    EXPECT_EQ(renderer.DrawTextUpTo(0, 0, 100, 100, U(text), &drawn, c.n, c.all), c.result);
    EXPECT_EQ(PixelsOf(drawn), PixelsOf(Expected(c.placed)));
  }
  // A leading newline is stepped over even when no character is asked for, so the offset is 1 and
  // not 0.
  CMemImage drawn = Blank();
  EXPECT_EQ(renderer.DrawTextUpTo(0, 0, 100, 100, U(SJ("\nあ")), &drawn, 0, 1), 1);
}

// Unlike DrawTextUpTo, which gives 7 for the third character, this call stops at 6, before the
// newline. With height 40 the fourth character's line would end at 30 + 20 = 50, so the layout
// stops at offset 7 with an empty cell.
TEST_F(TextLayout, CharAtReportsTheCellAndTheOffsetAfterIt) {
  std::string text = SJ("あいう\nえお");
  struct Case {
    int32_t n, h;
    RECT cell;
    int32_t result;
  } cases[] = {
      {3, 100, {40, 0, 60, 20}, 6},  // after う, before the newline
      {4, 100, {0, 30, 20, 50}, 9},
      {6, 100, {}, 12},              // the text ended first
      {4, 40, {}, 7},                // the box ended first, after the newline run
      {0, 100, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CMemImage drawn = Blank();
    // Starts with values that no case expects, so a cell left unwritten is noticed.
    RECT cell{1, 2, 3, 4};
    EXPECT_EQ(renderer.DrawTextCharAt(0, 0, 100, c.h, U(text), &drawn, c.n, &cell), c.result);
    EXPECT_EQ(cell.left, c.cell.left);
    EXPECT_EQ(cell.top, c.cell.top);
    EXPECT_EQ(cell.right, c.cell.right);
    EXPECT_EQ(cell.bottom, c.cell.bottom);
    EXPECT_EQ(AnyInk(drawn), !RectIsEmpty(c.cell));
  }
}

TEST_F(TextLayout, CentredLineNeedsAGap) {
  std::string text = SJ("あい");  // 40 wide
  // The gap is (w - 40) / 2 in whole pixels: -1, 0 and 0 for these widths, and anything below 1
  // draws nothing.
  for (int32_t w : {38, 40, 41}) {
    CMemImage drawn = Blank();
    EXPECT_EQ(renderer.DrawTextCentered(7, 3, w, 30, U(text), &drawn), 0) << w;
    EXPECT_FALSE(AnyInk(drawn));
  }
  CMemImage drawn = Blank();
  EXPECT_EQ(renderer.DrawTextCentered(7, 3, 42, 30, U(text), &drawn), 2);
  // gap 1; top (30 - 20) / 2
  EXPECT_EQ(PixelsOf(drawn), PixelsOf(Expected({{"あ", 8, 8}, {"い", 28, 8}})));
  // The space counts as a character and takes 10 pixels: (100 - 30) / 2 = 35 for A, then 35 + 20 =
  // 55 for B. The box is lower than the line, and the expected top is 0, not (10 - 20) / 2 = -5.
  CMemImage spaced = Blank();
  EXPECT_EQ(renderer.DrawTextCentered(0, 0, 100, 10, U(SJ("A B")), &spaced), 3);
  EXPECT_EQ(PixelsOf(spaced), PixelsOf(Expected({{"A", 35, 0}, {"B", 55, 0}})));
}

TEST_F(TextLayout, JustifiedLineSpreadsEvenGaps) {
  std::string text = SJ("あいう");  // 60 wide
  CMemImage drawn = Blank();
  EXPECT_EQ(renderer.DrawTextJustified(0, 0, 100, 30, U(text), &drawn), 3);
  // gap (100 - 60) / 4 = 10; the line sits on the box bottom (30 - 20)
  EXPECT_EQ(PixelsOf(drawn),
            PixelsOf(Expected({{"あ", 10, 10}, {"い", 40, 10}, {"う", 70, 10}})));
  // Here the gap is (63 - 60) / 4 = 0 and the line is refused, although a negative gap, as below,
  // is drawn.
  CMemImage none = Blank();
  EXPECT_EQ(renderer.DrawTextJustified(0, 0, 63, 30, U(text), &none), 0);
  EXPECT_FALSE(AnyInk(none));
  // Wider than the box: gap (40 - 60) / 4 = -5, the characters overlap.
  CMemImage overlap = Blank();
  EXPECT_EQ(renderer.DrawTextJustified(20, 0, 40, 20, U(text), &overlap), 3);
  EXPECT_EQ(PixelsOf(overlap),
            PixelsOf(Expected({{"あ", 15, 0}, {"い", 30, 0}, {"う", 45, 0}})));
}

TEST_F(TextLayout, NothingToDrawReturnsZero) {
  std::string text = SJ("あ");
  CMemImage image = Blank();
  CMemImage empty;
  const uint8_t nothing[] = {0};
  // Not empty at the start, so the check further down proves that a refused call clears it.
  RECT cell{1, 1, 2, 2};
  EXPECT_EQ(renderer.DrawTextWrapped(0, 0, 100, 100, nullptr, &image), 0);
  EXPECT_EQ(renderer.DrawTextWrapped(0, 0, 100, 100, nothing, &image), 0);
  EXPECT_EQ(renderer.DrawTextWrapped(0, 0, 100, 100, U(text), &empty), 0);
  EXPECT_EQ(renderer.DrawTextWrapped(0, 0, 100, 100, U(text), nullptr), 0);
  EXPECT_EQ(renderer.DrawTextCentered(0, 0, 100, 100, U(text), &empty), 0);
  EXPECT_EQ(renderer.DrawTextJustified(0, 0, 100, 100, nothing, &image), 0);
  EXPECT_EQ(renderer.DrawTextUpTo(0, 0, 100, 100, nullptr, &image, 1, 1), 0);
  EXPECT_EQ(renderer.DrawTextCharAt(0, 0, 100, 100, U(text), &empty, 1, &cell), 0);
  EXPECT_TRUE(RectIsEmpty(cell));
  CTextRenderer fontless;
  EXPECT_EQ(fontless.DrawTextWrapped(0, 0, 100, 100, U(text), &image), 0);
  EXPECT_EQ(fontless.DrawTextCentered(0, 0, 100, 100, U(text), &image), 0);
  EXPECT_FALSE(AnyInk(image));
}

TEST_F(TextLayout, GlyphsOutsideTheSurfaceAreClipped) {
  // Text hanging over every edge draws exactly the overlapping part of the same text
  // drawn on a larger surface.
  std::string text = SJ("漢字あいう");
  // Covers -40 to 200 both ways, so surface pixel (x, y) is found at (x + 40, y + 40). The first
  // text crosses the left and top edges of the small surface, the second its right and bottom
  // edges.
  CMemImage big;
  big.Create(kSurface + 80, kSurface + 80);
  renderer.DrawTextWrappedPixels(-50, -10, 400, 400, U(text), big.GetBits(), -40, -40, kSurface + 40, kSurface + 40);
  renderer.DrawTextWrappedPixels(150, 150, 400, 400, U(text), big.GetBits(), -40, -40, kSurface + 40, kSurface + 40);
  CMemImage small = Blank();
  renderer.DrawTextWrapped(-50, -10, 400, 400, U(text), &small);
  renderer.DrawTextWrapped(150, 150, 400, 400, U(text), &small);
  ASSERT_TRUE(AnyInk(small));
  const uint32_t* b = big.GetBits();
  const uint32_t* s = small.GetBits();
  for (int y = 0; y < kSurface; ++y) {
    for (int x = 0; x < kSurface; ++x) ASSERT_EQ(s[y * kSurface + x], b[(y + 40) * (kSurface + 80) + x + 40]);
  }
}

}  // namespace
