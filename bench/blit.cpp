// Full-screen (800 x 600) blend kernels against memcpy of the same bytes and against
// pixman's OVER (a8r8g8b8 onto x8r8g8b8) on the same images, all in one run; and one
// typical adventure frame composed and presented by the sprite compositor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/BenchPictures.h"
#include "graphics/BlendKernels.h"
#include "graphics/Image.h"
#include "graphics/SpriteScene.h"
#include "host/Window.h"

#if CORVANEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

using namespace bench_pictures;

void SetScreenBytes(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * kPixels * 4); }

void BM_Memcpy(benchmark::State& state) {
  const std::vector<uint32_t> src = OpaquePixels(1);
  std::vector<uint32_t> dst(kPixels);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kPixels * 4);
    benchmark::ClobberMemory();
  }
  SetScreenBytes(state);
}
BENCHMARK(BM_Memcpy);

// The plain copy: an opaque source through the alpha blit.
void BM_CopyOpaque(benchmark::State& state) {
  CMemImage src, dst;
  src.Create(kW, kH);
  dst.Create(kW, kH);
  const std::vector<uint32_t> pixels = OpaquePixels(1);
  std::memcpy(src.GetBits(), pixels.data(), kPixels * 4);
  for (auto _ : state) {
    src.BltAlpha(0, 0, kW, kH, &dst, 0, 0);
    benchmark::ClobberMemory();
  }
  SetScreenBytes(state);
}
BENCHMARK(BM_CopyOpaque);

void RunMode(benchmark::State& state, const BlendKernelSet& set) {
  const int mode = static_cast<int>(state.range(0));
  const std::vector<uint32_t> src = SpriteLikePixels(2);
  const std::vector<uint32_t> background = OpaquePixels(3);
  std::vector<uint32_t> dst = background;
  for (auto _ : state) {
    // Additive and subtractive modes saturate a reused destination; that does not change
    // their cost, which has no data-dependent branch past the transparent test.
    set.rows[mode](dst.data(), src.data(), kPixels, 200);
    benchmark::ClobberMemory();
  }
  SetScreenBytes(state);
}

void BM_Mode(benchmark::State& state) { RunMode(state, FastBlendKernels()); }
BENCHMARK(BM_Mode)->DenseRange(0, 5);

void BM_ModeScalarReference(benchmark::State& state) { RunMode(state, ScalarBlendKernels()); }
BENCHMARK(BM_ModeScalarReference)->Arg(0)->Arg(3);

void BM_Tint(benchmark::State& state) {
  std::vector<uint32_t> dst = OpaquePixels(3);
  for (auto _ : state) {
    FastBlendKernels().tint(dst.data(), kPixels, 0x80102040);
    benchmark::ClobberMemory();
  }
  SetScreenBytes(state);
}
BENCHMARK(BM_Tint);

// A fill of the whole screen: clearing to transparent (text layers), and an opaque colour.
void BM_FillRect(benchmark::State& state) {
  CMemImage dst;
  dst.Create(kW, kH);
  const uint32_t colour = state.range(0) == 0 ? 0 : 0xFF203040u;
  for (auto _ : state) {
    dst.FillRectColor(0, 0, kW, kH, colour);
    benchmark::ClobberMemory();
  }
  SetScreenBytes(state);
}
BENCHMARK(BM_FillRect)->Arg(0)->Arg(1);

#if CORVANEL_HAVE_PIXMAN
void BM_PixmanOver(benchmark::State& state) {
  std::vector<uint32_t> src = SpriteLikePixels(2);
  std::vector<uint32_t> dst = OpaquePixels(3);
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, src.data(), kW * 4);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_x8r8g8b8, kW, kH, dst.data(), kW * 4);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(s);
  pixman_image_unref(d);
  SetScreenBytes(state);
}
BENCHMARK(BM_PixmanOver);
#endif

// An opaque background, two alpha characters, a translucent message window at an opacity
// and one line of anti-aliased text, redrawn whole and presented to the window.
void BM_TypicalFrame(benchmark::State& state) {
  host::Window window("bench", nullptr);
  CDibImage screen;
  screen.Create(&window, kW, kH);
  CMemImage background, left, right, panel, text;
  background.Create(kW, kH);
  std::vector<uint32_t> pixels = OpaquePixels(4);
  std::memcpy(background.GetBits(), pixels.data(), kPixels * 4);
  std::mt19937 rng(5);
  auto character = [&](CMemImage& image, int32_t x) {
    image.Create(320, 560);
    for (int32_t j = 0; j < 560; ++j) {
      for (int32_t i = 0; i < 320; ++i) {
        const int dx = i - 160, dy = j - 280;
        const int d = dx * dx * 4 + dy * dy;
        const uint32_t alpha = d < 260 * 260 ? 255 : (d < 280 * 280 ? rng() & 0xFF : 0);
        image.GetBits()[j * 320 + i] = alpha << 24 | (rng() & 0xFFFFFF);
      }
    }
    image.rect = RECT{x, 40, x + 320, 600};
  };
  character(left, 60);
  character(right, 420);
  panel.Create(760, 150);
  panel.ClearBGRA(60, 30, 20, 200);
  panel.rect = RECT{20, 430, 780, 580};
  text.Create(700, 24);
  for (int32_t i = 0; i < 700 * 24; ++i) {
    const uint32_t r = rng() % 8;
    const uint32_t alpha = r < 5 ? 0 : (r < 7 ? 255 : rng() & 0xFF);
    text.GetBits()[i] = alpha << 24 | 0xFFFFFF;
  }
  text.rect = RECT{50, 460, 750, 484};
  CSpriteScene scene;
  scene.SetTarget(&screen);
  scene.AddImageSprite(0, &background);
  scene.AddImageSprite(10, &left);
  scene.AddImageSprite(10, &right);
  scene.AddSprite(20, 20, 430, 760, 150, &panel, 20, 430, BLEND_ALPHA_OPACITY, 220);
  scene.AddImageSprite(30, &text);
  for (auto _ : state) {
    scene.AddDirtyRect(0, 0, kW, kH);
    scene.Render(&window);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TypicalFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
