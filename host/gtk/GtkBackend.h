#pragma once
#include "host/Backend.h"

namespace host {

// The desktop: GTK 3 windows, menus and boxes. Construct it first in main and destroy it
// last; nothing of the game outlives it.
class GtkBackend : public Backend {
 public:
  GtkBackend(int& argc, char**& argv);
  ~GtkBackend() override;

  bool IsReady() const { return ready_; }

  std::unique_ptr<WindowView> CreateView(Window& window) override;
  void PumpEvents(double waitMs) override;
  // Waits in the toolkit's loop, so that its events are handled as they come and the
  // deadline is kept to the microsecond.
  void WaitUntil(double targetMs) override;
  int32_t ShowMessageBox(Window* owner, const std::string& textSjis, const std::string& captionSjis,
                         uint32_t flags) override;
  bool InMenuLoop() const override { return openMenus_ > 0; }
  intptr_t RunModalDialog(Dialog& dialog) override;
  std::unique_ptr<DialogView> CreateDialogView(Dialog& dialog) override;
  bool ChooseFont(Dialog* owner, FontChoice& choice) override;
  bool ShowUri(Dialog* owner, const std::string& uri) override;
  // The picture in a widget over the game area, the sound on the desktop's output.
  std::unique_ptr<MovieGraph> CreateMovieGraph() override;

  // One of the program's windows gained or lost the focus. The program is active while
  // any of them has it, as on the system the game was made for: moving from the main
  // window to one of its dialogs does not deactivate it. The main window hears of a change
  // once the focus has settled.
  void NoteFocusChange();

  // Kept by the views.
  bool appActive_ = false;
  int openMenus_ = 0;
  Window* mainWindow_ = nullptr;
  void* mainToplevel_ = nullptr;

 private:
  void SettleActivity();

  bool ready_ = false;
  unsigned signalSources_[2] = {0, 0};
  unsigned activityCheck_ = 0;  // the pending settle, a GLib source
  double waitEndedMs_ = -1;     // when the last frame's wait ended, until the next pump
};

GtkBackend* GetGtkBackend();

}  // namespace host
