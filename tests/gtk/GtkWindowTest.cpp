/*
 * Opens the program's main window on a real GTK display and checks it from the outside: title,
 * menu bar, drawing area, an 800 x 600 client area, and one blitted colour read back from the
 * screen. GTK works through its requests as events are pumped, so the checks of size and picture
 * come after runs of PumpEvents. The backend is set before the window is made and unset last, once
 * the game in the inner block is gone.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>

#include "game/Game.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "program/EntryPoint.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/support/StartScript.h"

namespace {
using gtk_test::g_argc;
using gtk_test::g_argv;
}  // namespace

TEST(GtkBackend, MainWindowHasTitleMenuAndDrawingArea) {
  host::GtkBackend backend(g_argc, g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  {
    CGame game;
    testing_support::WriteStartScript();
    host::Window* window = CreateMainWindow(game);
    ASSERT_NE(window, nullptr);
    // Mapping and size allocation happen in the event loop, so the widget sizes read below are not
    // settled until it has run.
    for (int i = 0; i < 50; ++i) backend.PumpEvents(5);

    GtkWidget* top = static_cast<GtkWidget*>(backend.mainToplevel_);
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(top)), "Corvanel3");
    GtkWidget* box = gtk_bin_get_child(GTK_BIN(top));
    GList* children = gtk_container_get_children(GTK_CONTAINER(box));
    ASSERT_EQ(g_list_length(children), 2u);
    GtkWidget* menuBar = GTK_WIDGET(g_list_nth_data(children, 0));
    GtkWidget* overlay = GTK_WIDGET(g_list_nth_data(children, 1));
    // This frees the list cells only; the widgets belong to their container, so both pointers stay
    // usable.
    g_list_free(children);
    ASSERT_TRUE(GTK_IS_MENU_BAR(menuBar));
    // The game area, under the overlay that takes a movie's video.
    ASSERT_TRUE(GTK_IS_OVERLAY(overlay));
    GtkWidget* area = gtk_bin_get_child(GTK_BIN(overlay));
    ASSERT_TRUE(GTK_IS_DRAWING_AREA(area));
    EXPECT_EQ(gtk_widget_get_allocated_width(area), 800);
    EXPECT_EQ(gtk_widget_get_allocated_height(area), 600);
    GList* popups = gtk_container_get_children(GTK_CONTAINER(menuBar));
    EXPECT_EQ(g_list_length(popups), 2u);
    g_list_free(popups);

    // A frame of colour in the backing store reaches the screen.
    std::vector<uint32_t> red(800 * 600, 0xFFCC2020u);
    window->Blit(red.data(), 800, 0, 0, 800, 600);
    for (int i = 0; i < 20; ++i) backend.PumpEvents(5);
    GdkWindow* gdkWindow = gtk_widget_get_window(area);
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdkWindow, 0, 0, 800, 600);
    ASSERT_NE(shot, nullptr);
    // The pixel at row 300, column 400. Rows are stepped by rowstride because a pixbuf may pad
    // them, and the bytes come as red, green, blue: 0xFFCC2020 reads as CC, 20, 20.
    const guchar* p = gdk_pixbuf_get_pixels(shot) + 300 * gdk_pixbuf_get_rowstride(shot) + 400 * gdk_pixbuf_get_n_channels(shot);
    EXPECT_EQ(p[0], 0xCC);
    EXPECT_EQ(p[1], 0x20);
    EXPECT_EQ(p[2], 0x20);
    if (const char* out = std::getenv("CORVANEL_SCREENSHOT")) gdk_pixbuf_save(shot, out, "png", nullptr, nullptr);
    g_object_unref(shot);

    // Full screen and back keeps an 800 x 600 client area in window mode.
    game.ToggleScreenMode(window);
    EXPECT_EQ(game.GetScreenMode(), SCREEN_FULL);
    game.ToggleScreenMode(window);
    for (int i = 0; i < 20; ++i) backend.PumpEvents(5);
    EXPECT_EQ(game.GetScreenMode(), SCREEN_WINDOW);
    EXPECT_EQ(gtk_widget_get_allocated_width(area), 800);
    EXPECT_EQ(gtk_widget_get_allocated_height(area), 600);
    window->Destroy();
    game.Release();
  }
  host::SetBackend(nullptr);
}
