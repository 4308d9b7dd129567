// Images: life cycle, fills, copies and presentation to the window's backing store.
#include <gtest/gtest.h>

#include "graphics/Image.h"
#include "host/Window.h"

namespace {

uint32_t Pixel(CImage& image, int32_t i, int32_t j) { return image.GetBits()[j * image.GetRectWidth() + i]; }

uint32_t WindowPixel(const host::Window& window, int x, int y) {
  return window.Pixels()[y * host::Window::kClientWidth + x];
}

TEST(Image, FreshAndReleasedImagesHaveNoPixels) {
  CMemImage mem;
  EXPECT_FALSE(mem.HasPixels());
  EXPECT_EQ(mem.GetBits(), nullptr);
  mem.Create(3, 2);
  EXPECT_TRUE(mem.HasPixels());
  mem.Release();
  EXPECT_FALSE(mem.HasPixels());
  EXPECT_EQ(mem.GetBits(), nullptr);
  EXPECT_EQ(mem.GetWidth(), 0u);
  EXPECT_EQ(mem.GetRectWidth(), 0);

  host::Window window("test", nullptr);
  window.TakeDamage();
  CDibImage dib;
  dib.BltToWindow(&window);
  dib.Create(&window, 4, 4);
  dib.Release();
  dib.BltToWindow(&window);
  EXPECT_TRUE(RectIsEmpty(window.TakeDamage()));
}

TEST(Image, ZeroSizeCreateHoldsNothing) {
  CMemImage image;
  image.Create(0, 5);
  EXPECT_FALSE(image.HasPixels());
  EXPECT_EQ(image.GetBits(), nullptr);
  EXPECT_EQ(image.GetRectWidth(), 0);
  EXPECT_EQ(image.GetRectHeight(), 5);
}

TEST(Image, CreatedPixelsStartZeroAndPlacedAtOrigin) {
  host::Window window("test", nullptr);
  CDibImage dib;
  dib.Create(&window, 7, 3);
  CMemImage mem;
  mem.Create(5, 2);
  for (CImage* image : {static_cast<CImage*>(&dib), static_cast<CImage*>(&mem)}) {
    RECT r;
    image->GetRect(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, static_cast<int32_t>(image->GetWidth()));
    EXPECT_EQ(r.bottom, static_cast<int32_t>(image->GetHeight()));
    for (int32_t j = 0; j < image->GetRectHeight(); ++j) {
      for (int32_t i = 0; i < image->GetRectWidth(); ++i) EXPECT_EQ(Pixel(*image, i, j), 0u);
    }
  }
}

TEST(Image, ClearsSetEveryPixel) {
  CMemImage image;
  image.Create(3, 3);
  image.ClearOpaque(0x00123456);  // alpha byte 0 is still replaced by 255
  for (int32_t j = 0; j < 3; ++j) {
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Pixel(image, i, j), 0xFF123456u);
  }
  image.ClearBGRA(1, 2, 3, 4);
  EXPECT_EQ(Pixel(image, 2, 2), 0x04030201u);
}

// A clear leaves stretches that already hold its value alone: one stray pixel anywhere
// (first, inside, in the short last stretch) must still be cleared, on a big image too.
TEST(Image, ClearsReachAStrayPixelInEveryStretch) {
  CMemImage image;
  image.Create(800, 600);
  const size_t count = 800 * 600;
  for (size_t stray : {size_t{0}, size_t{1023}, size_t{1024}, size_t{250000}, count - 1}) {
    image.ClearBGRA(0, 0, 0, 0);
    image.GetBits()[stray] = 0x01020304u;
    image.ClearBGRA(0, 0, 0, 0);
    EXPECT_EQ(image.GetBits()[stray], 0u) << stray;
  }
  image.ClearOpaque(0x336699);
  for (size_t at : {size_t{0}, size_t{777}, count - 1}) EXPECT_EQ(image.GetBits()[at], 0xFF336699u) << at;
}

