#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/Game.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "program/EntryPoint.h"
#include "platform/MoviePlayer.h"
#include "tests/support/StartScript.h"
#include "tests/support/TestSupport.h"

namespace {
int g_argc = 1;
char g_arg0[] = "test_gtk";
char* g_argvStore[] = {g_arg0, nullptr};
char** g_argv = g_argvStore;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

GtkWidget* GameArea(host::GtkBackend& backend) {
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(backend.mainToplevel_));
  GList* children = gtk_container_get_children(GTK_CONTAINER(box));
  GtkWidget* overlay = GTK_WIDGET(g_list_nth_data(children, 1));
  g_list_free(children);
  return gtk_bin_get_child(GTK_BIN(overlay));
}

// What the screen shows over the game area: read from the root window, so the video
// widget above the game area is in it.
struct Shot {
  GdkPixbuf* pixbuf = nullptr;
  ~Shot() {
    if (pixbuf) g_object_unref(pixbuf);
  }
  uint32_t At(int x, int y) const {
    const guchar* p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                      x * gdk_pixbuf_get_n_channels(pixbuf);
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
};

// A screen rectangle; kept as a PNG in $CORVANEL_SCREENSHOT_DIR when that is set.
void TakeShot(int x, int y, int w, int h, Shot& shot, const char* name) {
  shot.pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, w, h);
  if (const char* folder = std::getenv("CORVANEL_SCREENSHOT_DIR")) {
    gdk_pixbuf_save(shot.pixbuf, (std::string(folder) + "/" + name).c_str(), "png", nullptr, nullptr);
  }
}

// The 800 x 600 game area in window mode.
void TakeShot(GtkWidget* area, Shot& shot, const char* name) {
  gint x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(area), &x, &y);
  TakeShot(x, y, 800, 600, shot, name);
}

// The movie's colour bars along row y: how many changes of colour twenty samples across
// the width see, and whether any of them shows the game's frame instead.
int BarsAlong(const Shot& shot, int y, int width, uint32_t gameColour, bool& gameSeen) {
  int changes = 0;
  uint32_t previous = 0xFFFFFFFF;
  gameSeen = false;
  for (int i = 0; i < 20; ++i) {
    const uint32_t c = shot.At(width * (2 * i + 1) / 40, y);
    gameSeen = gameSeen || c == gameColour;
    if (c != previous) ++changes;
    previous = c;
  }
  return changes;
}

// Pumps the desktop's events for a while of real time, or until done() says so.
bool PumpFor(host::GtkBackend& backend, double ms, const std::function<bool()>& done = {}) {
  const auto end = Clock::now() + std::chrono::microseconds(static_cast<int64_t>(ms * 1000));
  while (Clock::now() < end) {
    backend.PumpEvents(5);
    if (done && done()) return true;
  }
  return false;
}

void DispatchQueued() {
  host::Msg msg;
  while (host::PeekMessage(msg, true)) host::DispatchMessage(msg);
}

// The game's real window, with the sample movie where a script would name it.
class GtkMovie : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend.IsReady()) << "no display";
    host::SetBackend(&backend);
    std::filesystem::create_directories("Movie");
    std::filesystem::remove("Movie/opening.ogv");
    std::filesystem::create_symlink(testing_support::SampleMoviePath(), "Movie/opening.ogv");
    std::filesystem::remove("Movie/small.ogv");
    std::filesystem::create_symlink(testing_support::TestMoviePath("small.ogv"), "Movie/small.ogv");
    testing_support::WriteStartScript();
    window = CreateMainWindow(game);
    ASSERT_NE(window, nullptr);
    testing_support::StopTheStory(game);
    area = GameArea(backend);
  }
  void TearDown() override {
    if (window) window->Destroy();
    game.Release();
    owned.reset();
    host::SetBackend(nullptr);
  }

  host::GtkBackend backend{g_argc, g_argv};
  std::unique_ptr<CGame> owned = std::make_unique<CGame>();
  CGame& game = *owned;
  host::Window* window = nullptr;
  GtkWidget* area = nullptr;
};

