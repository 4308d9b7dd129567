// The cost of one idle pass of the frame loop with nothing to draw, and of repainting the
// window's whole 800 x 600 frame the way the GTK view does it (cairo, RGB24 source).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <vector>

#include "game/Game.h"
#include "host/Clock.h"
#include "host/Window.h"
#include "program/EntryPoint.h"
#include "tests/support/StartScript.h"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
  CGame game;
  testing_support::WriteStartScript();
  host::Window* window = CreateMainWindow(game);
  g_appActive = 1;
  // A state that is done at once: the frame has nothing to draw.
  for (auto _ : state) {
    game.FadeThen(1, &CGame::StateTransition);
    IdleStep(game, window);
  }
  g_appActive = 0;
  window->Destroy();
  game.Release();
}
BENCHMARK(BM_EmptyFrame);

void PaintFrame(benchmark::State& state, double scale) {
  host::Window window("bench", nullptr);
  std::vector<uint32_t> frame(800 * 600, 0xFF336699u);
  const int outW = static_cast<int>(800 * scale), outH = static_cast<int>(600 * scale);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, outW, outH);
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(window.Pixels())), CAIRO_FORMAT_RGB24, 800, 600, 3200);
  for (auto _ : state) {
    window.Blit(frame.data(), 800, 0, 0, 800, 600);
    cairo_t* cr = cairo_create(target);
    cairo_surface_mark_dirty(source);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), scale == 1.0 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    benchmark::ClobberMemory();
  }
  cairo_surface_destroy(source);
  cairo_surface_destroy(target);
  state.SetBytesProcessed(state.iterations() * 800 * 600 * 4);
}

void BM_RepaintWindow(benchmark::State& state) { PaintFrame(state, 1.0); }
BENCHMARK(BM_RepaintWindow);

void BM_RepaintFullScreen1080p(benchmark::State& state) { PaintFrame(state, 1.8); }
BENCHMARK(BM_RepaintFullScreen1080p);

// Reference: copying the same bytes.
void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint32_t> a(800 * 600, 1), b(800 * 600);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 800 * 600 * 4);
}
BENCHMARK(BM_MemcpyFrame);

}  // namespace
