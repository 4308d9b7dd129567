/*
 * Opens the settings and about dialogs through the real menu, works them from inside their own
 * modal loops, and checks what they showed and what they left in the game's settings. A test fills
 * a Steps list with lambdas that write to its local variables, and RunFromMenu starts the timer
 * that runs them, activates the menu item and pumps until the dialog has closed. The checks on the
 * collected values come after that return. Labels are measured page by page, since a label on a
 * hidden notebook page is not drawable and would be passed over. The timer has to be running
 * before the dialog opens, because the opening call does not come back until the dialog is closed.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Dialog.h"
#include "host/Glyphs.h"
#include "host/SystemMixer.h"
#include "host/Text.h"
#include "host/Window.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/GtkDialogView.h"
#include "program/EntryPoint.h"
#include "resources/About.h"
#include "tests/gtk/CountingGame.h"
#include "tests/gtk/DesktopTicks.h"
#include "tests/gtk/GtkArgs.h"
#include "tests/support/StartScript.h"

namespace {
using gtk_test::g_argc;
using gtk_test::g_argv;
using gtk_test::CountingGame;

// The labels of a widget tree, internal ones (tab labels, button labels) included.
void CollectLabels(GtkWidget* widget, std::vector<GtkWidget*>& out) {
  if (GTK_IS_LABEL(widget)) out.push_back(widget);
  if (GTK_IS_CONTAINER(widget)) {
    // gtk_container_forall also visits internal children, which gtk_container_get_children leaves
    // out. The callback is a plain C function pointer, so the lambda captures nothing and the
    // vector travels as its data argument.
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer list) { CollectLabels(child, *static_cast<std::vector<GtkWidget*>*>(list)); },
        &out);
  }
}

// Labels shown smaller than they ask to be, by their text.
std::vector<std::string> ClippedLabels(GtkWidget* top) {
  // Compares the size a label was given with the size it asks for, margins taken off. With margins
  // of 6 and 6 and a preferred width of 112, the text needs 100: an allocation of 100 fits, while
  // 99 is reported unless the label wraps.
  std::vector<GtkWidget*> labels;
  CollectLabels(top, labels);
  std::vector<std::string> clipped;
  for (GtkWidget* label : labels) {
    // Drawable means visible and mapped, so labels on notebook pages not in front are skipped.
    if (!gtk_widget_is_drawable(label)) continue;
    const char* text = gtk_label_get_text(GTK_LABEL(label));
    if (!text || !*text) continue;
    int minWidth = 0, naturalWidth = 0, minHeight = 0, naturalHeight = 0;
    // What the label asks for includes its margins; what it gets does not.
    const int marginX = gtk_widget_get_margin_start(label) + gtk_widget_get_margin_end(label);
    const int marginY = gtk_widget_get_margin_top(label) + gtk_widget_get_margin_bottom(label);
    gtk_widget_get_preferred_width(label, &minWidth, &naturalWidth);
    minWidth -= marginX;
    naturalWidth -= marginX;
    const int width = gtk_widget_get_allocated_width(label);
    // The height depends on the width for wrapped text. The margins go back on for the question
    // because GTK counts them in the width passed, and come off the answer again.
    gtk_widget_get_preferred_height_for_width(label, width + marginX, &minHeight, &naturalHeight);
    minHeight -= marginY;
    // A wrapping label may be narrower than its natural width, as it breaks into more lines; it
    // must still have its minimum width and the height those lines need.
    if (width < minWidth || gtk_widget_get_allocated_height(label) < minHeight ||
        (!gtk_label_get_line_wrap(GTK_LABEL(label)) && width < naturalWidth))
      clipped.push_back(text);
  }
  return clipped;
}

std::vector<std::string> LabelTexts(GtkWidget* top) {
  std::vector<GtkWidget*> labels;
  CollectLabels(top, labels);
  std::vector<std::string> texts;
  for (GtkWidget* label : labels)
    if (gtk_widget_is_drawable(label)) texts.emplace_back(gtk_label_get_text(GTK_LABEL(label)));
  return texts;
}

// Whole texts are compared, so "音量" is not found in a list that holds only "CD-DA音量".
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (t == text) return true;
  return false;
}

void SaveShot(GtkWidget* top, const std::string& name) {
  // Pictures are kept only when the variable names a folder; otherwise the tests run without
  // touching the disk here.
  const char* folder = std::getenv("CORVANEL_DIALOG_SHOTS");
  if (!folder) return;
  GdkWindow* w = gtk_widget_get_window(top);
  if (GdkPixbuf* shot = gdk_pixbuf_get_from_window(w, 0, 0, gdk_window_get_width(w), gdk_window_get_height(w))) {
    gdk_pixbuf_save(shot, (std::string(folder) + "/" + name + ".png").c_str(), "png", nullptr, nullptr);
    g_object_unref(shot);
  }
}

// Depth-first search by command id, null when nothing matches. An item's submenu is asked for
// explicitly because it is not one of the item's container children.
GtkWidget* MenuItemOf(GtkWidget* widget, uint32_t id) {
  if (GTK_IS_MENU_ITEM(widget) && GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), "command-id")) == id)
    return widget;
  if (GTK_IS_MENU_ITEM(widget)) {
    if (GtkWidget* sub = gtk_menu_item_get_submenu(GTK_MENU_ITEM(widget)))
      if (GtkWidget* found = MenuItemOf(sub, id)) return found;
  }
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* c = children; c && !found; c = c->next) found = MenuItemOf(GTK_WIDGET(c->data), id);
  g_list_free(children);
  return found;
}

// Null for no dialog and for a view that is not a GTK one, so callers can pass TopModalDialog's
// result straight in.
GtkWidget* TopOf(host::Dialog* dialog) {
  auto* view = dialog ? dynamic_cast<host::GtkDialogView*>(dialog->View()) : nullptr;
  return view ? view->Toplevel() : nullptr;
}

// Steps run one after another inside the dialog's own loop, each when the desktop has had
// time to show what the one before did.
struct Steps {
  std::vector<std::function<void()>> steps;
  size_t next = 0;
  // Id of the running timer, or 0 when there is none; the destructor relies on this to avoid
  // removing a source that has already ended.
  guint source = 0;
  static gboolean Run(gpointer self) {
    auto* s = static_cast<Steps*>(self);
    // The timer ends one tick after the last step, so that step also gets its 250 ms to take
    // effect.
    if (s->next >= s->steps.size()) {
      s->source = 0;
      return G_SOURCE_REMOVE;
    }
    // The index moves on before the step runs. GLib does not dispatch a source again while its
    // callback is still running, so a step that enters a nested loop holds back the ones after it.
    s->steps[s->next++]();
    return G_SOURCE_CONTINUE;
  }
  // Step n, counted from one, runs about n times 250 ms after this call. The timer keeps this
  // object's address, so the object must stay in place until the steps are done.
  void Start() { source = g_timeout_add(250, &Steps::Run, this); }
  // A test may return with steps still waiting; the timer would then call into a Steps object that
  // no longer exists.
  ~Steps() {
    if (source) g_source_remove(source);
  }
};

void SendKey(uint32_t vk) {
  host::Dialog* dialog = host::TopModalDialog();
  ASSERT_NE(dialog, nullptr);
  host::SendSyntheticKey(dialog, vk, true);
  // The release keeps the key from staying down for later code; the cancel test checks
  // IsSyntheticKeyDown for this.
  host::SendSyntheticKey(dialog, vk, false);
}

class GtkDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend.IsReady()) << "no display";
    host::SetBackend(&backend);
    testing_support::WriteStartScript();
    window = CreateMainWindow(game);
    ASSERT_NE(window, nullptr);
    testing_support::StopTheStory(game);
    g_appActive = 1;
    // The mixer is shared by the whole process, so a volume set in one test would otherwise be the
    // next one's starting value.
    host::GetHeadlessSystemMixer().Reset();
    Pump(20);
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a failed assertion in SetUp, so the window may still be
    // null.
    if (window) window->Destroy();
    game.Release();
    host::SetBackend(nullptr);
  }
  // A round handles toolkit events, then the queued messages, then one idle step of the game. A
  // modal dialog opened during a round runs its own loop there, and the idle step waits until it
  // has closed.
  void Pump(int rounds) {
    DesktopTicks ticks;  // the game has no state
    for (int i = 0; i < rounds; ++i) {
      backend.PumpEvents(5);
      host::Msg msg;
      while (host::PeekMessage(msg, true)) host::DispatchMessage(msg);
      IdleStep(game, window);
    }
  }
  // Chooses the menu item; the command runs once the menu has closed, and the steps run
  // inside the dialog it opens. A dialog the steps leave open is closed, so a failure
  // cannot hang the test.
  void RunFromMenu(uint32_t command, Steps& steps) {
    GtkWidget* item = MenuItemOf(static_cast<GtkWidget*>(backend.mainToplevel_), command);
    ASSERT_NE(item, nullptr);
    // Added to the caller's list, so it runs after the test's own steps. When they have already
    // closed the dialog it finds none and does nothing.
    steps.steps.push_back([] {
      if (host::Dialog* d = host::TopModalDialog()) d->UserClose();
    });
    steps.Start();
    gtk_menu_item_activate(GTK_MENU_ITEM(item));
    Pump(10);
  }

  // Declared before backend because members are initialised in declaration order and backend's
  // initialiser uses it.
  int g_argcCopy = g_argc;
  host::GtkBackend backend{g_argcCopy, g_argv};
  CountingGame game;
  host::Window* window = nullptr;
};

TEST_F(GtkDialogsTest, SettingsDialogOpensFromTheMenuWithItsPagesAndCancelsByEscape) {
  const SettingsBlock before = game.Settings;
  int framesAtOpen = -1;
  bool open = false;
  std::string title;
  std::vector<std::vector<std::string>> pageLabels;
  std::vector<std::string> clipped;
  std::vector<std::string> tabs;
  Steps steps;
  auto lookAtPage = [&](const std::string& shot) {
    GtkWidget* top = TopOf(host::TopModalDialog());
    // Without a window no entry is added, and the check for five pages fails later.
    if (!top) return;
    pageLabels.push_back(LabelTexts(top));
    for (const std::string& c : ClippedLabels(top)) clipped.push_back(shot + ": " + c);
    SaveShot(top, shot);
  };
  steps.steps.push_back([&] {
    host::Dialog* dialog = host::TopModalDialog();
    GtkWidget* top = TopOf(dialog);
    open = top && GTK_IS_DIALOG(top) && gtk_widget_get_visible(top) &&
           gtk_window_get_transient_for(GTK_WINDOW(top)) == GTK_WINDOW(backend.mainToplevel_);
    if (top) title = gtk_window_get_title(GTK_WINDOW(top));
    framesAtOpen = game.frames;
    auto* view = dynamic_cast<host::GtkDialogView*>(dialog->View());
    GtkNotebook* notebook = GTK_NOTEBOOK(view->Object(1010));
    for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i)
      tabs.emplace_back(gtk_notebook_get_tab_label_text(notebook, gtk_notebook_get_nth_page(notebook, i)));
    lookAtPage("settings-0");
    // A change the cancel must undo: the message speed.
    if (host::Dialog* page = dialog->Children().empty() ? nullptr : dialog->Children().front()) {
      auto* pageView = dynamic_cast<host::GtkDialogView*>(page->View());
      gtk_range_set_value(GTK_RANGE(pageView->Object(1017)), 9);
    }
  });
  // Page 0 was looked at in the first step. A switch and its look are separate steps, so the new
  // page has 250 ms to be mapped and laid out before its labels are measured. The lambdas run
  // after this loop has ended, hence tab is captured by value.
  for (int tab = 1; tab < 5; ++tab) {
    steps.steps.push_back([tab] {
      auto* view = dynamic_cast<host::GtkDialogView*>(host::TopModalDialog()->View());
      gtk_notebook_set_current_page(GTK_NOTEBOOK(view->Object(1010)), tab);
    });
    steps.steps.push_back([&, tab] {
      lookAtPage("settings-" + std::to_string(tab));
      if (tab == 2) {
        // The master line moves live; the cancel puts it back.
        auto* page = dynamic_cast<host::GtkDialogView*>(host::TopModalDialog()->Children().front()->View());
        // Control ids repeat between pages: 1017 is the message speed on the first page and the
        // master volume here.
        gtk_range_set_value(GTK_RANGE(page->Object(1017)), 1000);
      }
    });
  }
  uint32_t masterWhileOpen = 0;
  // Differs from framesAtOpen's -1, so the two cannot compare equal when the steps never ran.
  int framesBeforeClose = -2;
  steps.steps.push_back([&] {
    framesBeforeClose = game.frames;
    masterWhileOpen = host::GetHeadlessSystemMixer().LineOf(host::MixerLine::Master).value;
    SendKey(host::VK_ESCAPE);
  });
  // One look, four pairs of switch and look, and the Escape make ten steps, so Escape comes about
  // 2.5 s after the start.
  RunFromMenu(CMD_SETTINGS, steps);

  EXPECT_TRUE(open);
  EXPECT_EQ(title, "設定");
  EXPECT_EQ(tabs, (std::vector<std::string>{"基本", "基本２", "音量", "音声設定", "ジョイスティック"}));
  // Fatal on a mismatch, because the loop below indexes pageLabels by tab.
  ASSERT_EQ(pageLabels.size(), 5u);
  const char* expected[5][3] = {
      {"メッセージ速度", "ウィンドウを閉じる時に確認のメッセージを表示する", "フォント選択"},
      {"DirectSound再生スレッド優先度", "通常以上", "バックログフォント色"},
      {"システム音量設定", "CD-DA音量", "再生"},
      {"音声を再生しない", "ミナ", "その他"},
      {"ジョイスティック選択", "アナログ無効化範囲", "※テキストボックスにフォーカスを合わせておくとボタン入力で設定できます"},
  };
  for (int tab = 0; tab < 5; ++tab) {
    for (const char* text : expected[tab]) EXPECT_TRUE(Contains(pageLabels[tab], text)) << "tab " << tab << ": " << text;
    EXPECT_TRUE(Contains(pageLabels[tab], "キャンセル"));
  }
  // The streamed message is evaluated only on failure, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(clipped.empty()) << clipped.front();
  EXPECT_EQ(masterWhileOpen, 1000u);
  EXPECT_EQ(host::GetHeadlessSystemMixer().LineOf(host::MixerLine::Master).value, 49152u);
  EXPECT_EQ(game.Settings.text.messageSpeed, before.text.messageSpeed);
  EXPECT_EQ(host::TopModalDialog(), nullptr);
  EXPECT_GT(framesAtOpen, 0);
  EXPECT_EQ(framesBeforeClose, framesAtOpen) << "a game frame ran while the dialog was open";
  EXPECT_FALSE(host::IsSyntheticKeyDown(host::VK_ESCAPE));
}

TEST_F(GtkDialogsTest, SettingsDialogKeepsItsChangesOnReturnAndFitsLargerText) {
  // The desktop's text a quarter larger.
  GtkSettings* settings = gtk_settings_get_default();
  gint dpi = 0;
  g_object_get(settings, "gtk-xft-dpi", &dpi, nullptr);
  // The setting is in 1024ths of a dot per inch and may be -1 for the default, which is taken as
  // 96. From 96 * 1024 = 98304 the result is 122880, or 120 dots per inch.
  g_object_set(settings, "gtk-xft-dpi", static_cast<gint>((dpi > 0 ? dpi : 96 * 1024) * 1.25), nullptr);
  std::vector<std::string> clipped;
  Steps steps;
  steps.steps.push_back([&] {
    host::Dialog* dialog = host::TopModalDialog();
    auto* page = dynamic_cast<host::GtkDialogView*>(dialog->Children().front()->View());
    gtk_range_set_value(GTK_RANGE(page->Object(1017)), 9);
  });
  for (int tab = 0; tab < 5; ++tab) {
    steps.steps.push_back([tab] {
      auto* view = dynamic_cast<host::GtkDialogView*>(host::TopModalDialog()->View());
      gtk_notebook_set_current_page(GTK_NOTEBOOK(view->Object(1010)), tab);
    });
    steps.steps.push_back([&, tab] {
      GtkWidget* top = TopOf(host::TopModalDialog());
      for (const std::string& c : ClippedLabels(top)) clipped.push_back(std::to_string(tab) + ": " + c);
      SaveShot(top, "settings-large-" + std::to_string(tab));
    });
  }
  // Sent while the last page is in front, so the speed set on the first page has to outlive the
  // page changes.
  steps.steps.push_back([] { SendKey(host::VK_RETURN); });
  RunFromMenu(CMD_SETTINGS, steps);
  // GtkSettings is shared by the process; left enlarged, it would change the layout in later
  // tests. The value read at the start goes back unchanged, even if it was -1.
  g_object_set(settings, "gtk-xft-dpi", dpi, nullptr);

  EXPECT_TRUE(clipped.empty()) << clipped.front();
  EXPECT_EQ(game.Settings.text.messageSpeed, 9);
  EXPECT_EQ(host::TopModalDialog(), nullptr);
}

// The desktop's font chooser over the page, while it is open.
struct ChooserProbe {
  bool found = false;
  std::string family;  // the family it opened on
  // Stays -1 when no list is found, so it cannot equal a japanese count of zero.
  int listed = -1;     // rows of its list
  int japanese = 0;    // families of the desktop that cover Japanese
  int families = 0;    // all families of the desktop
};

// Returns the first tree view met depth first, or null; AnswerTheChooser uses it to reach the
// chooser's list of fonts.
GtkTreeView* TreeViewIn(GtkWidget* widget) {
  if (GTK_IS_TREE_VIEW(widget)) return GTK_TREE_VIEW(widget);
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GtkTreeView* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* c = children; c && !found; c = c->next) found = TreeViewIn(GTK_WIDGET(c->data));
  g_list_free(children);
  return found;
}

// Runs once from a timer in the chooser's loop: finds the visible font chooser among the toplevel
// windows, records what it offers, then answers OK with its selection untouched.
gboolean AnswerTheChooser(gpointer data) {
  auto* probe = static_cast<ChooserProbe*>(data);
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next) {
    if (!GTK_IS_FONT_CHOOSER_DIALOG(w->data) || !gtk_widget_get_visible(GTK_WIDGET(w->data))) continue;
    GtkFontChooser* chooser = GTK_FONT_CHOOSER(w->data);
    probe->found = true;
    if (PangoFontFamily* family = gtk_font_chooser_get_font_family(chooser))
      probe->family = pango_font_family_get_name(family);
    // What the chooser's list offers, against what the desktop has.
    if (GtkTreeView* list = TreeViewIn(GTK_WIDGET(w->data)))
      probe->listed = gtk_tree_model_iter_n_children(gtk_tree_view_get_model(list), nullptr);
    PangoFontFamily** families = nullptr;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &probe->families);
    const std::vector<std::string> japanese = host::JapaneseFontFamilies();
    for (int i = 0; i < probe->families; ++i) {
      const std::string name = pango_font_family_get_name(families[i]);
      probe->japanese += std::find(japanese.begin(), japanese.end(), name) != japanese.end();
    }
    // Only the array is the caller's to free; the families belong to the font map.
    g_free(families);
    SaveShot(GTK_WIDGET(w->data), "font-chooser");
    gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_OK);
  }
  g_list_free(windows);
  return G_SOURCE_REMOVE;
}

TEST_F(GtkDialogsTest, TheFontChooserOpensOnTheFaceAsDrawnAndStoresTheChosenFamily) {
  ChooserProbe probe;
  Steps steps;
  steps.steps.push_back([&] {
    auto* page = dynamic_cast<host::GtkDialogView*>(host::TopModalDialog()->Children().front()->View());
    // The chooser needs a timer of its own, started before the click: the Steps timer is blocked
    // inside this step until the click returns.
    g_timeout_add(500, AnswerTheChooser, &probe);
    gtk_button_clicked(GTK_BUTTON(page->Object(1011)));  // returns once the chooser is answered
  });
  steps.steps.push_back([] { SendKey(host::VK_RETURN); });
  RunFromMenu(CMD_SETTINGS, steps);

  ASSERT_TRUE(probe.found);
  // The stored face is not installed: the chooser opens on the font drawn for it.
  EXPECT_EQ(probe.family, "IPAGothic");
  // The chooser's list must be exactly as long as the number of installed families that cover
  // Japanese.
  EXPECT_EQ(probe.listed, probe.japanese);
  EXPECT_GT(probe.families, probe.japanese) << "the desktop has other fonts, which the chooser leaves out";
  // The chooser was answered without another choice, so the family it opened on replaces the
  // stored face.
  EXPECT_EQ(host::FieldText(game.Settings.text.faceName), "IPAGothic");
  EXPECT_EQ(game.Settings.text.font.height, -13);
}

TEST_F(GtkDialogsTest, AboutBoxShowsTheVersionsAndThePicture) {
  std::vector<std::string> labels;
  std::string title;
  int pictureWidth = 0, pictureHeight = 0;
  std::vector<std::string> clipped;
  Steps steps;
  steps.steps.push_back([&] {
    host::Dialog* dialog = host::TopModalDialog();
    GtkWidget* top = TopOf(dialog);
    title = gtk_window_get_title(GTK_WINDOW(top));
    labels = LabelTexts(top);
    clipped = ClippedLabels(top);
    auto* view = dynamic_cast<host::GtkDialogView*>(dialog->View());
    GtkWidget* image = gtk_bin_get_child(GTK_BIN(view->Object(1004)));
    // An image without a pixbuf leaves both sizes at 0, which fails the size checks below.
    if (GdkPixbuf* pixbuf = gtk_image_get_pixbuf(GTK_IMAGE(image))) {
      pictureWidth = gdk_pixbuf_get_width(pixbuf);
      pictureHeight = gdk_pixbuf_get_height(pixbuf);
    }
    SaveShot(top, "about");
  });
  steps.steps.push_back([] { SendKey(host::VK_RETURN); });
  RunFromMenu(CMD_ABOUT, steps);

  EXPECT_EQ(title, "バージョン情報");
  EXPECT_TRUE(Contains(labels, "test"));  // the script's version text
  EXPECT_TRUE(Contains(labels, "Prog. Skrc2.9.8   ver 1.21"));
  EXPECT_TRUE(Contains(labels, resources::kTitleWebAddress));
  EXPECT_EQ(pictureWidth, 200);
  EXPECT_EQ(pictureHeight, 40);
  EXPECT_TRUE(clipped.empty()) << clipped.front();
  EXPECT_EQ(host::TopModalDialog(), nullptr);
}

}  // namespace
