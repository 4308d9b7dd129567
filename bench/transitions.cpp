// One step of every transition kind on an 800 x 600 screen, and of the display object's
// cross-fade with its presentation, against pixman's OVER (a8r8g8b8 onto x8r8g8b8) of a
// whole frame in the same run: the counter x_over is a step's time over OVER's. Steps are
// taken in the middle of a 30-frame transition.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "bench/BenchPictures.h"
#include "graphics/Image.h"
#include "graphics/TransitionKernels.h"
#include "host/Window.h"
#include "screens/Screen.h"

#if CORVANEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

using namespace bench_pictures;

constexpr int32_t kPeriod = 30, kStep = 15;

using Clock = std::chrono::steady_clock;

// A radial mask, as the sample game's.
std::vector<uint8_t> RadialMask() {
  std::vector<uint8_t> m(kPixels);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int dx = x - kW / 2, dy = y - kH / 2;
      m[static_cast<size_t>(y) * kW + x] = static_cast<uint8_t>(std::min(255, (dx * dx + dy * dy) / 1000));
    }
  }
  return m;
}

struct Screens {
  std::vector<uint32_t> next = OpaquePixels(1), old = OpaquePixels(2), screen = OpaquePixels(3);
  std::vector<uint8_t> mask = RadialMask();
};

Screens& Shared() {
  static Screens s;
  return s;
}

// One full-frame OVER, for the ratios.
struct Over {
#if CORVANEL_HAVE_PIXMAN
  Over() {
    s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, src.data(), kW * 4);
    d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, dst.data(), kW * 4);
  }
  ~Over() {
    pixman_image_unref(s);
    pixman_image_unref(d);
  }
  void operator()() { pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH); }
  std::vector<uint32_t> src = SpriteLikePixels(2), dst = OpaquePixels(3);
  pixman_image_t* s = nullptr;
  pixman_image_t* d = nullptr;
#else
  void operator()() {}
#endif
};

// Nanoseconds of one call, the best of a batch of 10.
double BatchNanoseconds(const std::function<void()>& f) {
  const auto start = Clock::now();
  for (int i = 0; i < 10; ++i) f();
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / 10;
}

// The ratio of a step to OVER, from batches of the two taken in turn (so that whatever
// else the machine does weighs on both alike), the best of each.
double RatioToOver(const std::function<void()>& step) {
#if CORVANEL_HAVE_PIXMAN
  Over over;
  double bestStep = 1e300, bestOver = 1e300;
  for (int round = 0; round < 9; ++round) {
    bestStep = std::min(bestStep, BatchNanoseconds(step));
    bestOver = std::min(bestOver, BatchNanoseconds([&] { over(); }));
  }
  return bestStep / bestOver;
#else
  (void)step;
  return 0;
#endif
}

void RunStep(benchmark::State& state, const std::function<void(Screens&)>& step) {
  Screens& s = Shared();
  for (auto _ : state) {
    step(s);
    benchmark::ClobberMemory();
  }
  const double ratio = RatioToOver([&] { step(s); });
  if (ratio > 0) state.counters["x_over"] = ratio;
  state.SetBytesProcessed(state.iterations() * kPixels * 4);
}

#if CORVANEL_HAVE_PIXMAN
void BM_PixmanOver(benchmark::State& state) {
  Over over;
  RunStep(state, [&](Screens&) { over(); });
}
BENCHMARK(BM_PixmanOver)->Unit(benchmark::kMicrosecond);
#endif

