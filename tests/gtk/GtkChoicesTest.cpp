// The real window with the sample game's pictures: the window choices over the dining
// room with the corner date standing, then the choice screen; what X shows is the frame
// the game composed.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Clock.h"
#include "host/Files.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "program/EntryPoint.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/support/TestSupport.h"
#include "tools/assembler/Assembler.h"

namespace fs = std::filesystem;

namespace {
using gtk_test::g_argc;
using gtk_test::g_argv;

// A game folder of the sample game's data with a story of its own.
void WriteGame() {
  for (const char* data : {"Image", "SoundData", "BGM", "Movie"}) {
    fs::create_directory_symlink(fs::path(CORVANEL_GAME_FOLDER) / data, data);
  }
  const assembler::AssemblyResult script = assembler::AssembleScript(
      "version \"1\"\nlabel 0 start\n"
      "  Push 4\n  PopFlag 4300\n  Push 12\n  PopFlag 4301\n  Push 2\n  PopFlag 4302\n  DateOverlay (\"日付表示\")\n"
      "  ShowImage 0, (\"店内\", \"昼\")\n  SetTransitionFrames 0\n  UpdateScreen\n"
      "  ClearChoices\n  AddChoice 0, \"オムライス\"\n  AddChoice 1, \"ナポリタン\"\n  AddChoice 2, \"ハンバーグ\"\n"
      "  ShowChoices\n  PopFlag 11\n"
      "  AddChoice 3, \"チラシ作り\"\n  AddChoice 4, \"のんびり休む\"\n  AltChoices (\"10\")\n");
  ASSERT_TRUE(script.Ok()) << script.errors[0].ToString();
  const std::vector<uint8_t> file = assembler::AssembleToContainer(script.image, container::Format::Zlib);
  ASSERT_TRUE(host::CreateFolder("skr"));
  ASSERT_TRUE(host::WriteFileAtomically("skr/script.skr", file.data(), file.size()));
}

// The window's 800 x 600 picture as X shows it, against the game's virtual screen: the
// number of pixels that differ. Written to the file the variable names, when it is set.
size_t DifferingFromTheFrame(host::GtkBackend& backend, CGame& game, const char* variable) {
  for (int i = 0; i < 20; ++i) backend.PumpEvents(5);
  GtkWidget* top = static_cast<GtkWidget*>(backend.mainToplevel_);
  GtkWidget* box = gtk_bin_get_child(GTK_BIN(top));
  GList* children = gtk_container_get_children(GTK_CONTAINER(box));
  GtkWidget* area = GTK_WIDGET(g_list_nth_data(children, 1));
  g_list_free(children);
  // The area draws into its parent's window: its place there is its allocation.
  GtkAllocation place;
  gtk_widget_get_allocation(area, &place);
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(gtk_widget_get_window(area), place.x, place.y, 800, 600);
  if (!shot) return 800 * 600;
  const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
  const guchar* pixels = gdk_pixbuf_get_pixels(shot);
  const uint32_t* frame = game.VirtualScreen.DrawablePixels();
  size_t differing = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const guchar* p = pixels + y * stride + x * channels;
      const uint32_t rgb = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
      differing += rgb != (frame[y * 800 + x] & 0xFFFFFFu);
    }
  }
  if (const char* out = std::getenv(variable)) gdk_pixbuf_save(shot, out, "png", nullptr, nullptr);
  g_object_unref(shot);
  return differing;
}

}  // namespace

TEST(GtkChoices, TheRealWindowShowsTheChoicesAndTheCornerDate) {
  testing_support::TempFolder folder;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(folder.Path().c_str()), 0);
  WriteGame();
  host::GtkBackend backend(g_argc, g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  host::ManualClock clock(1000.0);
  host::SetClock(&clock);
  {
    CGame game;
    host::Window* window = CreateMainWindow(game);
    ASSERT_NE(window, nullptr);
    g_appActive = 1;
    auto runUntil = [&](StateHandler state) {
      for (int frames = 0; frames < 500 && game.CurrentState != state; ++frames) {
        backend.PumpEvents(0);
        IdleStep(game, window);
      }
      return game.CurrentState == state;
    };
    ASSERT_TRUE(runUntil(&CGame::StateChoiceSelect));
    EXPECT_GE(game.Screen.DateOverlayFrame, 16) << "the page stands";
    EXPECT_EQ(DifferingFromTheFrame(backend, game, "CORVANEL_WINDOW_CHOICES_SCREENSHOT"), 0u);
    // The second entry decided as the keys would, then the choice screen.
    ASSERT_TRUE(game.TakeChoice(window, 2, 3));
    game.CurrentState = &CGame::StateCloseChoices;
    ASSERT_TRUE(runUntil(&CGame::StateChoiceScreen));
    EXPECT_EQ(game.NormalFlags[11], 1);
    EXPECT_EQ(DifferingFromTheFrame(backend, game, "CORVANEL_CHOICE_SCREEN_SCREENSHOT"), 0u);
    window->Destroy();
    game.Release();
  }
  host::SetClock(nullptr);
  host::SetBackend(nullptr);
  ASSERT_EQ(chdir(cwd), 0);
}
