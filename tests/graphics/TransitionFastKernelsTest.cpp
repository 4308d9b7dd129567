// Every fast kernel set against the reference, byte for byte, on random pictures of odd
// widths, at every step of a period (and past both ends), for every kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "graphics/TransitionKernels.h"
#include "tests/graphics/TransitionTestSets.h"

namespace {

// Runs a kernel twice from identical random buffers, once in the reference set and once in a fast
// set, and asserts that the return value and the destination agree. Kinds() wraps kernels with
// different argument lists into one Call signature, so a single loop can drive them over sizes and
// steps. The zoom takes a scale and a centre in place of step and period and so has a test of its
// own. The generators have fixed seeds, and the destination's starting content is part of the
// input, because many kernels leave some pixels alone.
struct Pictures {
  int32_t w, h;
  std::vector<uint32_t> src, src2, dst;
  std::vector<uint8_t> mask;
};

// Gives the two sources, the destination and the mask the same size. The pixels take the
// generator's full 32 bits, so alpha is random too and a kernel that mishandles it is noticed. The
// four draws per pixel are interleaved, so adding or dropping one changes every later picture of
// the run.
Pictures RandomPictures(std::mt19937& rng, int32_t w, int32_t h) {
  Pictures p{w, h, {}, {}, {}, {}};
  const size_t n = static_cast<size_t>(w) * h;
  for (size_t i = 0; i < n; ++i) {
    p.src.push_back(rng());
    p.src2.push_back(rng());
    p.dst.push_back(rng());
    p.mask.push_back(static_cast<uint8_t>(rng()));
  }
  return p;
}

// One call of a kernel of the set at (step, period); the destination is the pictures'.
using Call = std::function<bool(const TransitionKernelSet&, Pictures&, int32_t step, int32_t period)>;

struct Kind {
  const char* name;
  Call call;
};

// Built once, on the first call, and kept for the whole run, so the returned reference stays
// valid. The lambdas outlive the loops that make them, which is why they capture mode by value.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = [] {
    std::vector<Kind> k;
    k.push_back({"fade to white", [](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                   return s.fadeToWhite(p.src.data(), p.w, p.h, p.dst.data(), p.w, p.h, st, pe);
                 }});
    k.push_back({"add fade out", [](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                   return s.addFadeOut(p.src.data(), p.w, p.h, p.src2.data(), p.w, p.h, p.dst.data(), p.w, p.h, st, pe);
                 }});
    k.push_back({"invert", [](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                   return s.invertImage(p.src.data(), p.w, p.h, p.dst.data(), p.w, p.h, st, pe);
                 }});
    for (int mode = 0; mode < 4; ++mode) {
      k.push_back({"blind", [mode](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                     return s.blindWipe(p.src.data(), p.w, p.h, p.dst.data(), p.w, p.h, st, pe, mode);
                   }});
    }
    for (int mode = 0; mode < 2; ++mode) {
      k.push_back({"stair", [mode](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                     return s.stairWipe(p.src.data(), p.w, p.h, p.dst.data(), p.w, p.h, st, pe, mode);
                   }});
      k.push_back({"blind add", [mode](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                     return s.blindWipeAdd(p.src.data(), p.w, p.h, p.src2.data(), p.w, p.h, p.dst.data(), p.w, p.h, st,
                                           pe, mode);
                   }});
    }
    k.push_back({"stairs both", [](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                   return s.stairWipeBoth(p.src.data(), p.w, p.h, p.dst.data(), p.w, p.h, st, pe);
                 }});
    k.push_back({"interlace", [](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                   return s.interlaceSlide(p.src.data(), p.w, p.h, p.dst.data(), p.w, p.h, st, pe);
                 }});
    k.push_back({"tiles", [](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                   return s.tileReveal(p.src.data(), p.w, p.h, p.dst.data(), p.w, p.h, st, pe);
                 }});
    k.push_back({"mosaic", [](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                   return s.mosaic(p.src.data(), p.w, p.h, p.dst.data(), p.w, p.h, st, pe);
                 }});
    k.push_back({"mask blend", [](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                   return s.maskBlend(p.src.data(), p.w, p.h, p.src2.data(), p.w, p.h, p.dst.data(), p.w, p.h,
                                      p.mask.data(), p.w, p.h, st, pe);
                 }});
    k.push_back({"mask threshold", [](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                   return s.maskThreshold(p.src.data(), p.w, p.h, p.dst.data(), p.w, p.h, p.mask.data(), p.w, p.h, st,
                                          pe);
                 }});
    for (int mode = 0; mode < 4; ++mode) {
      // The slide runs from -period to period, so it also slides back.
      k.push_back({"mask slide", [mode](const TransitionKernelSet& s, Pictures& p, int32_t st, int32_t pe) {
                     // With period 8 the loop's steps -1 to 9 become -10, -8 and so on up to 10,
                     // so the slide moves by twos and passes both ends.
                     return s.maskSlide(p.src.data(), p.w, p.h, p.src2.data(), p.w, p.h, p.dst.data(), p.w, p.h,
                                        p.mask.data(), p.w, p.h, 2 * st - pe, pe, mode);
                   }});
    }
    return k;
  }();
  return kinds;
}