#define KIND_BENCH(name, ...)                                                             \
  void BM_##name(benchmark::State& state) { RunStep(state, [](Screens& s) { __VA_ARGS__; }); } \
  BENCHMARK(BM_##name)->Unit(benchmark::kMicrosecond)

KIND_BENCH(FadeToWhite, FadeToWhite(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod));
KIND_BENCH(AddFadeOut,
           AddFadeOut(s.next.data(), kW, kH, s.old.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod));
KIND_BENCH(InvertImage, InvertImage(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod));
KIND_BENCH(BlindWipeColumns, BlindWipe(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod, 0));
KIND_BENCH(BlindWipeColumnsFromRight, BlindWipe(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod, 1));
KIND_BENCH(BlindWipeRows, BlindWipe(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod, 2));
KIND_BENCH(BlindWipeRowsFromBottom, BlindWipe(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod, 3));
KIND_BENCH(StairWipeFromRight, StairWipe(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod, 1));
KIND_BENCH(StairWipeFromLeft, StairWipe(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod, 0));
KIND_BENCH(StairWipeBoth, StairWipeBoth(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod));
KIND_BENCH(BlindWipeAddFromLeft, BlindWipeAdd(s.next.data(), kW, kH, s.old.data(), kW, kH, s.screen.data(), kW, kH,
                                              kStep, kPeriod, 1));
KIND_BENCH(BlindWipeAddFromRight, BlindWipeAdd(s.next.data(), kW, kH, s.old.data(), kW, kH, s.screen.data(), kW, kH,
                                               kStep, kPeriod, 0));
KIND_BENCH(InterlaceSlide, InterlaceSlide(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod));
KIND_BENCH(TileReveal, TileReveal(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod));
KIND_BENCH(ZoomInNearest, ZoomImage(s.next.data(), kW, kH, s.screen.data(), kW, kH, 1.5, 400, 300, 0));
KIND_BENCH(ZoomInBilinear, ZoomImage(s.next.data(), kW, kH, s.screen.data(), kW, kH, 1.5, 400, 300, 1));
KIND_BENCH(ZoomOutNearest, ZoomImage(s.next.data(), kW, kH, s.screen.data(), kW, kH, 0.5, 400, 300, 0));
KIND_BENCH(ZoomOutBoxAverage, ZoomImage(s.next.data(), kW, kH, s.screen.data(), kW, kH, 0.5, 400, 300, 1));
KIND_BENCH(MosaicSmallBlocks, Mosaic(s.next.data(), kW, kH, s.screen.data(), kW, kH, 2, kPeriod));
KIND_BENCH(Mosaic, Mosaic(s.next.data(), kW, kH, s.screen.data(), kW, kH, kStep, kPeriod));
KIND_BENCH(MaskBlend, MaskBlend(s.next.data(), kW, kH, s.old.data(), kW, kH, s.screen.data(), kW, kH, s.mask.data(),
                                kW, kH, kStep, kPeriod));
KIND_BENCH(MaskThreshold,
           MaskThreshold(s.next.data(), kW, kH, s.screen.data(), kW, kH, s.mask.data(), kW, kH, kStep, kPeriod));
KIND_BENCH(MaskSlideRight, MaskSlide(s.next.data(), kW, kH, s.old.data(), kW, kH, s.screen.data(), kW, kH,
                                     s.mask.data(), kW, kH, kStep, kPeriod, 0));
KIND_BENCH(MaskSlideLeft, MaskSlide(s.next.data(), kW, kH, s.old.data(), kW, kH, s.screen.data(), kW, kH,
                                    s.mask.data(), kW, kH, kStep, kPeriod, 1));
KIND_BENCH(MaskSlideDown, MaskSlide(s.next.data(), kW, kH, s.old.data(), kW, kH, s.screen.data(), kW, kH,
                                    s.mask.data(), kW, kH, kStep, kPeriod, 2));
KIND_BENCH(MaskSlideUp, MaskSlide(s.next.data(), kW, kH, s.old.data(), kW, kH, s.screen.data(), kW, kH, s.mask.data(),
                                  kW, kH, kStep, kPeriod, 3));

}  // namespace

namespace {

// The display object's cross-fade of 30 frames from one full-screen picture to another,
// each frame blended in 4-row strips and presented to a window: one iteration is the
// whole fade (its preparation and 31 steps). per_frame_us is the whole fade's time a
// frame; x_over one blending step (the 30 before the last, which only draws the new
// picture) against OVER; fade_x_over the whole fade a frame against OVER.
void BM_CrossFade30Frames(benchmark::State& state) {
  host::Window window("bench", nullptr);
  CDibImage virtualScreen;
  virtualScreen.Create(&window, kW, kH);
  CScreen screen;
  screen.InitScreen(&window, &virtualScreen, 0);
  screen.RebuildBaseScreen(nullptr, 0);
  CMemImage pictures[2];
  for (int i = 0; i < 2; ++i) {
    pictures[i].Create(kW, kH);
    const std::vector<uint32_t> pixels = OpaquePixels(10 + i);
    std::copy(pixels.begin(), pixels.end(), pictures[i].GetBits());
  }
  uint32_t sprite = screen.PictureScene.AddImageSprite(0, &pictures[0]);
  int next = 1;
  auto begin = [&] {
    screen.PictureScene.RemoveSprite(&sprite);
    sprite = screen.PictureScene.AddImageSprite(0, &pictures[next]);
    next ^= 1;
    screen.BeginTransition(30, 1);
  };
  // The 30 blending steps of a fade begun before; then its last.
  auto blendingSteps = [&] {
    for (int i = 0; i < 30; ++i) screen.CrossFadeStepOrSkip(&window, 0);
  };
  auto lastStep = [&] { screen.CrossFadeStepOrSkip(&window, 0); };
  auto fade = [&] {
    begin();
    blendingSteps();
    lastStep();
  };
  int64_t fades = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    fade();
    ++fades;
    benchmark::ClobberMemory();
  }
  const double perFrame =
      std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(fades * 31);
  state.counters["per_frame_us"] = perFrame / 1000;
#if CORVANEL_HAVE_PIXMAN
  // Fades and OVER in turn, the best of each: the blending steps timed alone, the
  // preparation and the last step outside the clock.
  Over over;
  double bestStep = 1e300, bestOver = 1e300;
  for (int round = 0; round < 9; ++round) {
    begin();
    const auto t = Clock::now();
    blendingSteps();
    bestStep = std::min(bestStep, std::chrono::duration<double, std::nano>(Clock::now() - t).count() / 30);
    lastStep();
    bestOver = std::min(bestOver, BatchNanoseconds([&] { over(); }));
  }
  state.counters["x_over"] = bestStep / bestOver;
  state.counters["fade_x_over"] = RatioToOver(fade) / 31;
#endif
}
BENCHMARK(BM_CrossFade30Frames)->Unit(benchmark::kMillisecond);

}  // namespace
