#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <string>

#include "game/Game.h"
#include "host/Dialog.h"
#include "host/Text.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/GtkDialogView.h"
#include "platform/DialogControls.h"
#include "program/EntryPoint.h"
#include "tests/gtk/DesktopTicks.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/support/StartScript.h"

namespace {
using gtk_test::g_argc;
using gtk_test::g_argv;

// Counts its frames; the third one runs a one-frame fade with nothing to return to, which
// asks its question in the yes/no box.
class CountingGame : public CGame {
 public:
  bool Frame(host::Window* window) override {
    if (++frames == 3) {
      StateReturnStack.clear();
      Screen.BeginFadeToColor(0, 1);
      CurrentState = &CGame::StateTransition;
    }
    return CGame::Frame(window);
  }
  int frames = 0;
};

// What the probes saw while the box was open.
struct Probe {
  CountingGame* game = nullptr;
  GtkWidget* mainToplevel = nullptr;
  host::Dialog* box = nullptr;
  int framesAtOpen = -1;
  int framesBeforeAnswer = -1;
  bool isDialog = false;
  bool visible = false;
  bool overMainWindow = false;
  std::string title;
  std::string text;
};

gboolean LookAtTheBox(gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  probe->box = host::TopModalDialog();
  probe->framesAtOpen = probe->game->frames;
  if (!probe->box) return G_SOURCE_REMOVE;
  auto* view = dynamic_cast<host::GtkDialogView*>(probe->box->View());
  if (!view) return G_SOURCE_REMOVE;
  GtkWidget* top = view->Toplevel();
  probe->isDialog = GTK_IS_DIALOG(top);
  probe->visible = gtk_widget_get_visible(top);
  probe->overMainWindow = gtk_window_get_transient_for(GTK_WINDOW(top)) == GTK_WINDOW(probe->mainToplevel);
  probe->title = gtk_window_get_title(GTK_WINDOW(top));
  GObject* label = view->Object(1104);
  if (label && GTK_IS_LABEL(label)) probe->text = gtk_label_get_text(GTK_LABEL(label));
  if (const char* out = std::getenv("CORVANEL_DIALOG_SCREENSHOT")) {
    GdkWindow* w = gtk_widget_get_window(top);
    if (GdkPixbuf* shot = gdk_pixbuf_get_from_window(w, 0, 0, gdk_window_get_width(w), gdk_window_get_height(w))) {
      gdk_pixbuf_save(shot, out, "png", nullptr, nullptr);
      g_object_unref(shot);
    }
  }
  return G_SOURCE_REMOVE;
}

// A box the key did not answer is closed, so the test fails instead of hanging.
gboolean CloseALeftoverBox(gpointer source) {
  *static_cast<guint*>(source) = 0;
  if (host::Dialog* box = host::TopModalDialog()) box->UserClose();
  return G_SOURCE_REMOVE;
}

gboolean AnswerWithEnter(gpointer data) {
  auto* probe = static_cast<Probe*>(data);
  probe->framesBeforeAnswer = probe->game->frames;
  if (probe->box && host::IsDialog(probe->box)) {
    // What the pad's Return does: a key into the box only.
    host::SendSyntheticKey(probe->box, host::VK_RETURN, true);
    host::SendSyntheticKey(probe->box, host::VK_RETURN, false);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

TEST(GtkDialogs, TheYesNoBoxIsAModalDialogOverTheGame) {
  host::GtkBackend backend(g_argc, g_argv);
  ASSERT_TRUE(backend.IsReady()) << "no display";
  host::SetBackend(&backend);
  {
    CountingGame game;
    testing_support::WriteStartScript();
    host::Window* window = CreateMainWindow(game);
    ASSERT_NE(window, nullptr);
    g_appActive = 1;
    Probe probe;
    probe.game = &game;
    probe.mainToplevel = static_cast<GtkWidget*>(backend.mainToplevel_);

    DesktopTicks ticks;  // the first frames have no state
    bool armed = false;
    guint fallback = 0;
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    while (game.frames < 3 && g_get_monotonic_time() < deadline) {
      backend.PumpEvents(0);
      if (game.frames == 2 && !armed) {
        // Armed before the frame that opens the box; they fire inside its nested loop.
        g_timeout_add(300, LookAtTheBox, &probe);
        g_timeout_add(700, AnswerWithEnter, &probe);
        fallback = g_timeout_add(5000, CloseALeftoverBox, &fallback);
        armed = true;
      }
      IdleStep(game, window);
    }
    for (int i = 0; i < 20; ++i) {
      backend.PumpEvents(5);
      IdleStep(game, window);
    }

    if (fallback) g_source_remove(fallback);
    ASSERT_NE(probe.box, nullptr) << "no box was open";
    EXPECT_TRUE(probe.isDialog);
    EXPECT_TRUE(probe.visible);
    EXPECT_TRUE(probe.overMainWindow);
    EXPECT_EQ(probe.title, "塗りつぶし実行");
    EXPECT_EQ(probe.text, "指定ポインタ不良");
    EXPECT_EQ(probe.framesAtOpen, 3);
    EXPECT_EQ(probe.framesBeforeAnswer, 3) << "a game frame ran while the box was open";
    EXPECT_EQ(game.MessageBox.result, MYMB_YES);
    EXPECT_GT(game.frames, 3);  // the game goes on once the box is answered
    EXPECT_EQ(host::TopModalDialog(), nullptr);
    EXPECT_FALSE(host::IsSyntheticKeyDown(host::VK_RETURN));
    window->Destroy();
    game.Release();
  }
  host::SetBackend(nullptr);
}
