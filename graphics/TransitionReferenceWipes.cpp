// Reference kernels of the fades, the inversion and the wipes that copy strips, stairs,
// slid rows and tiles: one pixel at a time, in the order each is defined. Slow on purpose;
// the fast sets are checked against them byte for byte.
#include <cstdint>

#include "graphics/TransitionArgs.h"
#include "graphics/TransitionSets.h"

namespace {
namespace ref {

using namespace transition_args;

void CopyPixel(const uint32_t* src, uint32_t* dst, int32_t w, int64_t x, int64_t y) {
  const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
  dst[i] = src[i];
}

bool FadeToWhite(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                 int32_t period) {
  if (!UsualArgs(src, w, h, dst, dw, dh, step, period)) return false;
  const uint32_t k = FadeToWhiteAmount(step, period);
  for (size_t i = 0; i < PixelCount(w, h); ++i) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t v = ((src[i] >> shift) & 0xFF) + k;
      out |= (v > 255 ? 255 : v) << shift;
    }
    dst[i] = out;
  }
  return true;
}

bool AddFadeOut(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2, uint32_t* dst,
                int32_t dw, int32_t dh, int32_t step, int32_t period) {
  if (!TwoSourceArgs(src, w, h, src2, w2, h2, dst, dw, dh, step, period)) return false;
  const uint32_t k = StepLevel(step, period);
  for (size_t i = 0; i < PixelCount(w, h); ++i) dst[i] = AddScaledPixel(src[i], src2[i], 255 - k);
  return true;
}

bool InvertImage(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                 int32_t period) {
  if (!UsualArgs(src, w, h, dst, dw, dh, step, period)) return false;
  for (size_t i = 0; i < PixelCount(w, h); ++i) dst[i] = ~src[i];
  return false;  // one step is the whole effect
}

// Calls visit(x) for the columns of the strips: mode 0 the first `count` columns of
// every strip from x = 0, mode 1 the last `count` of every strip ending at w, w - period...
template <class Visit>
void VisitStripColumns(int32_t w, int32_t period, int32_t count, int32_t mode, Visit visit) {
  if (mode == 0) {
    for (int64_t s = 0; s < w; s += period) {
      for (int64_t c = 0; c < count; ++c) {
        if (s + c < w) visit(s + c);
      }
    }
  } else {
    for (int64_t e = w; e > 0; e -= period) {
      for (int64_t c = 1; c <= count; ++c) {
        if (e - c >= 0) visit(e - c);
      }
    }
  }
}

bool BlindWipe(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
               int32_t period, int32_t mode) {
  if (!StripArgs(src, w, h, dst, dw, dh, step, period, mode, 3)) return false;
  if (step == period) {
    CopyAll(src, dst, w, h);
    return true;
  }
  if (mode <= 1) {
    for (int64_t y = 0; y < h; ++y) {
      VisitStripColumns(w, period, step, mode, [&](int64_t x) { CopyPixel(src, dst, w, x, y); });
    }
  } else {
    // Bands of rows, the same rule turned on its side.
    VisitStripColumns(h, period, step, mode - 2, [&](int64_t y) {
      for (int64_t x = 0; x < w; ++x) CopyPixel(src, dst, w, x, y);
    });
  }
  return true;
}

// One row's run of a stair: mode 0 the columns [o + j * period, o + j * period + step - 1]
// while the start is below w, mode 1 [x1 - step, x1 - 1] for x1 = w - o, w - o - period...
// while x1 > 0; columns outside the image are left out.
void StairRow(const uint32_t* src, uint32_t* dst, int32_t w, int64_t y, int32_t step, int32_t period, int32_t mode) {
  const int64_t o = y % period + 1 - step;
  auto copy = [&](int64_t x) {
    if (x >= 0 && x < w) CopyPixel(src, dst, w, x, y);
  };
  if (mode == 0) {
    for (int64_t start = o; start < w; start += period) {
      for (int64_t x = start; x <= start + step - 1; ++x) copy(x);
    }
  } else {
    for (int64_t x1 = w - o; x1 > 0; x1 -= period) {
      for (int64_t x = x1 - step; x <= x1 - 1; ++x) copy(x);
    }
  }
}