TEST(TransitionFastKernels, EveryKindGivesTheReferenceBytes) {
  std::mt19937 rng(19);
  const int32_t widths[] = {1, 3, 5, 7, 9, 13, 17, 31, 33, 37};
  const int32_t heights[] = {1, 2, 5, 9};
  for (const TransitionKernelSet* set : FastTransitionSets()) {
    for (const Kind& kind : Kinds()) {
      for (int32_t w : widths) {
        for (int32_t h : heights) {
          const Pictures start = RandomPictures(rng, w, h);
          // Between 1 and w + 3, so some periods are wider than the picture. Several kernels
          // refuse those, and the fast set has to refuse them in the same way.
          const int32_t period = 1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(w + 3));
          // Starts one step early and ends one step late, so the handling of steps outside the
          // period is compared as well.
          for (int32_t step = -1; step <= period + 1; ++step) {
            // Both copies begin with the same random destination. A pixel that only one kernel
            // writes, or that both should leave alone, therefore shows up in the comparison.
            Pictures ref = start, fast = start;
            const bool refResult = kind.call(ReferenceTransitionKernels(), ref, step, period);
            const bool fastResult = kind.call(*set, fast, step, period);
            const std::string where = std::string(set->name) + " " + kind.name + " " + std::to_string(w) + "x" +
                                      std::to_string(h) + " step " + std::to_string(step) + " of " +
                                      std::to_string(period);
            // The result is compared before the pixels, so a kernel that refuses a call the other
            // accepts is reported as that.
            ASSERT_EQ(fastResult, refResult) << where;
            ASSERT_EQ(fast.dst, ref.dst) << where;
          }
        }
      }
    }
  }
}

TEST(TransitionFastKernels, ZoomGivesTheReferenceBytes) {
  std::mt19937 rng(15);
  // The standard fixes the engine's sequence but not how this distribution uses it, so the same
  // seed may give other scales with another standard library.
  std::uniform_real_distribution<double> scales(0.05, 3.0);
  const int32_t widths[] = {1, 3, 7, 13, 33, 61};
  for (const TransitionKernelSet* set : FastTransitionSets()) {
    for (int32_t w : widths) {
      for (int32_t h : {1, 4, 9, 23}) {
        for (int trial = 0; trial < 12; ++trial) {
          const Pictures start = RandomPictures(rng, w, h);
          // Some scales on the edges the kernel treats apart, the others at random.
          const double scale = trial == 0 ? 1.0 : (trial == 1 ? 0.5 : (trial == 2 ? 2.0 : scales(rng)));
          // The centre is always a pixel of the source: the remainder runs from 0 to w - 1, and
          // likewise for the rows below.
          const int32_t cx = static_cast<int32_t>(rng() % static_cast<uint32_t>(w));
          const int32_t cy = static_cast<int32_t>(rng() % static_cast<uint32_t>(h));
          // Destinations of the source's size and of others, so the cut to the destination is exercised.
          const int32_t dw = trial % 3 == 0 ? w : 1 + static_cast<int32_t>(rng() % 40);
          // Trials 0, 3, 6 and 9 keep the source's size; the others take 1 to 30 rows and 1 to 40
          // columns, smaller or larger than the source.
          const int32_t dh = trial % 3 == 0 ? h : 1 + static_cast<int32_t>(rng() % 30);
          for (uint8_t bilinear = 0; bilinear < 2; ++bilinear) {
            // Both start from the same fill, so a zoom that covers fewer or more pixels than the
            // reference differs even where no picture was drawn.
            std::vector<uint32_t> ref(static_cast<size_t>(dw) * dh, 0x5A5A5A5A), fast = ref;
            const bool r = ReferenceTransitionKernels().zoomImage(start.src.data(), w, h, ref.data(), dw, dh, scale,
                                                                 cx, cy, bilinear);
            const bool f = set->zoomImage(start.src.data(), w, h, fast.data(), dw, dh, scale, cx, cy, bilinear);
            const std::string where = std::string(set->name) + " zoom " + std::to_string(w) + "x" + std::to_string(h) +
                                      " by " + std::to_string(scale) + " about " + std::to_string(cx) + "," +
                                      std::to_string(cy) + (bilinear ? " bilinear" : " nearest");
            ASSERT_EQ(f, r) << where;
            ASSERT_EQ(fast, ref) << where;
          }
        }
      }
    }
  }
}

}  // namespace
