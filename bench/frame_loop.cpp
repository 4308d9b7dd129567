// The cost of one idle pass of the frame loop with nothing to draw, and of repainting the
// window's whole 800 x 600 frame the way the GTK view does it (cairo, RGB24 source).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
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

#ifdef CORVANEL_BENCH_GTK
#include "host/gtk/GtkBackend.h"
#include "host/gtk/GtkWindowView.h"

namespace {

// The real window's present: a full frame blitted into the backing store and painted by
// the toolkit, on this thread's CPU (the display server's own work is not counted).
// Needs a display; full screen needs a window manager (CORVANEL_BENCH_FULLSCREEN=1).
void PresentRealWindow(benchmark::State& state, bool fullScreen) {
  int argc = 1;
  char name[] = "bench";
  char* args[] = {name, nullptr};
  char** argv = args;
  host::GtkBackend backend(argc, argv);
  if (!backend.IsReady()) {
    state.SkipWithError("no display");
    return;
  }
  host::SetBackend(&backend);
  {
    host::Window window("bench", nullptr);
    window.Show();
    if (fullScreen) window.SetFullscreen(true);
    for (int i = 0; i < 100; ++i) backend.PumpEvents(5);
    auto* view = dynamic_cast<host::GtkWindowView*>(window.View());
    std::vector<uint32_t> a(800 * 600, 0xFF336699u), b(800 * 600, 0xFF996633u);
    bool flip = false;
    for (auto _ : state) {
      flip = !flip;
      window.Blit((flip ? a : b).data(), 800, 0, 0, 800, 600);
      const int before = view->PaintCount();
      // Presented at once, or by the toolkit's next paint: then waited for.
      backend.PumpEvents(0);
      while (view->PaintCount() == before) backend.PumpEvents(host::kWaitForEvent);
    }
    state.SetBytesProcessed(state.iterations() * 800 * 600 * 4);
    window.Destroy();
  }
  host::SetBackend(nullptr);
}

void BM_PresentRealWindow(benchmark::State& state) { PresentRealWindow(state, false); }
BENCHMARK(BM_PresentRealWindow)->MinTime(2.0);

void BM_PresentRealFullScreen(benchmark::State& state) {
  if (!std::getenv("CORVANEL_BENCH_FULLSCREEN")) {
    state.SkipWithError("set CORVANEL_BENCH_FULLSCREEN=1 under a window manager");
    return;
  }
  PresentRealWindow(state, true);
}
BENCHMARK(BM_PresentRealFullScreen)->MinTime(2.0);

}  // namespace
#endif