bool StairWipe(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
               int32_t period, int32_t mode) {
  if (!StripArgs(src, w, h, dst, dw, dh, step, period, mode, 1)) return false;
  if (step == period) {
    CopyAll(src, dst, w, h);
    return true;
  }
  for (int64_t y = 0; y < h; ++y) StairRow(src, dst, w, y, step, period, mode);
  return true;
}

bool StairWipeBoth(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                   int32_t period) {
  if (!StripArgs(src, w, h, dst, dw, dh, step, period, 0, 0)) return false;
  if (step == period) {
    CopyAll(src, dst, w, h);
    return true;
  }
  for (int64_t y = 0; y < h; ++y) {
    StairRow(src, dst, w, y, step, period, 1);
    StairRow(src, dst, w, y, step, period, 0);
  }
  return true;
}

bool BlindWipeAdd(const uint32_t* src, int32_t w, int32_t h, const uint32_t* src2, int32_t w2, int32_t h2,
                  uint32_t* dst, int32_t dw, int32_t dh, int32_t step, int32_t period, int32_t mode) {
  if (!StripArgs(src, w, h, dst, dw, dh, step, period, mode, 1) || !SameImages(src, w, h, src2, w2, h2)) return false;
  const uint32_t k = BlindAddAmount(step, period);
  // Mode 1 takes the strips from the left (the blind wipe's mode 0), mode 0 from the right.
  for (int64_t y = 0; y < h; ++y) {
    VisitStripColumns(w, period, step, mode == 1 ? 0 : 1, [&](int64_t x) {
      const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
      dst[i] = AddScaledPixel(src[i], src2[i], k);
    });
  }
  return true;
}

bool InterlaceSlide(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                    int32_t period) {
  if (!UsualArgs(src, w, h, dst, dw, dh, step, period) || step > w) return false;
  const int64_t offset = InterlaceOffset(step, period, w);
  for (int64_t y = 0; y < h; ++y) {
    const uint32_t* s = src + static_cast<size_t>(y) * w;
    uint32_t* d = dst + static_cast<size_t>(y) * w;
    for (int64_t x = 0; x < w; ++x) {
      if (y % 2 == 0 && x + offset < w) d[x] = s[x + offset];
      if (y % 2 == 1 && x >= offset) d[x] = s[x - offset];
    }
  }
  return true;
}

bool TileReveal(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh, int32_t step,
                int32_t period) {
  if (!UsualArgs(src, w, h, dst, dw, dh, step, period) || step > w) return false;
  if (step == period) {
    CopyAll(src, dst, w, h);
    return false;
  }
  for (int64_t ty = 0; ty < h; ty += period) {
    for (int64_t tx = 0; tx < w; tx += period) {
      for (int64_t by = 0; by < step; ++by) {
        for (int64_t bx = 0; bx < step; ++bx) {
          if (tx + bx < w && ty + by < h) CopyPixel(src, dst, w, tx + bx, ty + by);
        }
      }
    }
  }
  return true;
}

}  // namespace ref
}  // namespace

void AddReferenceWipes(TransitionKernelSet& set) {
  set.fadeToWhite = ref::FadeToWhite;
  set.addFadeOut = ref::AddFadeOut;
  set.invertImage = ref::InvertImage;
  set.blindWipe = ref::BlindWipe;
  set.stairWipe = ref::StairWipe;
  set.stairWipeBoth = ref::StairWipeBoth;
  set.blindWipeAdd = ref::BlindWipeAdd;
  set.interlaceSlide = ref::InterlaceSlide;
  set.tileReveal = ref::TileReveal;
}