TEST_F(GtkMovie, TheWindowShowsTheMoviesPictureOverTheGameAndTheGameFrameAfterIt) {
  {
    // The game's own frame: a colour of its own.
    constexpr uint32_t kGameColour = 0x2060A0;
    game.VirtualScreen.ClearOpaque(0xFF000000u | kGameColour);
    game.Paint(window);
    PumpFor(backend, 300);
    {
      Shot before;
      TakeShot(area, before, "movie-before.png");
      EXPECT_EQ(before.At(400, 300), kGameColour);
    }

    const auto start = Clock::now();
    ASSERT_TRUE(game.StartMovie("Movie\\opening.ogv"));
    const double startMs = Ms(Clock::now() - start);
    std::printf("movie start (StartMovie: Open + Load + Play): %.1f ms\n", startMs);
    const uint32_t duration = game.MoviePlayer.GetDuration();
    EXPECT_NEAR(static_cast<double>(duration), 3000.0, 33.0);

    PumpFor(backend, 1500);
    const uint32_t midPosition = game.MoviePlayer.GetPosition();
    EXPECT_GT(midPosition, 1000u);
    EXPECT_LT(midPosition, duration);
    {
      Shot mid;
      TakeShot(area, mid, "movie-mid.png");
      // The colour bars: seven colours across the upper part, none of them the game's frame.
      bool gameSeen = true;
      EXPECT_GE(BarsAlong(mid, 150, 800, kGameColour, gameSeen), 5);
      EXPECT_FALSE(gameSeen);
      EXPECT_NE(mid.At(400, 150), 0u);
    }

    // Full screen: the picture is scaled with the frame (the screen is 1024 x 768, so the
    // frame fills it).
    game.ToggleScreenMode(window);
    // The virtual display has no window manager to make the window cover the screen.
    gtk_window_move(GTK_WINDOW(backend.mainToplevel_), 0, 0);
    gtk_window_resize(GTK_WINDOW(backend.mainToplevel_), 1024, 768);
    PumpFor(backend, 400);
    {
      Shot full;
      TakeShot(0, 0, 1024, 768, full, "movie-full.png");
      EXPECT_EQ(gtk_widget_get_allocated_width(area), 1024);
      bool gameSeen = true;
      EXPECT_GE(BarsAlong(full, 200, 1024, kGameColour, gameSeen), 5);
      EXPECT_FALSE(gameSeen);
      // The lower band of the bars ends at 450 of 600 in the movie: 576 of 768 on this screen.
      EXPECT_NE(full.At(600, 560), full.At(600, 590));
    }
    game.ToggleScreenMode(window);
    PumpFor(backend, 200);

    // Asked once a frame, the end of the movie stops it; the window is told to repaint and
    // the game's frame comes back.
    ASSERT_TRUE(PumpFor(backend, 4000, [&] { return game.IsMovieDone(); }));
    EXPECT_EQ(game.MoviePlayer.GetDuration(), 0u);
    DispatchQueued();
    PumpFor(backend, 300);
    {
      Shot after;
      TakeShot(area, after, "movie-after.png");
      EXPECT_EQ(after.At(400, 300), kGameColour);
      EXPECT_EQ(after.At(10, 10), kGameColour);
    }
  }
}

// The overlay's children other than the game area: the video widget while a movie is loaded.
GtkWidget* VideoWidget(GtkWidget* area) {
  GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_widget_get_parent(area)));
  GtkWidget* video = nullptr;
  for (GList* l = children; l; l = l->next) {
    if (l->data != area) video = GTK_WIDGET(l->data);
  }
  g_list_free(children);
  return video;
}

