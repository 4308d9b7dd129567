// Blits between images: clipping at every edge, the six modes through the image calls,
// scaled and stripe blits, fills, tints and the hit test.
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "graphics/BlendKernels.h"
#include "graphics/BlitClip.h"
#include "graphics/Image.h"

namespace {

// Image-relative (x, y, w, h) as the clip calls return it.
struct Block {
  // x and y count from the image's own corner, not from the screen.
  int32_t x, y, w, h;
};

// The clipped RECT carries a size in right and bottom, so {5, 5, 5, 5} means a 5 x 5 block at (5,
// 5).
void ExpectBlock(const RECT& r, Block b, const char* what) {
  EXPECT_EQ(r.left, b.x) << what;
  EXPECT_EQ(r.top, b.y) << what;
  EXPECT_EQ(r.right, b.w) << what;
  EXPECT_EQ(r.bottom, b.h) << what;
}

// What one side loses at the left or top moves the start of the other. The 4 x 4 block at (-2, 8)
// loses two columns at the left and, since 8 + 4 passes 10, two rows at the bottom: the source
// starts at column 2 and 2 x 2 pixels remain.
TEST(ClipBlt, Table) {
  struct Case {
    const char* what;
    RECT dr, sr;
    int32_t x, y, w, h, sx, sy;
    bool ok;
    Block dst, src;
  } const cases[] = {
      {"touches the right edge only", {0, 0, 10, 10}, {0, 0, 4, 4}, 10, 0, 4, 4, 0, 0, false, {}, {}},
      {"touches the bottom edge only", {0, 0, 10, 10}, {0, 0, 4, 4}, 0, 10, 4, 4, 0, 0, false, {}, {}},
      {"hangs over the left and bottom", {0, 0, 10, 10}, {100, 100, 104, 104}, -2, 8, 4, 4, 100, 100, true,
       {0, 8, 2, 2}, {2, 0, 2, 2}},
      {"negative source origin", {0, 0, 10, 10}, {0, 0, 4, 4}, 3, 3, 4, 4, -1, -2, true, {4, 5, 3, 2},
       {0, 0, 3, 2}},
      {"source right and bottom excess", {0, 0, 10, 10}, {0, 0, 4, 4}, 0, 0, 6, 6, 1, 2, true, {0, 0, 3, 2},
       {1, 2, 3, 2}},
      {"placed destination", {50, 60, 60, 70}, {0, 0, 20, 20}, 55, 65, 10, 10, 0, 0, true, {5, 5, 5, 5},
       {0, 0, 5, 5}},
      {"zero width", {0, 0, 10, 10}, {0, 0, 10, 10}, 0, 0, 0, 5, 0, 0, false, {}, {}},
      {"sum past 32 bits", {0, 0, 10, 10}, {0, 0, 10, 10}, INT32_MAX - 1, 0, INT32_MAX, 5, 0, 0, false, {}, {}},
      {"far left, huge width", {0, 0, 10, 10}, {0, 0, 10, 10}, INT32_MIN, 0, INT32_MAX, 5, 0, 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    // The clip call overwrites both rectangles with its results, so it gets copies of the table's
    // entries.
    RECT d = c.dr, s = c.sr;
    ASSERT_EQ(ClipBlt(c.x, c.y, c.w, c.h, c.sx, c.sy, &d, &s), c.ok) << c.what;
    if (!c.ok) continue;
    ExpectBlock(d, c.dst, c.what);
    ExpectBlock(s, c.src, c.what);
  }
}

// A loss on one side is converted to the other by the scale factor and truncated, so the clipped
// blocks may lose the exact scale. Tripled, 80 + 30 passes 100 by ten columns; 10 / 3 takes three
// source columns, leaving 20 destination columns for 7.
TEST(ClipScaledBlt, Table) {
  struct Case {
    const char* what;
    RECT dr, sr;
    int32_t x, y, w, h, sx, sy, sw, sh;
    bool ok;
    Block dst, src;
  } const cases[] = {
      {"zero destination width", {0, 0, 99, 99}, {0, 0, 9, 9}, 0, 0, 0, 4, 0, 0, 4, 4, false, {}, {}},
      {"zero source width", {0, 0, 99, 99}, {0, 0, 9, 9}, 0, 0, 4, 4, 0, 0, 0, 4, false, {}, {}},
      {"negative heights", {0, 0, 99, 99}, {0, 0, 9, 9}, 0, 0, 4, -1, 0, 0, 4, -3, false, {}, {}},
      // fx = 2: five destination columns lost are trunc(-5 / 2) = -2 source columns.
      {"doubled, off the left", {0, 0, 100, 100}, {0, 0, 10, 10}, -5, 0, 20, 10, 0, 0, 10, 10, true,
       {0, 0, 15, 10}, {2, 0, 8, 10}},
      // fx = 0.5: three source columns lost are trunc(-3 * 0.5) = -1 destination column.
      {"halved, source off the left", {0, 0, 100, 100}, {0, 0, 10, 10}, 10, 0, 5, 4, -3, 0, 10, 4, true,
       {11, 0, 4, 4}, {0, 0, 7, 4}},
      {"tripled, off the right", {0, 0, 100, 100}, {0, 0, 10, 10}, 80, 0, 30, 1, 0, 0, 10, 1, true,
       {80, 0, 20, 1}, {0, 0, 7, 1}},
      {"halved, source past the right", {0, 0, 100, 100}, {0, 0, 10, 10}, 0, 0, 10, 1, 0, 0, 20, 1, true,
       {0, 0, 5, 1}, {0, 0, 10, 1}},
  };
  for (const Case& c : cases) {
    RECT d = c.dr, s = c.sr;
    ASSERT_EQ(ClipScaledBlt(c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh, &d, &s), c.ok) << c.what;
    if (!c.ok) continue;
    ExpectBlock(d, c.dst, c.what);
    ExpectBlock(s, c.src, c.what);
  }
}

// Coordinates are image-relative and not range-checked, so callers first subtract the left and top
// of a placed rect. The rect's width is the row stride: a new rect must keep the size given to
// Create.
uint32_t& At(CImage& image, int32_t i, int32_t j) { return image.GetBits()[j * image.GetRectWidth() + i]; }

// About half of the pixels take their alpha from kAlphas, because a plain random byte would seldom
// give the fully transparent and opaque values.
void FillRandom(CImage& image, std::mt19937& rng) {
  const int32_t n = image.GetRectWidth() * image.GetRectHeight();
  static const uint32_t kAlphas[] = {0, 255, 128, 1};
  for (int32_t i = 0; i < n; ++i) {
    const uint32_t alpha = rng() % 2 ? kAlphas[rng() % 4] : rng() & 0xFF;
    image.GetBits()[i] = alpha << 24 | (rng() & 0xFFFFFF);
  }
}

// What a blit must do, pixel by pixel in screen coordinates, with the reference forms.
uint32_t ModelPixel(int mode, uint32_t d, uint32_t s, uint8_t o) {
  // The numbers must agree with BlitByMode. Mode 0 arrives through default, as would a number
  // above 5, for which BlitByMode draws nothing.
  switch (mode) {
    case 1: return blend_ref::Add(d, s);
    case 2: return blend_ref::Sub(d, s);
    case 3: return blend_ref::AlphaOpacity(d, s, o);
    case 4: return blend_ref::AddOpacity(d, s, o);
    case 5: return blend_ref::SubOpacity(d, s, o);
    default: return blend_ref::Alpha(d, s);
  }
}

void BlitByMode(CImage& src, int mode, int32_t x, int32_t y, int32_t w, int32_t h, CImage* dst, int32_t sx, int32_t sy,
                uint8_t o) {
  switch (mode) {
    case 0: src.BltAlpha(x, y, w, h, dst, sx, sy); break;
    case 1: src.BltAdd(x, y, w, h, dst, sx, sy); break;
    case 2: src.BltSub(x, y, w, h, dst, sx, sy); break;
    case 3: src.BltAlphaOpacity(x, y, w, h, dst, sx, sy, o); break;
    case 4: src.BltAddOpacity(x, y, w, h, dst, sx, sy, o); break;
    case 5: src.BltSubOpacity(x, y, w, h, dst, sx, sy, o); break;
  }
}

// Paints each random block twice, into a copy by the per-pixel model and into dst by the image
// call, and demands equal pixels. The seed is fixed, so a failing block comes back on the next
// run.
TEST(Blit, EveryModeAtEveryEdgeMatchesThePixelModel) {
  std::mt19937 rng(99);
  CMemImage src, dst;
  src.Create(13, 9);
  src.rect = RECT{30, 40, 43, 49};  // the source placed away from the origin
  dst.Create(21, 17);
  dst.rect = RECT{5, 6, 26, 23};
  for (int trial = 0; trial < 600; ++trial) {
    const int mode = trial % 6;
    FillRandom(src, rng);
    FillRandom(dst, rng);
    // Blocks around and across every edge of both images.
    const int32_t x = static_cast<int32_t>(rng() % 34) - 3, y = static_cast<int32_t>(rng() % 30) - 1;
    // Sizes start at -1, so empty and negative blocks occur, for which the model expects dst
    // unchanged. The cast precedes the subtraction because rng() is unsigned.
    const int32_t w = static_cast<int32_t>(rng() % 18) - 1, h = static_cast<int32_t>(rng() % 14) - 1;
    const int32_t sx = 26 + static_cast<int32_t>(rng() % 20), sy = 36 + static_cast<int32_t>(rng() % 16);
    const uint8_t o = static_cast<uint8_t>(rng());
    // Must be taken before the blit and hold its own pixels: the model and the real call both have
    // to blend over the same old destination.
    CImage expected(dst);
    for (int32_t py = dst.rect.top; py < dst.rect.bottom; ++py) {
      for (int32_t px = dst.rect.left; px < dst.rect.right; ++px) {
        if (px < x || px >= x + w || py < y || py >= y + h) continue;
        // The source position keeps the pixel's offset in the unclipped block. With x = -3 and sx
        // = 30, screen column 5 reads source column 38.
        const int32_t qx = sx + px - x, qy = sy + py - y;
        if (qx < src.rect.left || qx >= src.rect.right || qy < src.rect.top || qy >= src.rect.bottom) continue;
        uint32_t& d = At(expected, px - dst.rect.left, py - dst.rect.top);
        d = ModelPixel(mode, d, At(src, qx - src.rect.left, qy - src.rect.top), o);
      }
    }
    BlitByMode(src, mode, x, y, w, h, &dst, sx, sy, o);
    // Compares the whole destination, so a write outside the clipped block fails as well.
    for (int32_t i = 0; i < 21 * 17; ++i) {
      ASSERT_EQ(dst.GetBits()[i], expected.GetBits()[i])
          << "mode " << mode << " block " << x << "," << y << " " << w << "x" << h << " from " << sx << "," << sy;
    }
  }
}

// An image without Create has no pixels. Using it on either side, or a null destination, must
// leave the other image as it was.
TEST(Blit, NothingWithoutPixelsOnEitherSide) {
  CMemImage empty, image;
  image.Create(4, 4);
  image.ClearOpaque(0x123456);
  empty.BltAlpha(0, 0, 4, 4, &image, 0, 0);
  image.BltAlpha(0, 0, 4, 4, &empty, 0, 0);
  image.BltAlpha(0, 0, 4, 4, nullptr, 0, 0);
  EXPECT_EQ(At(image, 0, 0), 0xFF123456u);
  EXPECT_FALSE(empty.BltScaled(0, 0, 4, 4, &image, 0, 0, 4, 4, 0, 0));
  EXPECT_FALSE(empty.BltBlind(0, 0, 4, 4, &image, 0, 0, 2, 0, 1));
}

TEST(BltScaled, NearestNeighbourByRepeatedAddition) {
  CMemImage src, dst;
  src.Create(3, 1);
  At(src, 0, 0) = 0xFF000001;
  At(src, 1, 0) = 0xFF000002;
  At(src, 2, 0) = 0xFF000003;
  dst.Create(30, 2);
  // stepX = 0.1; ten additions give 0.9999999999999999, so pixel 10 still reads column 0.
  ASSERT_TRUE(src.BltScaled(0, 0, 30, 2, &dst, 0, 0, 3, 1, 0, 0));
  for (int32_t i = 0; i < 30; ++i) {
    // Pixel values are the column number plus one. The running sum is just below 1 at pixel 10 but
    // has reached 2 at pixel 20, hence the uneven limits; computing i * 0.1 would give 1 at pixel
    // 10 and fail here.
    const uint32_t column = i <= 10 ? 1 : (i <= 19 ? 2 : 3);
    EXPECT_EQ(At(dst, i, 0), 0xFF000000 | column) << i;
    EXPECT_EQ(At(dst, i, 1), 0xFF000000 | column) << i;
  }
  // Shrinking 3 -> 2: stepX 1.5 reads columns 0 and 1.
  CMemImage small;
  small.Create(2, 1);
  ASSERT_TRUE(src.BltScaled(0, 0, 2, 1, &small, 0, 0, 3, 1, 0, 0));
  EXPECT_EQ(At(small, 0, 0), 0xFF000001u);
  EXPECT_EQ(At(small, 1, 0), 0xFF000002u);
}

TEST(BltScaled, ModeOfThePixelFormula) {
  CMemImage src, dst;
  src.Create(1, 1);
  At(src, 0, 0) = 0xFFFFFFFF;
  dst.Create(3, 3);
  dst.ClearOpaque(0);
  // White at full alpha and opacity ends at FE, not FF: 255 * 255 >> 8 = 254.
  ASSERT_TRUE(src.BltScaled(0, 0, 3, 3, &dst, 0, 0, 1, 1, 3, 255));
  EXPECT_EQ(At(dst, 2, 2), 0xFFFEFEFEu);  // mode 3 never copies
}

TEST(BltScaled, UnknownModeAndEmptySizes) {
  CMemImage src, dst;
  src.Create(2, 2);
  src.ClearOpaque(0xFFFFFF);
  dst.Create(4, 4);
  // Mode 6 draws nothing yet returns true, so true does not prove that pixels changed.
  EXPECT_TRUE(src.BltScaled(0, 0, 4, 4, &dst, 0, 0, 2, 2, 6, 255));
  EXPECT_EQ(At(dst, 1, 1), 0u);
  EXPECT_FALSE(src.BltScaled(0, 0, 0, 4, &dst, 0, 0, 2, 2, 0, 0));
  EXPECT_FALSE(src.BltScaled(0, 0, 4, 4, &dst, 0, 0, 0, 2, 0, 0));
  EXPECT_FALSE(src.BltScaled(0, 0, -4, 4, &dst, 0, 0, 2, 2, 0, 0));
  EXPECT_FALSE(src.BltScaled(0, 0, 4, 4, &dst, 0, 0, 2, -2, 0, 0));
  EXPECT_FALSE(src.BltScaled(4, 0, 4, 4, &dst, 0, 0, 2, 2, 0, 0));  // off the destination
  EXPECT_EQ(At(dst, 1, 1), 0u);
}

// A row or column is kept when its number modulo a positive period is at most the threshold:
// period 4 with threshold 1 keeps 0, 1, 4 and 5. The covered result does not follow the pixels:
// periods 0 and -2 report true with nothing drawn.
TEST(BlindCopy, RowsAndColumnsKeptByPeriodAndThreshold) {
  struct Case {
    int32_t period, threshold;
    bool covered;
    bool kept[8];
  } const cases[] = {
      {4, 1, false, {1, 1, 0, 0, 1, 1, 0, 0}},
      {4, 4, true, {1, 1, 1, 1, 1, 1, 1, 1}},
      {3, 0, false, {1, 0, 0, 1, 0, 0, 1, 0}},
      {0, 1, true, {0, 0, 0, 0, 0, 0, 0, 0}},  // no period: nothing drawn
      {-2, 0, true, {0, 0, 0, 0, 0, 0, 0, 0}},
      {4, -1, false, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    for (bool byRows : {true, false}) {
      // An 8 x 8 block inside 10-pixel rows (skip 2) of opaque source over zero.
      std::vector<uint32_t> dst(100, 0), src(100, 0xFF00FF00);
      const bool covered = byRows ? BlindCopyRows(dst.data(), src.data(), 2, 2, 8, 8, c.period, c.threshold)
                                  : BlindCopyColumns(dst.data(), src.data(), 2, 2, 8, 8, c.period, c.threshold);
      EXPECT_EQ(covered, c.covered) << c.period << "/" << c.threshold;
      for (int j = 0; j < 10; ++j) {
        for (int i = 0; i < 10; ++i) {
          // The last two columns and rows must stay zero, which shows that the skip of 2 leads to
          // the start of the next row.
          const bool inBlock = i < 8 && j < 8;
          const bool kept = inBlock && c.kept[byRows ? j : i];
          EXPECT_EQ(dst[j * 10 + i], kept ? 0xFF00FF00u : 0u)
              << (byRows ? "rows " : "columns ") << c.period << "/" << c.threshold << " at " << i << "," << j;
        }
      }
    }
  }
}

TEST(BltBlind, CountsFromTheClippedBlock) {
  CMemImage src, dst;
  src.Create(4, 6);
  src.ClearOpaque(0xFFFFFF);
  dst.Create(4, 4);
  // The block starts one row above the destination: its first drawn row is row 0.
  EXPECT_FALSE(src.BltBlind(0, -1, 4, 6, &dst, 0, 0, 2, 0, 1));
  EXPECT_EQ(At(dst, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(At(dst, 0, 1), 0u);
  EXPECT_EQ(At(dst, 0, 2), 0xFFFFFFFFu);
  EXPECT_TRUE(src.BltBlind(10, 10, 4, 4, &dst, 0, 0, 2, 0, 1));  // nothing left after clipping
  EXPECT_FALSE(src.BltBlind(0, 0, 4, 4, &dst, 0, 0, 2, 0, 0));   // by columns
  // Row 1 is read because the first call left it zero, while rows 0 and 2 are already white.
  EXPECT_EQ(At(dst, 1, 1), 0u);
  EXPECT_EQ(At(dst, 2, 1), 0xFFFFFFFFu);
}

TEST(FillAndTint, ClippedToTheImage) {
  CMemImage image;
  image.Create(4, 4);
  // The arguments are two corners, the second exclusive: this fills columns and rows 0 to 2. The
  // colour is stored as given, alpha included, without blending.
  EXPECT_FALSE(image.FillRectColor(-2, -2, 3, 3, 0x80112233));
  EXPECT_EQ(At(image, 2, 2), 0x80112233u);
  EXPECT_EQ(At(image, 3, 2), 0u);
  EXPECT_EQ(At(image, 2, 3), 0u);
  EXPECT_FALSE(image.FillRectColor(3, 3, 1, 1, 0xFFFFFFFF));  // inverted: nothing
  EXPECT_FALSE(image.FillRectColor(4, 0, 9, 9, 0xFFFFFFFF));  // outside: nothing
  EXPECT_EQ(At(image, 3, 3), 0u);

  image.ClearOpaque(0x808080);
  At(image, 3, 3) = 0x00808080;  // transparent: left alone
  image.TintRect(2, 2, 100, 100, 0x80FF0000);
  EXPECT_EQ(At(image, 1, 1), 0xFF808080u);
  EXPECT_EQ(At(image, 2, 2), 0xFFBF3F3Fu);  // (128 * 127 + 255 * 128) >> 8 = 191; (128 * 127) >> 8 = 63
  EXPECT_EQ(At(image, 3, 3), 0x00808080u);
  image.TintRect(0, 0, 0, 4, 0x80FF0000);  // empty block
  EXPECT_EQ(At(image, 0, 0), 0xFF808080u);
}

// A hit needs left < x < right, and the same for y, so the image's first column and row do not
// count. Inside, alpha decides: opaque black is hit, while white with alpha 0 at screen (12, 12),
// pixel (2, 2), is not.
TEST(HitTest, StrictAtTheLeftAndTopEdges) {
  CMemImage image;
  image.Create(4, 4);
  image.rect = RECT{10, 10, 14, 14};
  image.ClearOpaque(0);
  At(image, 2, 2) = 0x00FFFFFF;
  EXPECT_FALSE(image.HitTest(10, 11));
  EXPECT_FALSE(image.HitTest(11, 10));
  EXPECT_TRUE(image.HitTest(11, 11));
  EXPECT_TRUE(image.HitTest(13, 13));
  EXPECT_FALSE(image.HitTest(14, 13));
  EXPECT_FALSE(image.HitTest(12, 12));  // transparent pixel
}

}  // namespace
