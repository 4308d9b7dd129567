// The fast kernel sets against the reference at the edges of their own paths: every
// width from 1 to 70 (the vector loops' remainders), mosaic blocks of every size around
// the 16-bit sums' limit, and the zoom at the scales and placements where its boxes,
// its rows and its columns are cut.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "graphics/TransitionKernels.h"
#include "tests/graphics/TransitionTestSets.h"

namespace {

std::vector<uint32_t> RandomPixels(std::mt19937& rng, size_t n) {
  std::vector<uint32_t> p(n);
  for (uint32_t& v : p) v = rng();
  return p;
}

TEST(TransitionFastEdges, MosaicOfEveryWidthAndBlockSize) {
  std::mt19937 rng(16);
  for (const TransitionKernelSet* set : FastTransitionSets()) {
    for (int32_t w = 1; w <= 70; ++w) {
      for (int32_t h : {1, 2, 3, 15, 17}) {
        const std::vector<uint32_t> src = RandomPixels(rng, static_cast<size_t>(w) * h);
        const std::vector<uint32_t> start = RandomPixels(rng, src.size());
        // 1 to 17: the blocks of 2 x 2 of their own, the odd ones, 14 x 14 (its sums
        // divided the long way), 16 x 16 the last in 16-bit lanes, 17 x 17 past them.
        for (int32_t step = 1; step <= 17; ++step) {
          std::vector<uint32_t> ref = start, fast = start;
          const bool r = ReferenceTransitionKernels().mosaic(src.data(), w, h, ref.data(), w, h, step, 17);
          const bool f = set->mosaic(src.data(), w, h, fast.data(), w, h, step, 17);
          const std::string where = std::string(set->name) + " mosaic " + std::to_string(w) + "x" + std::to_string(h) +
                                    " step " + std::to_string(step);
          ASSERT_EQ(f, r) << where;
          ASSERT_EQ(fast, ref) << where;
        }
      }
    }
  }
}

// One zoom in both sets onto a destination filled alike, compared whole.
void ExpectZoomAsReference(const TransitionKernelSet& set, const std::vector<uint32_t>& src, int32_t w, int32_t h,
                           int32_t dw, int32_t dh, double scale, int32_t cx, int32_t cy, uint8_t bilinear) {
  std::vector<uint32_t> ref(static_cast<size_t>(dw) * dh, 0x5A5A5A5A), fast = ref;
  const bool r = ReferenceTransitionKernels().zoomImage(src.data(), w, h, ref.data(), dw, dh, scale, cx, cy, bilinear);
  const bool f = set.zoomImage(src.data(), w, h, fast.data(), dw, dh, scale, cx, cy, bilinear);
  const std::string where = std::string(set.name) + " zoom " + std::to_string(w) + "x" + std::to_string(h) + " into " +
                            std::to_string(dw) + "x" + std::to_string(dh) + " by " + std::to_string(scale) + " about " +
                            std::to_string(cx) + "," + std::to_string(cy) + (bilinear ? " filtered" : " nearest");
  ASSERT_EQ(f, r) << where;
  ASSERT_EQ(fast, ref) << where;
}

TEST(TransitionFastEdges, ShrinkingZoomOfEveryWidth) {
  std::mt19937 rng(103);
  // Halves (boxes of 2 x 2 side by side), thirds, the thumbnail's fifth, boxes of 14
  // (divided the long way), 16 and 17, one a box of one pixel, and scales whose boxes
  // do not line up.
  const double scales[] = {0.5, 1.0 / 3, 0.25, 0.2, 1.0 / 14, 1.0 / 16, 1.0 / 17, 0.7, 0.45, 0.999, 0.3};
  for (const TransitionKernelSet* set : FastTransitionSets()) {
    for (int32_t w = 1; w <= 70; ++w) {
      const int32_t h = 1 + w % 9 * 3;  // 1 to 25 rows: the bottom rows' boxes cut too
      const std::vector<uint32_t> src = RandomPixels(rng, static_cast<size_t>(w) * h);
      for (double scale : scales) {
        for (uint8_t bilinear = 0; bilinear < 2; ++bilinear) {
          // About the top-left, the centre and the far corner, into the source's size;
          // into a narrower destination so that the columns are cut on the right, and
          // about a centre before the picture so that they are cut on the left.
          ExpectZoomAsReference(*set, src, w, h, w, h, scale, 0, 0, bilinear);
          ExpectZoomAsReference(*set, src, w, h, w, h, scale, -w, -h, bilinear);
          ExpectZoomAsReference(*set, src, w, h, w, h, scale, w / 2, h / 2, bilinear);
          ExpectZoomAsReference(*set, src, w, h, w, h, scale, w - 1, h - 1, bilinear);
          ExpectZoomAsReference(*set, src, w, h, 1 + w / 3, 1 + h / 2, scale, w / 2, h / 2, bilinear);
        }
      }
    }
  }
}

TEST(TransitionFastEdges, ZoomInOfEveryWidth) {
  std::mt19937 rng(108);
  // Exactly 1 (no fraction anywhere), just above it, the thirds of 1.5 whose mix rounds
  // either way, the halves of 2, and scales so large that every group of four columns
  // reads one or two source pixels.
  const double scales[] = {1.0, 1.0000001, 1.5, 2.0, 3.0, 7.25, 50.0};
  for (const TransitionKernelSet* set : FastTransitionSets()) {
    for (int32_t w = 1; w <= 70; ++w) {
      const int32_t h = 1 + (w * 7) % 23;
      const std::vector<uint32_t> src = RandomPixels(rng, static_cast<size_t>(w) * h);
      for (double scale : scales) {
        for (uint8_t bilinear = 0; bilinear < 2; ++bilinear) {
          // About the top-left and the far corner (columns held at the right edge);
          // about a centre before the picture (positions below 0, held at the left edge
          // with negative fractions); into a smaller and a larger destination.
          ExpectZoomAsReference(*set, src, w, h, w, h, scale, 0, 0, bilinear);
          ExpectZoomAsReference(*set, src, w, h, w, h, scale, w - 1, h - 1, bilinear);
          ExpectZoomAsReference(*set, src, w, h, w, h, scale, -w, -h, bilinear);
          ExpectZoomAsReference(*set, src, w, h, 1 + w / 2, 1 + h / 3, scale, w / 2, h / 2, bilinear);
          ExpectZoomAsReference(*set, src, w, h, w + 5, h + 2, scale, w / 3, h / 2, bilinear);
        }
      }
    }
  }
}

// Pictures whose filtered values land exactly on whole numbers at thirds and halves:
// steps of 3 across and down, flat areas beside 0 and 255, and a checker of 0 and 255.
// There the doubles' last bit decides the byte, so any shortcut that computes the mix
// another way (less precise, or in another order) shows here first.
std::vector<uint32_t> IntegerLandingPixels(int kind, int32_t w, int32_t h) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint32_t b = 0, g = 0, r = 0;
      if (kind == 0) {  // steps of 3: the blue across, the green down, the red both ways
        b = static_cast<uint32_t>(3 * x % 256);
        g = static_cast<uint32_t>(3 * y % 256);
        r = static_cast<uint32_t>(255 - 3 * (x + y) % 256);
      } else if (kind == 1) {  // flat bands of 0, 255 and 96, with one column and row of 1
        b = x < w / 3 ? 0 : (x < 2 * w / 3 ? 255 : 96);
        g = y < h / 2 ? 255 : 0;
        r = x == w / 2 || y == h / 2 ? 1 : 255;
      } else {  // a checker of 0 and 255, the channels out of step
        b = (x + y) % 2 ? 255 : 0;
        g = (x / 2 + y) % 2 ? 255 : 0;
        r = (x + y / 3) % 2 ? 255 : 0;
      }
      p[static_cast<size_t>(y) * w + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  return p;
}

TEST(TransitionFastEdges, FilteredZoomInWhereTheMixLandsOnWholeNumbers) {
  std::vector<double> scales = {1.5, 2.0, 3.0};
  for (int k = 1; k < 30; ++k) scales.push_back(1 + k / 30.0);
  struct Size {
    int32_t w, h;
  };
  const Size sizes[] = {{37, 11}, {61, 9}, {9, 25}};
  for (const TransitionKernelSet* set : FastTransitionSets()) {
    for (int kind = 0; kind < 3; ++kind) {
      for (const Size& s : sizes) {
        const std::vector<uint32_t> src = IntegerLandingPixels(kind, s.w, s.h);
        for (double scale : scales) {
          // About the middle, next to each corner, and on the last column and row.
          ExpectZoomAsReference(*set, src, s.w, s.h, s.w, s.h, scale, s.w / 2, s.h / 2, 1);
          ExpectZoomAsReference(*set, src, s.w, s.h, s.w, s.h, scale, 1, 1, 1);
          ExpectZoomAsReference(*set, src, s.w, s.h, s.w, s.h, scale, s.w - 2, s.h - 2, 1);
          ExpectZoomAsReference(*set, src, s.w, s.h, s.w, s.h, scale, s.w - 1, 0, 1);
        }
      }
    }
  }
}

TEST(TransitionFastEdges, ZoomInOfAScreenAsTheTransitionStepsIt) {
  // The zoom of a whole screen as kind 15 steps it from 1 to 2 in 30 frames, each scale
  // the sum of the steps before it (so never quite a round number), about the centre.
  std::mt19937 rng(1515);
  const int32_t w = 800, h = 600;
  const std::vector<uint32_t> src = RandomPixels(rng, static_cast<size_t>(w) * h);
  for (const TransitionKernelSet* set : FastTransitionSets()) {
    double scale = 1.0;
    for (int frame = 0; frame < 30; ++frame, scale += 1.0 / 30) {
      if (frame % 7 == 0) ExpectZoomAsReference(*set, src, w, h, w, h, scale, w / 2, h / 2, 1);
    }
  }
}

}  // namespace