TEST_F(GtkMovie, AVideoOfItsOwnSizeIsCentredOverTheFrame) {
  constexpr uint32_t kGameColour = 0x30A050;
  game.VirtualScreen.ClearOpaque(0xFF000000u | kGameColour);
  game.Paint(window);
  CMoviePlayer player;
  ASSERT_TRUE(player.Open(window, -1, -1, -1, -1));
  ASSERT_TRUE(player.Load("Movie\\small.ogv"));
  ASSERT_TRUE(player.Play());
  PumpFor(backend, 200);
  GtkWidget* video = VideoWidget(area);
  ASSERT_NE(video, nullptr);
  EXPECT_TRUE(gtk_widget_get_visible(video));
  gint x = -1, y = -1;
  ASSERT_TRUE(gtk_widget_translate_coordinates(video, area, 0, 0, &x, &y));
  EXPECT_EQ(x, 240);
  EXPECT_EQ(y, 180);
  EXPECT_EQ(gtk_widget_get_allocated_width(video), 320);
  EXPECT_EQ(gtk_widget_get_allocated_height(video), 240);
  Shot shot;
  TakeShot(area, shot, "movie-centred.png");
  EXPECT_EQ(shot.At(100, 100), kGameColour);
  EXPECT_EQ(shot.At(700, 500), kGameColour);
  EXPECT_NE(shot.At(400, 250), kGameColour);
  player.Release();
  EXPECT_EQ(VideoWidget(area), nullptr);
}

// Main-thread time over one play of the movie, with a loop step of the caller's.
struct LoopCost {
  double wallMs = 0;
  double cpuMs = 0;
  int steps = 0;
  double Percent() const { return wallMs > 0 ? 100.0 * cpuMs / wallMs : 0; }
};

// One play of the sample movie with a loop step of the caller's, which says when it ended.
LoopCost PlayOnce(CGame& game, const std::function<bool()>& stepEnded) {
  LoopCost cost;
  EXPECT_TRUE(game.StartMovie("Movie\\opening.ogv"));
  const auto wall = Clock::now();
  const double cpu = ThreadCpuMs();
  bool ended = false;
  while (!ended && Clock::now() - wall < std::chrono::seconds(6)) {
    ended = stepEnded();
    ++cost.steps;
  }
  cost.cpuMs = ThreadCpuMs() - cpu;
  cost.wallMs = Ms(Clock::now() - wall);
  EXPECT_TRUE(ended);
  if (game.MoviePlayer.GetDuration() != 0) game.StopMovie();
  DispatchQueued();
  return cost;
}

TEST_F(GtkMovie, TheGameLoopAddsLittleToTheMainThreadWhileAMoviePlays) {
  PumpFor(backend, 200);
  // The toolkit alone: it draws the movie's pictures on this thread.
  const LoopCost toolkit = PlayOnce(game, [&] {
    backend.PumpEvents(100);
    return game.MoviePlayer.GetPosition() >= game.MoviePlayer.GetDuration();
  });
  // The program's loop: events, messages, else a frame in idle time after which the movie
  // wait asks for the end.
  const LoopCost loop = PlayOnce(game, [&] {
    backend.PumpEvents(0);
    host::Msg msg;
    if (host::PeekMessage(msg, true)) {
      host::DispatchMessage(msg);
      return false;
    }
    IdleStep(game, window);
    return game.IsMovieDone();
  });
  std::printf("main thread during the movie: toolkit alone %.1f ms CPU of %.0f ms (%.2f %%, %d waits); "
              "with the game loop %.1f ms of %.0f ms (%.2f %%, %d steps); the loop adds %.2f %% of a core\n",
              toolkit.cpuMs, toolkit.wallMs, toolkit.Percent(), toolkit.steps, loop.cpuMs, loop.wallMs, loop.Percent(),
              loop.steps, loop.Percent() - toolkit.Percent());
  // A loop that spun would take a whole core.
  EXPECT_LT(loop.Percent() - toolkit.Percent(), 5.0);
}

}  // namespace
