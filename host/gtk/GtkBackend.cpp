#include "host/gtk/GtkBackend.h"

#include <gtk/gtk.h>

#include "host/Text.h"
#include "host/gtk/GtkDialogView.h"
#include "host/gtk/GtkWindowView.h"

namespace host {
namespace {
GtkBackend* g_gtkBackend = nullptr;
}

GtkBackend* GetGtkBackend() { return g_gtkBackend; }

GtkBackend::GtkBackend(int& argc, char**& argv) {
  ready_ = gtk_init_check(&argc, &argv);
  g_gtkBackend = this;
}

GtkBackend::~GtkBackend() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  if (activityCheck_) g_source_remove(activityCheck_);
  g_gtkBackend = nullptr;
}

void GtkBackend::NoteFocusChange() {
  if (activityCheck_) return;
  activityCheck_ = g_idle_add(
      [](gpointer self) -> gboolean {
        static_cast<GtkBackend*>(self)->SettleActivity();
        return G_SOURCE_REMOVE;
      },
      this);
}

void GtkBackend::SettleActivity() {
  activityCheck_ = 0;
  bool active = false;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w; w = w->next) active = active || gtk_window_is_active(GTK_WINDOW(w->data));
  g_list_free(windows);
  if (active == appActive_ || !mainWindow_) return;
  appActive_ = active;
  mainWindow_->Post(WM_ACTIVATEAPP, active ? 1 : 0);
}

std::unique_ptr<WindowView> GtkBackend::CreateView(Window& window) {
  auto view = std::make_unique<GtkWindowView>(*this, window);
  if (!mainWindow_) {
    mainWindow_ = &window;
    mainToplevel_ = view->Toplevel();
  }
  return view;
}

void GtkBackend::PumpEvents(double waitMs) {
  bool handled = false;
  while (gtk_events_pending()) {
    gtk_main_iteration_do(FALSE);
    handled = true;
  }
  if (handled || waitMs <= 0) return;
  // Nothing pending: block until an event arrives or the wait is over.
  bool expired = false;
  guint timer = g_timeout_add(static_cast<guint>(waitMs),
                              [](gpointer flag) -> gboolean {
                                *static_cast<bool*>(flag) = true;
                                return G_SOURCE_REMOVE;
                              },
                              &expired);
  g_main_context_iteration(nullptr, TRUE);
  if (!expired) g_source_remove(timer);
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

int32_t GtkBackend::ShowMessageBox(Window* owner, const std::string& textSjis, const std::string& captionSjis,
                                   uint32_t flags) {
  GtkWindow* parent = nullptr;
  if (owner && owner->IsAlive() && owner == mainWindow_) parent = GTK_WINDOW(mainToplevel_);
  const bool yesNo = (flags & 0xF) == MB_YESNO;
  GtkWidget* dialog =
      gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, (flags & 0xF0) == MB_ICONQUESTION ? GTK_MESSAGE_QUESTION
                                                                                          : GTK_MESSAGE_INFO,
                             yesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK, "%s", SjisToUtf8(textSjis).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), SjisToUtf8(captionSjis).c_str());
  gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  switch (response) {
    case GTK_RESPONSE_YES:
      return IDYES;
    case GTK_RESPONSE_NO:
      return IDNO;
    case GTK_RESPONSE_OK:
      return IDOK;
    default:
      return yesNo ? IDNO : IDOK;
  }
}

bool GtkBackend::ShowUri(Dialog* owner, const std::string& uri) {
  GError* error = nullptr;
  const bool shown = gtk_show_uri_on_window(GtkDialogView::WindowOf(owner), uri.c_str(), GDK_CURRENT_TIME, &error);
  if (error) {
    g_printerr("%s: %s\n", uri.c_str(), error->message);
    g_error_free(error);
  }
  return shown;
}

}  // namespace host
