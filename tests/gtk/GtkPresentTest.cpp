// The real window's frame: pacing in the toolkit's loop, one paint a frame, and full screen
// with its menu bar over a screen of another shape.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <ctime>
#include <vector>

#include "game/Game.h"
#include "host/Clock.h"
#include "host/FrameLayout.h"
#include "host/RawInput.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/GtkWindowView.h"
#include "platform/FrameTimer.h"
#include "program/EntryPoint.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/support/RealClockPacing.h"
#include "tests/support/StartScript.h"
// Last: X11's headers define names like None as macros.
#include <gdk/gdkx.h>

namespace {
using gtk_test::g_argc;
using gtk_test::g_argv;

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend.IsReady()) << "no display";
    host::SetBackend(&backend);
    testing_support::WriteStartScript();
    window = CreateMainWindow(game);
    ASSERT_NE(window, nullptr);
    view = dynamic_cast<host::GtkWindowView*>(window->View());
    ASSERT_NE(view, nullptr);
    Settle(300);
  }
  void TearDown() override {
    if (window) window->Destroy();
    game.Release();
    host::SetBackend(nullptr);
  }
  // Lets the toolkit map, lay out and paint for a while.
  void Settle(int ms) {
    const double end = host::GetClock().NowMs() + ms;
    while (host::GetClock().NowMs() < end) backend.PumpEvents(5);
  }
  // A pixel of the game area as the display shows it.
  uint32_t ScreenPixel(int x, int y) {
    GdkWindow* w = gtk_widget_get_window(view->AreaWidget());
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(w, x, y, 1, 1);
    if (!shot) return 0;
    const guchar* p = gdk_pixbuf_get_pixels(shot);
    const uint32_t rgb = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    g_object_unref(shot);
    return rgb;
  }

  host::GtkBackend backend{g_argc, g_argv};
  CGame game;
  host::Window* window = nullptr;
  host::GtkWindowView* view = nullptr;
};

}  // namespace

TEST_F(RealWindow, ThirtyFramesTakeOneSecondWhileTheToolkitsEventsAreHandled) {
  int ticks = 0;
  const guint tick = g_timeout_add(
      5, [](gpointer count) -> gboolean { return ++*static_cast<int*>(count), G_SOURCE_CONTINUE; }, &ticks);
  const double best = testing_support::BestPacedSecond([&] {
    ticks = 0;
    CFrameTimer timer;
    const double start = host::GetClock().NowMs();
    const double cpu = ThreadCpuMs();
    for (int i = 0; i < 30; ++i) timer.WaitFrame(33.33);
    const double wall = host::GetClock().NowMs() - start;
    EXPECT_LT(ThreadCpuMs() - cpu, 50.0) << "the wait spins";
    EXPECT_GE(wall, testing_support::kPacedSecondMin) << "never early";
    return wall;
  });
  g_source_remove(tick);
  EXPECT_LT(best, testing_support::kPacedSecondMax);
  EXPECT_GE(ticks, 150) << "the toolkit's timer was not served during the waits";
}

TEST_F(RealWindow, AFrameOfManyBandsIsPaintedOnceAndAnUnchangedOneNotAtAll) {
  std::vector<uint32_t> frame(800 * 600);
  CFrameTimer timer;
  const int start = view->PaintCount();
  constexpr int kFrames = 12;
  uint32_t colour = 0;
  for (int f = 0; f < kFrames; ++f) {
    colour = 0xFF000000u | (f % 2 ? 0x2040C0u : 0xC04020u);
    std::fill(frame.begin(), frame.end(), colour);
    // As the banded redraw presents a full frame: 150 blits of 4 rows.
    for (int y = 0; y < 600; y += 4) window->Blit(frame.data() + y * 800, 800, 0, y, 800, 4);
    EXPECT_EQ(window->Damage().size(), 1u) << "the bands make one rectangle";
    const int before = view->PaintCount();
    timer.WaitFrame(33.33);
    EXPECT_LE(view->PaintCount() - before, 1) << "frame " << f;
  }
  Settle(100);
  EXPECT_EQ(view->PaintCount() - start, kFrames) << "one paint for each frame";
  EXPECT_EQ(ScreenPixel(400, 300), colour & 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(799, 599), colour & 0xFFFFFFu);
  // The same pixels again change nothing, so nothing is painted.
  for (int y = 0; y < 600; y += 4) window->Blit(frame.data() + y * 800, 800, 0, y, 800, 4);
  EXPECT_TRUE(window->Damage().empty());
  const int unchanged = view->PaintCount();
  timer.WaitFrame(33.33);
  Settle(100);
  EXPECT_EQ(view->PaintCount(), unchanged);
  // Two small changes far apart are two rectangles of one frame, painted once.
  const uint32_t white = 0xFFFFFFFFu;
  window->Blit(&white, 1, 10, 10, 1, 1);
  window->Blit(&white, 1, 700, 500, 1, 1);
  EXPECT_EQ(window->Damage().size(), 2u);
  timer.WaitFrame(33.33);
  Settle(100);
  EXPECT_EQ(view->PaintCount(), unchanged + 1);
  EXPECT_EQ(ScreenPixel(700, 500), 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(10, 10), 0xFFFFFFu);
}

