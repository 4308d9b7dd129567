// The save thumbnail: an 800 x 600 screen zoomed to 80 x 60 by 10 x 10 box averages,
// against memcpy of the screen's bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "graphics/TransitionKernels.h"
#include "screens/DisplayState.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr size_t kPixels = size_t{kW} * kH;

std::vector<uint32_t> ScreenPixels() {
  std::mt19937 rng(7);
  std::vector<uint32_t> p(kPixels);
  for (uint32_t& v : p) v = 0xFF000000u | (rng() & 0xFFFFFF);
  return p;
}

void BM_MemcpyScreen(benchmark::State& state) {
  const std::vector<uint32_t> src = ScreenPixels();
  std::vector<uint32_t> dst(kPixels);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kPixels * 4);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPixels * 4);
}
BENCHMARK(BM_MemcpyScreen);

void BM_ShrinkToThumbnail(benchmark::State& state) {
  const std::vector<uint32_t> src = ScreenPixels();
  std::vector<uint32_t> dst(kThumbnailWidth * kThumbnailHeight);
  for (auto _ : state) {
    ZoomImage(src.data(), kW, kH, dst.data(), kThumbnailWidth, kThumbnailHeight, 0.1, 0, 0, 1);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kPixels * 4);  // every screen pixel is read once
}
BENCHMARK(BM_ShrinkToThumbnail);

}  // namespace
