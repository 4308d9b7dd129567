// The save list on the desktop: the menu's Save opens it over the game with its hundred
// rows, and a double-click on a row saves to that slot.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "game/Game.h"
#include "host/Dialog.h"
#include "host/Files.h"
#include "host/ProgramFolder.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/GtkDialogView.h"
#include "program/EntryPoint.h"
#include "resources/MenuResources.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/support/StartScript.h"
#include "tests/support/TestSupport.h"

namespace {
using gtk_test::g_argc;
using gtk_test::g_argv;

// Searches the widget tree depth first and returns the first menu item whose "command-id" data
// equals id, or null when there is none. The id is stored in the data pointer itself, so an item
// without that data reads as 0 and would match an id of 0.
GtkWidget* FindMenuItem(GtkWidget* widget, uint32_t id) {
  if (GTK_IS_MENU_ITEM(widget)) {
    if (GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), "command-id")) == id) return widget;
    // A submenu hangs off its item and is not among a container's children, so it has to be
    // followed separately.
    GtkWidget* submenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget));
    if (submenu) return FindMenuItem(submenu, id);
    return nullptr;
  }
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* c = children; c && !found; c = c->next) found = FindMenuItem(GTK_WIDGET(c->data), id);
  // The list cells belong to the caller; the widgets in them do not.
  g_list_free(children);
  return found;
}

// Filled by LookAndPickRow3 inside the list's loop and checked by the test afterwards. The
// defaults fail those checks if the callback finds no list.
struct Probe {
  GtkWidget* mainToplevel = nullptr;
  bool seen = false;
  bool overMainWindow = false;
  std::string title;
  int rows = 0;
  std::string row3;
};

// In the list's own loop: look at it, then double-click row 3 as the player would.
gboolean LookAndPickRow3(gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  host::Dialog* dialog = host::TopModalDialog();
  auto* view = dialog ? dynamic_cast<host::GtkDialogView*>(dialog->View()) : nullptr;
  // With no dialog up, or one with another kind of view, seen stays false and no row is picked, so
  // the test's wait runs to its deadline.
  if (!view) return G_SOURCE_REMOVE;
  probe->seen = true;
  GtkWidget* top = view->Toplevel();
  probe->overMainWindow = gtk_window_get_transient_for(GTK_WINDOW(top)) == GTK_WINDOW(probe->mainToplevel);
  probe->title = gtk_window_get_title(GTK_WINDOW(top));
  GtkListBox* list = GTK_LIST_BOX(view->Object(1103));
  GList* rows = gtk_container_get_children(GTK_CONTAINER(list));
  probe->rows = static_cast<int>(g_list_length(rows));
  g_list_free(rows);
  GtkListBoxRow* row = gtk_list_box_get_row_at_index(list, 3);
  if (GtkWidget* label = row ? gtk_bin_get_child(GTK_BIN(row)) : nullptr) probe->row3 = gtk_label_get_text(GTK_LABEL(label));
  if (const char* out = std::getenv("CORVANEL_SAVELIST_SCREENSHOT")) {
    GdkWindow* w = gtk_widget_get_window(top);
    if (GdkPixbuf* shot = gdk_pixbuf_get_from_window(w, 0, 0, gdk_window_get_width(w), gdk_window_get_height(w))) {
      gdk_pixbuf_save(shot, out, "png", nullptr, nullptr);
      g_object_unref(shot);
    }
  }
  gtk_list_box_select_row(list, row);
  // GTK raises this signal for a double-click on a row, so emitting it reaches the same handlers
  // without pointer events.
  g_signal_emit_by_name(list, "row-activated", row);
  return G_SOURCE_REMOVE;
}

// The way out when a dialog is still open. It zeroes the test's source id because returning
// G_SOURCE_REMOVE destroys the source, and the test must not remove it a second time.
gboolean CloseALeftoverDialog(gpointer source) {
  *static_cast<guint*>(source) = 0;
  if (host::Dialog* dialog = host::TopModalDialog()) dialog->UserClose();
  return G_SOURCE_REMOVE;
}

}  // namespace

TEST(GtkSaveList, TheMenusSaveOpensTheListAndARowSavesToItsSlot) {
  host::GtkBackend backend(g_argc, g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  {
    testing_support::TempFolder folder;
    testing_support::WriteStartScript(folder.Path());
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string before = cwd;
    // The save path checked below is relative, so it resolves inside the temporary folder. The old
    // directory is restored before that folder object is destroyed.
    ASSERT_TRUE(host::SetCurrentDirectory(folder.Path()));
    CGame game;
    host::Window* window = CreateMainWindow(game);
    ASSERT_NE(window, nullptr);
    g_appActive = 1;
    for (int i = 0; i < 20; ++i) backend.PumpEvents(5);
    game.BuildSaveImage(window, "t");
    game.EnableSaveMenu(true);

    Probe probe;
    probe.mainToplevel = static_cast<GtkWidget*>(backend.mainToplevel_);
    GtkWidget* save = FindMenuItem(probe.mainToplevel, CMD_SAVE);
    ASSERT_NE(save, nullptr);
    g_timeout_add(500, LookAndPickRow3, &probe);
    // Later than the look at 0.5 s. A list left open would keep running its own loop, and the
    // deadline below is only tested between rounds, so something inside that loop has to close it.
    guint fallback = g_timeout_add(8000, CloseALeftoverDialog, &fallback);
    gtk_menu_item_activate(GTK_MENU_ITEM(save));
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    while (!host::FileExists("SaveData/SaveFile3.dat") && g_get_monotonic_time() < deadline) {
      backend.PumpEvents(5);
      host::Msg msg;
      while (host::PeekMessage(msg, true)) host::DispatchMessage(msg);
    }
    if (fallback) g_source_remove(fallback);

    EXPECT_TRUE(probe.seen) << "the list did not open";
    EXPECT_TRUE(probe.overMainWindow);
    EXPECT_EQ(probe.title, "SAVE");
    EXPECT_EQ(probe.rows, 100);
    // Row index 3, the label 003 and SaveFile3.dat belong together: rows and slots both count from
    // zero.
    EXPECT_EQ(probe.row3, "003.  --------------  ------------  ----------------");
    EXPECT_TRUE(host::FileExists("SaveData/SaveFile3.dat")) << "the double-clicked row's slot";
    EXPECT_EQ(host::TopModalDialog(), nullptr) << "closed by the double-click";
    window->Destroy();
    game.Release();
    host::SetCurrentDirectory(before);
  }
  host::SetBackend(nullptr);
}
