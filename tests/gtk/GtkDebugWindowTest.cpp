/*
 * Runs the game in its real GTK window with the debug window turned on, and checks where that
 * window opens, what its tabs hold and that the game keeps running beside it. DebugGameFolder
 * comes before the main window, since it makes a temporary folder current and writes the start
 * script and DEBUG.INI there. Step then plays the program's loop, and the frame count of
 * CountingGame shows whether the game goes on as the focus moves. Last, a click on the label
 * page's button has to set the stopped story going again.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/DebugWindow.h"
#include "game/Game.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/GtkDialogView.h"
#include "program/EntryPoint.h"
#include "tests/gtk/CountingGame.h"
#include "tests/gtk/DesktopTicks.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/support/StartScript.h"
#include "tests/support/TestSupport.h"

namespace {

using gtk_test::CountingGame;

// What the program's loop does between frames: desktop events, then the queued messages.
void Step(host::GtkBackend& backend, CGame& game, host::Window* window, double waitMs) {
  backend.PumpEvents(waitMs);
  host::Msg msg;
  while (host::PeekMessage(msg, true)) host::DispatchMessage(msg);
  // Checked after the queue is drained, because a dispatched message may have destroyed the
  // window.
  if (window->IsAlive()) IdleStep(game, window);
}

GdkRectangle FrameOf(GtkWidget* toplevel) {
  GdkRectangle r{};
  // The extents include the window manager's border and title bar, in root window coordinates, so
  // two windows can be compared edge to edge. The toplevel must already be realized.
  gdk_window_get_frame_extents(gtk_widget_get_window(toplevel), &r);
  return r;
}

// A part of the screen, into $CORVANEL_DIALOG_SHOTS when it is set.
void SaveShot(const GdkRectangle& r, const std::string& name) {
  const char* folder = std::getenv("CORVANEL_DIALOG_SHOTS");
  if (!folder) return;
  if (GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), r.x, r.y, r.width, r.height)) {
    gdk_pixbuf_save(shot, (std::string(folder) + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
    g_object_unref(shot);
  }
}

// The folder the test plays in, with the debug window turned on; left when it is done.
class DebugGameFolder {
 public:
  DebugGameFolder() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.Path());
    testing_support::WriteStartScript();
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game is created.
    std::ofstream("DEBUG.INI") << "[DEBUG]\nDEBUG_WINDOW=1\n";
  }
  // The body runs before the members are destroyed, so the temporary folder is no longer current
  // when folder_ goes.
  ~DebugGameFolder() { std::filesystem::current_path(previous_); }

 private:
  testing_support::TempFolder folder_;
  std::filesystem::path previous_;
};

}  // namespace

TEST(GtkDebugWindow, OpensBesideTheGameWithItsThreeTabsAndTheGameRunsOn) {
  host::GtkBackend backend(gtk_test::g_argc, gtk_test::g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  {
    // Declared before the game and so destroyed after it: the folder stays current until the game
    // is gone.
    DebugGameFolder folder;
    CountingGame game;
    host::Window* window = CreateMainWindow(game);
    ASSERT_NE(window, nullptr);
    testing_support::StopTheStory(game);
    DesktopTicks ticks;  // the stopped story has no state
    // Gives the window manager time to map and place both windows before their frames are read.
    for (int i = 0; i < 40; ++i) Step(backend, game, window, 5);

    host::Dialog* container = CDebugWindow::Container();
    ASSERT_NE(container, nullptr);
    auto* view = dynamic_cast<host::GtkDialogView*>(container->View());
    ASSERT_NE(view, nullptr);
    GtkWidget* debug = view->Toplevel();
    GtkWidget* main = static_cast<GtkWidget*>(backend.mainToplevel_);
    ASSERT_TRUE(GTK_IS_WINDOW(debug));
    EXPECT_TRUE(gtk_widget_get_visible(debug));
    EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(debug)));
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(debug)), GTK_WINDOW(main));
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(debug)), "Dialog");

    // Beside the game window, to its right, level with its top, on the screen.
    const GdkRectangle m = FrameOf(main), d = FrameOf(debug);
    // With a game frame at x 100 and 800 wide, the debug window may start anywhere from 900 to
    // 916.
    EXPECT_GE(d.x, m.x + m.width);
    EXPECT_LE(d.x, m.x + m.width + 16);
    EXPECT_EQ(d.y, m.y);
    GdkRectangle monitor{};
    gdk_monitor_get_geometry(gdk_display_get_monitor_at_window(gtk_widget_get_display(debug), gtk_widget_get_window(debug)),
                             &monitor);
    EXPECT_LE(d.x + d.width, monitor.x + monitor.width);

    GObject* tabs = view->Object(CDebugWindow::kTabId);
    ASSERT_TRUE(GTK_IS_NOTEBOOK(tabs));
    GtkNotebook* notebook = GTK_NOTEBOOK(tabs);
    ASSERT_EQ(gtk_notebook_get_n_pages(notebook), 3);
    const char* names[] = {"ファイル", "フラグ", "ラベルジャンプ"};
    for (int i = 0; i < 3; ++i)
      EXPECT_STREQ(gtk_notebook_get_tab_label_text(notebook, gtk_notebook_get_nth_page(notebook, i)), names[i]);
    EXPECT_EQ(gtk_notebook_get_current_page(notebook), 0);
    ASSERT_NE(CDebugWindow::PageWindow(), nullptr);
    auto* page = dynamic_cast<host::GtkDialogView*>(CDebugWindow::PageWindow()->View());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(gtk_widget_is_visible(page->Root())) << "the file page is up";

    // The smallest rectangle around both windows: a game frame from 0 to 800 and a debug window
    // from 810 to 1110 give x 0 and width 1110.
    const int x = std::min(m.x, d.x), y = std::min(m.y, d.y);
    SaveShot(GdkRectangle{x, y, std::max(m.x + m.width, d.x + d.width) - x, std::max(m.y + m.height, d.y + d.height) - y},
             "debug-window");

    // With the focus moved from the game to the debug window the game still runs its
    // frames: the program stays active.
    gtk_window_present(GTK_WINDOW(main));
    // The game window has to hold the focus first, or presenting the debug window would not be a
    // change of focus.
    for (int i = 0; i < 10; ++i) Step(backend, game, window, 5);
    EXPECT_TRUE(gtk_window_is_active(GTK_WINDOW(main)));
    gtk_window_present(GTK_WINDOW(debug));
    for (int i = 0; i < 10; ++i) Step(backend, game, window, 5);
    // Read only after the focus change has had its ten steps, so the frames compared below come
    // after it.
    const int frames = game.frames;
    for (int i = 0; i < 20; ++i) Step(backend, game, window, 5);
    EXPECT_EQ(g_appActive, 1u);
    EXPECT_GT(game.frames, frames) << "debug window active: " << gtk_window_is_active(GTK_WINDOW(debug))
                                   << ", game window active: " << gtk_window_is_active(GTK_WINDOW(main));

    gtk_notebook_set_current_page(notebook, 1);
    for (int i = 0; i < 5; ++i) backend.PumpEvents(5);
    // Asked for again after each switch, since the page window follows the current tab: template
    // 128 here, 129 on the last one.
    ASSERT_NE(CDebugWindow::PageWindow(), nullptr);
    EXPECT_EQ(CDebugWindow::PageWindow()->TemplateId(), 128);
    SaveShot(FrameOf(debug), "debug-window-flags");

    // With the story stopped, the jump of the last tab starts it again at its label.
    EXPECT_EQ(game.CurrentState, nullptr);
    gtk_notebook_set_current_page(notebook, 2);
    for (int i = 0; i < 5; ++i) backend.PumpEvents(5);
    SaveShot(FrameOf(debug), "debug-window-labels");
    ASSERT_NE(CDebugWindow::PageWindow(), nullptr);
    ASSERT_EQ(CDebugWindow::PageWindow()->TemplateId(), 129);
    auto* jumpPage = dynamic_cast<host::GtkDialogView*>(CDebugWindow::PageWindow()->View());
    ASSERT_NE(jumpPage, nullptr);
    GObject* jump = jumpPage->Object(1011);
    ASSERT_TRUE(GTK_IS_BUTTON(jump));
    // The button's handlers run before this call returns, so the new state can be checked without
    // pumping events.
    gtk_button_clicked(GTK_BUTTON(jump));
    EXPECT_EQ(game.CurrentState, &CGame::Op_Nop) << "label 0's first instruction is next";

    window->Destroy();
    game.Release();
  }
  host::SetBackend(nullptr);
}