namespace {
// What the X server holds at a point of the game area, read from the server itself.
uint32_t ServerPixel(GtkWidget* area, int x, int y) {
  GtkWidget* top = gtk_widget_get_toplevel(area);
  int tx = 0, ty = 0;
  gtk_widget_translate_coordinates(area, top, x, y, &tx, &ty);
  GdkWindow* window = gtk_widget_get_window(top);
  XImage* image = XGetImage(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), tx, ty, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xDEADBEEF;
  const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
  XDestroyImage(image);
  return pixel;
}
}  // namespace

TEST_F(RealWindow, AFrameShownOneToOneReachesTheScreenWithoutTheToolkitsPaintAndAnExposureRepaintsIt) {
  std::vector<uint32_t> frame(800 * 600, 0xFF2060A0u);
  window->Blit(frame.data(), 800, 0, 0, 800, 600);
  const int before = view->PaintCount();
  // No pass of the toolkit's loop: the present alone puts the frame on the screen.
  window->Present();
  EXPECT_EQ(view->PaintCount(), before + 1);
  EXPECT_EQ(ServerPixel(view->AreaWidget(), 0, 0), 0x2060A0u);
  EXPECT_EQ(ServerPixel(view->AreaWidget(), 799, 599), 0x2060A0u);
  // The next frame waits for the server to have read the last one, then changes a corner.
  const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  window->Blit(white, 2, 798, 598, 2, 2);
  window->Present();
  EXPECT_EQ(ServerPixel(view->AreaWidget(), 799, 599), 0xFFFFFFu);
  EXPECT_EQ(ServerPixel(view->AreaWidget(), 797, 597), 0x2060A0u);
  EXPECT_EQ(view->PaintCount(), before + 2);

  // Something else draws over the window (as a window moved away would leave it) and the
  // server asks for it again: the toolkit repaints it from the same memory.
  GdkWindow* top = gtk_widget_get_window(gtk_widget_get_toplevel(view->AreaWidget()));
  Display* display = GDK_WINDOW_XDISPLAY(top);
  GC gc = XCreateGC(display, GDK_WINDOW_XID(top), 0, nullptr);
  XSetForeground(display, gc, 0);
  XFillRectangle(display, GDK_WINDOW_XID(top), gc, 0, 0, 2000, 2000);
  XFreeGC(display, gc);
  EXPECT_EQ(ServerPixel(view->AreaWidget(), 400, 300), 0u);
  XClearArea(display, GDK_WINDOW_XID(top), 0, 0, 0, 0, True);
  Settle(200);
  EXPECT_GT(view->PaintCount(), before + 2);
  EXPECT_EQ(ServerPixel(view->AreaWidget(), 400, 300), 0x2060A0u);
  EXPECT_EQ(ServerPixel(view->AreaWidget(), 799, 599), 0xFFFFFFu);
}

// Needs a window manager that does full screen (the ctest gtk_fullscreen runs one on a
// 1280 x 1024 screen); skipped without one.
TEST_F(RealWindow, FullScreenOnAFiveByFourScreenShowsTheMenuBarAtTheTopEdgeWithoutFlicker) {
  GdkScreen* screen = gdk_screen_get_default();
  if (!GDK_IS_X11_SCREEN(screen) ||
      !gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"))) {
    GTEST_SKIP() << "no window manager with full screen";
  }
  auto* top = static_cast<GtkWidget*>(backend.mainToplevel_);
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(gdk_display_get_default(), gtk_widget_get_window(top));
  GdkRectangle geometry{};
  gdk_monitor_get_geometry(monitor, &geometry);
  game.ToggleScreenMode(window);
  Settle(1500);
  ASSERT_EQ(game.GetScreenMode(), SCREEN_FULL);
  ASSERT_EQ(gtk_widget_get_allocated_width(top), geometry.width);
  ASSERT_EQ(gtk_widget_get_allocated_height(top), geometry.height);

  std::vector<uint32_t> grey(800 * 600, 0xFF808080u);
  window->Blit(grey.data(), 800, 0, 0, 800, 600);
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  auto moveTo = [&](int x, int y) {
    gdk_device_warp(pointer, screen, geometry.x + x, geometry.y + y);
    Settle(150);
  };
  auto shownIn = [&](int count) {
    int shown = 0;
    CFrameTimer timer;
    for (int i = 0; i < count; ++i) {
      game.PreFrame(window);
      shown += game.IsMenuBarShown() ? 1 : 0;
      timer.WaitFrame(33.33);
    }
    return shown;
  };
  const int areaHeight = gtk_widget_get_allocated_height(view->AreaWidget());
  const int midX = geometry.width / 2;
  moveTo(midX, geometry.height / 2);
  EXPECT_EQ(shownIn(5), 0);
  // The frame is scaled to the height and centred; the bands above and below are black.
  const host::FrameLayout layout = host::FitFrame(geometry.width, geometry.height, true);
  EXPECT_EQ(ScreenPixel(midX, geometry.height / 2), 0x808080u);
  if (layout.offsetY >= 2) {
    EXPECT_EQ(ScreenPixel(midX, geometry.height - 1), 0u);
  }

  moveTo(midX, 0);  // the top edge, above the frame on 5:4
  EXPECT_EQ(shownIn(10), 10) << "shown from the first frame and never hidden again";
  EXPECT_EQ(gtk_widget_get_allocated_height(view->AreaWidget()), areaHeight) << "the bar moves nothing";
  moveTo(midX, 10);  // over the bar
  EXPECT_EQ(shownIn(10), 10);
  moveTo(midX, geometry.height / 2);
  EXPECT_EQ(shownIn(10), 0) << "hidden from the first frame below the strip";
  game.ToggleScreenMode(window);
  Settle(500);
}