TEST(Image, PitchAndRowsComeFromTheRect) {
  // An animation cel: the logical size is the canvas, the pixels are the rect's.
  CMemImage cel;
  cel.Create(4, 2);
  cel.width = 100;
  cel.height = 80;
  cel.rect = RECT{10, 20, 14, 22};
  cel.GetBits()[5] = 0xFF0000FF;  // row 1, column 1
  CMemImage dst;
  dst.Create(30, 30);
  cel.BltWhole(&dst);
  EXPECT_EQ(Pixel(dst, 11, 21), 0xFF0000FFu);
  EXPECT_EQ(Pixel(dst, 15, 21), 0u);
}

TEST(Image, CopiesAreIndependentPlainImages) {
  CMemImage source;
  source.Create(2, 2);
  source.ClearOpaque(0x112233);
  CImage copy(source);
  EXPECT_EQ(copy.GetBuffer().size, 16u);
  EXPECT_EQ(copy.GetBuffer().capacity, 16u);
  copy.GetBits()[0] = 0;
  EXPECT_EQ(Pixel(source, 0, 0), 0xFF112233u);

  // A window image's pixels are copied too, not only its size.
  host::Window window("test", nullptr);
  CDibImage screen;
  screen.Create(&window, 3, 1);
  screen.ClearBGRA(9, 8, 7, 6);
  CImage shot(screen);
  ASSERT_TRUE(shot.HasPixels());
  EXPECT_EQ(Pixel(shot, 2, 0), 0x06070809u);
  EXPECT_EQ(shot.GetRectWidth(), 3);
}

TEST(Image, RectToWindowReadsFromScreenPoint) {
  host::Window window("test", nullptr);
  CDibImage image;
  image.Create(&window, 4, 4);
  image.rect = RECT{100, 50, 104, 54};
  image.GetBits()[0] = 0xFFAA0000;
  image.GetBits()[5] = 0xFF00BB00;
  window.TakeDamage();
  image.BltRectToWindow(10, 20, 2, 2, &window, 100, 50);
  EXPECT_EQ(WindowPixel(window, 10, 20), 0xFFAA0000u);
  EXPECT_EQ(WindowPixel(window, 11, 21), 0xFF00BB00u);
  const RECT damage = window.TakeDamage();
  EXPECT_EQ(damage.left, 10);
  EXPECT_EQ(damage.top, 20);
  EXPECT_EQ(damage.right, 12);
  EXPECT_EQ(damage.bottom, 22);

  // A block starting outside the image is cut to it, and lands where its pixels belong.
  image.BltRectToWindow(0, 0, 3, 3, &window, 99, 49);
  EXPECT_EQ(WindowPixel(window, 1, 1), 0xFFAA0000u);
  EXPECT_EQ(WindowPixel(window, 0, 0), 0xFF000000u);  // never written: the store's black
}

TEST(Image, WholeImageToItsPlacement) {
  host::Window window("test", nullptr);
  CDibImage image;
  image.Create(&window, 800, 600);
  image.ClearOpaque(0x445566);
  image.BltToWindow(&window);
  EXPECT_EQ(WindowPixel(window, 0, 0), 0xFF445566u);
  EXPECT_EQ(WindowPixel(window, 799, 599), 0xFF445566u);
}

TEST(Image, RectLargerThanPixelsIsNeverWalked) {
  // A damaged picture: the rect claims more pixels than the buffer holds.
  CMemImage broken;
  broken.Create(2, 2);
  broken.ClearOpaque(0xFFFFFF);
  broken.rect = RECT{0, 0, 100, 100};
  CMemImage dst;
  dst.Create(100, 100);
  broken.BltWhole(&dst);
  broken.ClearOpaque(0);
  EXPECT_FALSE(broken.HitTest(1, 1));
  EXPECT_EQ(Pixel(dst, 0, 0), 0u);
  EXPECT_EQ(broken.DrawablePixels(), nullptr);
}

}  // namespace
