#include "host/gtk/GtkBackend.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <poll.h>

#include <csignal>
#include <vector>

#include "host/Clock.h"
#include "host/Text.h"
#include "host/gtk/GtkDialogView.h"
#include "host/gtk/GtkWindowView.h"

namespace host {
namespace {
GtkBackend* g_gtkBackend = nullptr;

// How soon after a frame's wait a look at the pending events is left to the next wait.
constexpr double kJustWaitedMs = 1.0;

static_assert(sizeof(GPollFD) == sizeof(pollfd), "GLib's poll records are the system's");

// One pass of the default main context: whatever is ready is dispatched, after a wait of
// up to timeoutMs (negative: no limit) for something to become ready. The timeout is kept
// to the microsecond, where GLib's own would round it to whole milliseconds.
void IterateContext(double timeoutMs) {
  GMainContext* context = g_main_context_default();
  if (!g_main_context_acquire(context)) {
    g_main_context_iteration(context, FALSE);
    return;
  }
  static std::vector<GPollFD> fds(16);
  gint maxPriority = 0;
  g_main_context_prepare(context, &maxPriority);
  gint sourceTimeout = -1;
  gint count = 0;
  while ((count = g_main_context_query(context, maxPriority, &sourceTimeout, fds.data(),
                                       static_cast<gint>(fds.size()))) > static_cast<gint>(fds.size())) {
    fds.resize(static_cast<size_t>(count));
  }
  double waitMs = timeoutMs;
  if (sourceTimeout >= 0 && (waitMs < 0 || sourceTimeout < waitMs)) waitMs = sourceTimeout;
  const timespec limit = MsToTimespec(waitMs >= 0 ? waitMs : 0);
  ppoll(reinterpret_cast<pollfd*>(fds.data()), static_cast<nfds_t>(count), waitMs >= 0 ? &limit : nullptr, nullptr);
  g_main_context_check(context, maxPriority, fds.data(), count);
  g_main_context_dispatch(context);
  g_main_context_release(context);
}

// Whatever is ready, and whether there was anything: one pass when nothing is (asking
// first would make it two).
bool DispatchPending() {
  bool handled = false;
  while (g_main_context_iteration(nullptr, FALSE)) handled = true;
  return handled;
}

// A termination signal ends the program as the desktop ending the session would: the main
// window is told, and the loop takes it from there.
gboolean OnTerminationSignal(gpointer self) {
  auto* backend = static_cast<GtkBackend*>(self);
  if (backend->mainWindow_ && backend->mainWindow_->IsAlive()) backend->mainWindow_->Post(WM_ENDSESSION, 1);
  return G_SOURCE_CONTINUE;
}

}  // namespace

GtkBackend* GetGtkBackend() { return g_gtkBackend; }

GtkBackend::GtkBackend(int& argc, char**& argv) {
  // The game paints with cairo only: without this GDK loads the GL driver (tens of
  // megabytes) to probe it. A GDK_GL the user set is left as it is.
  g_setenv("GDK_GL", "disable", FALSE);
  ready_ = gtk_init_check(&argc, &argv);
  g_gtkBackend = this;
  if (ready_) {
    signalSources_[0] = g_unix_signal_add(SIGTERM, &OnTerminationSignal, this);
    signalSources_[1] = g_unix_signal_add(SIGINT, &OnTerminationSignal, this);
  }
}

GtkBackend::~GtkBackend() {
  for (guint& source : signalSources_) {
    if (source) g_source_remove(source);
    source = 0;
  }
  if (ready_) DispatchPending();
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
  PresentWindows();
  // Straight after a frame's wait, which handled whatever had come until its end, a look
  // would find nothing: what comes meanwhile is handled by the next wait, as during a frame.
  const bool afterWait = waitEndedMs_ >= 0 && waitMs <= 0 && GetClock().NowMs() - waitEndedMs_ < kJustWaitedMs;
  waitEndedMs_ = -1;
  if (afterWait) return;
  if (DispatchPending() || waitMs <= 0) return;
  // Nothing pending: block until something arrives or the wait is over.
  IterateContext(waitMs == kWaitForEvent ? -1.0 : waitMs);
  DispatchPending();
}

void GtkBackend::WaitUntil(double targetMs) {
  PresentWindows();
  Clock& clock = GetClock();
  if (!clock.RunsByItself()) {
    DispatchPending();
    clock.SleepUntil(targetMs);
    return;
  }
  double now = clock.NowMs();
  for (; now < targetMs; now = clock.NowMs()) IterateContext(targetMs - now);
  waitEndedMs_ = now;
  if (mainWindow_ && mainWindow_->View()) static_cast<GtkWindowView*>(mainWindow_->View())->AfterFrameWait();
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
  DispatchPending();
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
