// The compositor's bookkeeping as scenes grow: 1,000 small dirty rectangles merged, and a
// full redraw of 100 sprites in bands against blitting the same sprites whole, each then
// presenting the frame, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "graphics/Image.h"
#include "graphics/SpriteScene.h"
#include "host/Window.h"

namespace {

constexpr int kW = 800, kH = 600;

// One 10 x 10 rectangle in each cell of a 40 x 25 grid, in a shuffled order: none of them
// overlap, so the list ends up holding all 1,000.
std::vector<RECT> SmallRects() {
  std::mt19937 rng(7);
  std::vector<RECT> rects;
  for (int j = 0; j < 25; ++j) {
    for (int i = 0; i < 40; ++i) {
      const int x = i * 20 + static_cast<int>(rng() % 10), y = j * 24 + static_cast<int>(rng() % 14);
      rects.push_back(RECT{x, y, x + 10, y + 10});
    }
  }
  std::shuffle(rects.begin(), rects.end(), rng);
  return rects;
}

void BM_MergeDirtyRects(benchmark::State& state) {
  const std::vector<RECT> rects = SmallRects();
  CDirtyRectList list;
  for (auto _ : state) {
    list.Clear();
    for (const RECT& r : rects) list.Add(r);
    benchmark::DoNotOptimize(list.Count());
  }
  if (list.Count() != rects.size()) state.SkipWithError("rectangles merged");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rects.size()));
}
BENCHMARK(BM_MergeDirtyRects)->Unit(benchmark::kMicrosecond);

// An opaque background and 99 parts with soft edges, a few of them at an opacity, as a
// busy system screen has them: argument 0, parts of 32 to 160 pixels a side; 1, small
// parts of 8 to 40 (digits, icons, markers), where visiting costs most against drawing.
struct SpriteSet {
  std::vector<std::unique_ptr<CMemImage>> images;
  struct Part {
    CImage* image;
    uint8_t mode, opacity;
  };
  std::vector<Part> parts;

  explicit SpriteSet(bool small) {
    std::mt19937 rng(11);
    auto add = [&](int32_t x, int32_t y, uint32_t w, uint32_t h, bool opaque) {
      auto image = std::make_unique<CMemImage>();
      image->Create(w, h);
      for (uint32_t j = 0; j < h; ++j) {
        for (uint32_t i = 0; i < w; ++i) {
          const bool edge = i < 3 || j < 3 || i + 3 >= w || j + 3 >= h;
          const uint32_t alpha = opaque ? 255 : (edge ? rng() & 0xFF : 255);
          image->GetBits()[j * w + i] = alpha << 24 | (rng() & 0xFFFFFF);
        }
      }
      image->rect = RECT{x, y, x + static_cast<int32_t>(w), y + static_cast<int32_t>(h)};
      const bool translucent = !opaque && rng() % 5 == 0;
      parts.push_back({image.get(), static_cast<uint8_t>(translucent ? 3 : 0),
                       static_cast<uint8_t>(translucent ? 180 : 255)});
      images.push_back(std::move(image));
    };
    add(0, 0, kW, kH, true);
    for (int i = 0; i < 99; ++i) {
      const uint32_t w = small ? 8 + rng() % 33 : 32 + rng() % 129, h = small ? 8 + rng() % 33 : 32 + rng() % 129;
      add(static_cast<int32_t>(rng() % (kW - w)), static_cast<int32_t>(rng() % (kH - h)), w, h, false);
    }
  }
};

void BM_RedrawSpritesInBands(benchmark::State& state) {
  SpriteSet set(state.range(0) != 0);
  host::Window window("bench", nullptr);
  CDibImage screen;
  screen.Create(&window, kW, kH);
  CSpriteScene scene;
  scene.SetTarget(&screen);
  uint32_t layer = 0;
  for (const SpriteSet::Part& p : set.parts) {
    scene.AddSprite(layer++, p.image->rect.left, p.image->rect.top, p.image->GetRectWidth(), p.image->GetRectHeight(),
                    p.image, p.image->rect.left, p.image->rect.top, p.mode, p.opacity);
  }
  for (auto _ : state) {
    scene.AddDirtyRect(0, 0, kW, kH);
    scene.Render(&window);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RedrawSpritesInBands)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reference: every sprite blitted whole in the same order, then the frame presented once.
void BM_BlitSpritesDirectly(benchmark::State& state) {
  SpriteSet set(state.range(0) != 0);
  host::Window window("bench", nullptr);
  CDibImage screen;
  screen.Create(&window, kW, kH);
  for (auto _ : state) {
    for (const SpriteSet::Part& p : set.parts) {
      p.image->BltMode(p.image->rect.left, p.image->rect.top, p.image->GetRectWidth(), p.image->GetRectHeight(),
                       &screen, p.image->rect.left, p.image->rect.top, p.mode, p.opacity);
    }
    screen.BltToWindow(&window);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BlitSpritesDirectly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
