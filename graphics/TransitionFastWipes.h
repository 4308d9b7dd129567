/*
 * Draws one step of a screen transition by copying runs of 32-bit pixels with memcpy or handing
 * them to the vector routines of Rows. Each kernel first has transition_args check its arguments
 * and returns false, with the destination untouched, when they are refused. The plain wipes then
 * work out which columns or rows are revealed and copy just those, so the rest of the destination
 * keeps its earlier content. Nothing is remembered between calls. Fill puts the kernels into a
 * TransitionKernelSet, through which callers reach them.
 */
#pragma once
// The fast fades, inversion and wipes: whole runs of pixels copied at a time, the
// arithmetic on vector rows (Rows: TransitionRows of one instruction set). Included only
// by the per-instruction-set kernel files; internal linkage.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/TransitionArgs.h"
#include "graphics/TransitionKernels.h"

namespace {

template <class Rows>
struct FastWipes {
  // Pixel index in a picture whose rows follow each other without padding; it serves source and
  // destination alike because both are w wide. y is widened before the multiplication, so large
  // pictures do not overflow 32 bits. x and y must not be negative.
  static size_t At(int32_t w, int64_t x, int64_t y) { return static_cast<size_t>(y) * w + static_cast<size_t>(x); }

  // The columns [x0, x1) of row y, cut to the picture.
  static void CopyRun(const uint32_t* src, uint32_t* dst, int32_t w, int64_t y, int64_t x0, int64_t x1) {
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, w);
    // A run wholly outside the picture ends up with x1 <= x0; without the test the negative length
    // would turn into a huge size_t. The stair run [-2, 1) becomes [0, 1) and copies one pixel of
    // 4 bytes.
    if (x1 > x0) std::memcpy(dst + At(w, x0, y), src + At(w, x0, y), static_cast<size_t>(x1 - x0) * 4);
  }

  // Calls run(x0, x1) for each strip's part: mode 0 the first count columns of every
  // strip from 0, mode 1 the last count of every strip ending at w, w - period, ...
  template <class Run>
  static void StripRuns(int32_t w, int32_t period, int32_t count, int32_t mode, Run run) {
    // With this guard every run handed out has x0 < x1, which the row copy in BlindWipe relies on,
    // as it does no clipping of its own.
    if (count <= 0) return;
    // With w = 10, period = 4 and count = 3, mode 0 gives [0, 3), [4, 7), [8, 10) and mode 1 gives
    // [7, 10), [3, 6), [0, 2): the strip cut short lies at the far end from where counting starts.
    if (mode == 0) {
      for (int64_t s = 0; s < w; s += period) run(s, std::min<int64_t>(s + count, w));
    } else {
      for (int64_t e = w; e > 0; e -= period) run(std::max<int64_t>(e - count, 0), e);
    }
  }

  static bool FadeToWhite(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                          int32_t step, int32_t period) {
    if (!transition_args::UsualArgs(src, w, h, dst, dw, dh, step, period)) return false;
    Rows::AddConstant(dst, src, transition_args::PixelCount(w, h), transition_args::FadeToWhiteAmount(step, period));
    return true;
  }

  static bool AddFadeOut(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                         uint32_t* dst, int32_t dw, int32_t dh, int32_t step, int32_t period) {
    if (!transition_args::TwoSourceArgs(src, w, h, src2, w2, h2, dst, dw, dh, step, period)) return false;
    // The weight of src2 is what the step's level leaves of 255, so src2 fades while src stays at
    // full strength.
    Rows::AddScaled(dst, src, src2, transition_args::PixelCount(w, h), 255 - transition_args::StepLevel(step, period));
    return true;
  }

  static bool InvertImage(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                          int32_t step, int32_t period) {
    if (!transition_args::UsualArgs(src, w, h, dst, dw, dh, step, period)) return false;
    Rows::Invert(dst, src, transition_args::PixelCount(w, h));
    // False here means finished, not refused: the inversion has been drawn and needs no further
    // step. step and period are checked but do not change the picture.
    return false;
  }

  static bool BlindWipe(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                        int32_t step, int32_t period, int32_t mode) {
    if (!transition_args::StripArgs(src, w, h, dst, dw, dh, step, period, mode, 3)) return false;
    if (step == period) {
      transition_args::CopyAll(src, dst, w, h);
      return true;
    }
    if (mode <= 1) {
      for (int64_t y = 0; y < h; ++y) StripRuns(w, period, step, mode, [&](int64_t a, int64_t b) { CopyRun(src, dst, w, y, a, b); });
    } else {
      // Here the strips are made of rows, so StripRuns gets h as its length and modes 2 and 3
      // become its 0 and 1. Full rows are contiguous, so each strip is a single memcpy.
      StripRuns(h, period, step, mode - 2, [&](int64_t a, int64_t b) {
        std::memcpy(dst + At(w, 0, a), src + At(w, 0, a), static_cast<size_t>(b - a) * w * 4);
      });
    }
    return true;
  }

