// The real window in the middle of a cross-fade: what X shows is a mix of the picture
// before and the picture after.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Clock.h"
#include "host/Files.h"
#include "host/Text.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "tests/gtk/GtkArgs.h"
#include "program/EntryPoint.h"
#include "tests/support/TestSupport.h"
#include "tools/archives/ArchiveWriters.h"
#include "tools/assembler/Assembler.h"

namespace {
using gtk_test::g_argc;
using gtk_test::g_argv;

// A flat colour over the whole frame, so a mid-fade pixel depends only on the fade and not on
// where it is read. Only the group is converted to Shift-JIS; item is stored as given, so it
// should be plain ASCII.
archives::Picture Background(const char* item, uint32_t colour) {
  archives::Picture p;
  p.group = host::Utf8ToSjis("壁");
  p.item = item;
  p.width = 800;
  p.height = 600;
  p.rect = RECT{0, 0, 800, 600};
  p.pixels.assign(800 * 600, colour);
  return p;
}

// Red at once, then blue over 201 frames (255 steps of 1), and again.
void WriteGame() {
  ASSERT_TRUE(host::CreateFolder("Image"));
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(archives::BuildImageArchive({Background("red", 0xFFC00000u), Background("blue", 0xFF0000C0u)},
                                          container::Format::Zlib, bytes, &error))
      << error;
  ASSERT_TRUE(host::WriteFileAtomically("Image/Back_c.pcd", bytes.data(), bytes.size()));
  // The closing GoLabel repeats the story, so it does not run out before the test catches the blue
  // fade.
  const assembler::AssemblyResult script = assembler::AssembleScript(
      "version \"1\"\nlabel 0 start\n"
      "  ShowImage 0, (\"壁\", \"red\")\n  SetTransitionFrames 0\n  UpdateScreen\n"
      "  ShowImage 0, (\"壁\", \"blue\")\n  SetTransitionFrames 200\n  UpdateScreen\n  GoLabel start\n");
  ASSERT_TRUE(script.Ok()) << script.errors[0].ToString();
  const std::vector<uint8_t> file = assembler::AssembleToContainer(script.image, container::Format::Zlib);
  ASSERT_TRUE(host::CreateFolder("skr"));
  ASSERT_TRUE(host::WriteFileAtomically("skr/script.skr", file.data(), file.size()));
}

}  // namespace

TEST(GtkCrossFade, TheWindowShowsAMixOfBothPicturesMidFade) {
  testing_support::TempFolder folder;
  char cwd[4096];
  // Kept before the move, because WriteGame uses relative paths and the test has to leave the
  // temporary folder at its end.
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(folder.Path().c_str()), 0);
  WriteGame();
  host::GtkBackend backend(g_argc, g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  host::ManualClock clock(1000.0);
  host::SetClock(&clock);
  {
    // The inner scope ends the game while the clock and backend it runs on are still installed.
    CGame game;
    host::Window* window = CreateMainWindow(game);
    ASSERT_NE(window, nullptr);
    // The story at once, as the title's new game starts it.
    game.StartOver(window, false);
    g_appActive = 1;
    // Into the second fade, about halfway.
    int frames = 0;
    // The cap of 500 frames leaves room for the 201-frame fade and keeps a fade that never gets
    // there from hanging the test.
    while (frames < 500 && !(game.CurrentState == &CGame::StateWaitTransition && game.Screen.FadeCounter >= 120)) {
      backend.PumpEvents(0);
      IdleStep(game, window);
      ++frames;
    }
    ASSERT_EQ(game.CurrentState, &CGame::StateWaitTransition);
    const int32_t counter = game.Screen.FadeCounter;
    // Only desktop events are pumped here, without IdleStep, so the window can draw the last frame
    // while the counter just read still matches it.
    for (int i = 0; i < 20; ++i) backend.PumpEvents(5);
    GtkWidget* top = static_cast<GtkWidget*>(backend.mainToplevel_);
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(top));
    GList* children = gtk_container_get_children(GTK_CONTAINER(box));
    GtkWidget* area = GTK_WIDGET(g_list_nth_data(children, 1));
    g_list_free(children);
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(area), 0, 0, 800, 600);
    ASSERT_NE(shot, nullptr);
    // The pixel at (400, 300). Rows may be padded and pixels may have three or four channels, so
    // both sizes are asked for.
    const guchar* p =
        gdk_pixbuf_get_pixels(shot) + 300 * gdk_pixbuf_get_rowstride(shot) + 400 * gdk_pixbuf_get_n_channels(shot);
    // Blue over red at the counter's opacity: red 192 - ceil(192 * o / 256), blue floor(192 * o / 256).
    EXPECT_EQ(p[0], 192 - (192 * counter + 255) / 256) << "red of the old picture, counter " << counter;
    EXPECT_EQ(p[1], 0);
    // At counter 120, 192 * 120 / 256 is exactly 90, so red is 102 and blue 90. At 121 the
    // quotient is 90.75: red loses 91 and drops to 101, while blue stays at 90.
    EXPECT_EQ(p[2], 192 * counter / 256) << "blue of the new one";
    if (const char* out = std::getenv("CORVANEL_CROSSFADE_SCREENSHOT")) gdk_pixbuf_save(shot, out, "png", nullptr, nullptr);
    g_object_unref(shot);
    window->Destroy();
    game.Release();
  }
  // Clock and backend are locals of this test, so the host lets go of them before they are
  // destroyed.
  host::SetClock(nullptr);
  host::SetBackend(nullptr);
  ASSERT_EQ(chdir(cwd), 0);
}