  // One row's stair runs (see the reference for the rule).
  static void StairRow(const uint32_t* src, uint32_t* dst, int32_t w, int64_t y, int32_t step, int32_t period,
                       int32_t mode) {
    if (step <= 0) return;
    // Left end of the row's first run, often negative. With period = 8 and step = 3, row 0 gets
    // [-2, 1) and [6, 9), row 1 gets [-1, 2) and [7, 10). The right ends do not depend on step, so
    // the runs grow leftward.
    const int64_t o = y % period + 1 - step;
    if (mode == 0) {
      for (int64_t start = o; start < w; start += period) CopyRun(src, dst, w, y, start, start + step);
    } else {
      // The mirror image: the run ends at w - o, and its left end w - 1 - y % period stays put
      // while step grows. Starting there misses nothing, since the next run to the right would
      // begin at w or beyond.
      for (int64_t x1 = w - o; x1 > 0; x1 -= period) CopyRun(src, dst, w, y, x1 - step, x1);
    }
  }

  static bool StairWipe(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                        int32_t step, int32_t period, int32_t mode) {
    if (!transition_args::StripArgs(src, w, h, dst, dw, dh, step, period, mode, 1)) return false;
    if (step == period) {
      transition_args::CopyAll(src, dst, w, h);
      return true;
    }
    for (int64_t y = 0; y < h; ++y) StairRow(src, dst, w, y, step, period, mode);
    return true;
  }

  static bool StairWipeBoth(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                            int32_t step, int32_t period) {
    if (!transition_args::StripArgs(src, w, h, dst, dw, dh, step, period, 0, 0)) return false;
    if (step == period) {
      transition_args::CopyAll(src, dst, w, h);
      return true;
    }
    for (int64_t y = 0; y < h; ++y) {
      // Where the two directions overlap they copy the same source pixels, so their order does not
      // affect the result.
      StairRow(src, dst, w, y, step, period, 1);
      StairRow(src, dst, w, y, step, period, 0);
    }
    return true;
  }

  static bool BlindWipeAdd(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                           uint32_t* dst, int32_t dw, int32_t dh, int32_t step, int32_t period, int32_t mode) {
    if (!transition_args::StripArgs(src, w, h, dst, dw, dh, step, period, mode, 1) ||
        !transition_args::SameImages(src, w, h, src2, w2, h2)) {
      return false;
    }
    // The strips are the same columns in every row: one word per column says which.
    std::vector<uint32_t> strips(static_cast<size_t>(w), 0);
    // The modes are numbered the other way round from BlindWipe: 1 counts strips from the left, 0
    // from the right. A step of 0 leaves the mask all zero.
    StripRuns(w, period, step, mode == 1 ? 0 : 1,
              [&](int64_t a, int64_t b) { std::fill(strips.begin() + a, strips.begin() + b, 0xFFFFFFFFu); });
    const uint32_t k = transition_args::BlindAddAmount(step, period);
    for (int64_t y = 0; y < h; ++y) {
      const size_t i = At(w, 0, y);
      Rows::AddScaledWhere(dst + i, src + i, src2 + i, strips.data(), static_cast<size_t>(w), k);
    }
    return true;
  }

  static bool InterlaceSlide(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                             int32_t step, int32_t period) {
    if (!transition_args::UsualArgs(src, w, h, dst, dw, dh, step, period) || step > w) return false;
    const int32_t offset = transition_args::InterlaceOffset(step, period, w);
    // Nothing of the picture is in view yet; the destination stays as it is and the transition
    // goes on.
    if (offset >= w) return true;
    const size_t n = static_cast<size_t>(w - offset);
    for (int64_t y = 0; y < h; ++y) {
      // With w = 10 and offset = 4, even rows put source columns 4 to 9 at 0 to 5, and odd rows
      // put source columns 0 to 5 at 4 to 9.
      if (y % 2 == 0) {
        std::memcpy(dst + At(w, 0, y), src + At(w, offset, y), n * 4);
      } else {
        std::memcpy(dst + At(w, offset, y), src + At(w, 0, y), n * 4);
      }
    }
    return true;
  }

  static bool TileReveal(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                         int32_t step, int32_t period) {
    if (!transition_args::UsualArgs(src, w, h, dst, dw, dh, step, period) || step > w) return false;
    if (step == period) {
      transition_args::CopyAll(src, dst, w, h);
      // Unlike the blind and stair wipes, this one reports its own end: the full picture has been
      // drawn, yet the result is false.
      return false;
    }
    for (int64_t y = 0; y < h; ++y) {
      if (y % period >= step) continue;
      StripRuns(w, period, step, 0, [&](int64_t a, int64_t b) { CopyRun(src, dst, w, y, a, b); });
    }
    return true;
  }

  // Sets only these nine entries. The name and the zoom, mosaic and mask entries are left alone
  // and must be filled elsewhere before the set is used.
  static void Fill(TransitionKernelSet& set) {
    set.fadeToWhite = FadeToWhite;
    set.addFadeOut = AddFadeOut;
    set.invertImage = InvertImage;
    set.blindWipe = BlindWipe;
    set.stairWipe = StairWipe;
    set.stairWipeBoth = StairWipeBoth;
    set.blindWipeAdd = BlindWipeAdd;
    set.interlaceSlide = InterlaceSlide;
    set.tileReveal = TileReveal;
  }
};

}  // namespace
