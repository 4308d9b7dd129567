#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/Window.h"

namespace host {

// The services that differ between the real desktop and the headless test host.
class Backend {
 public:
  virtual ~Backend() = default;

  // The view that shows a window; null where nothing is shown.
  virtual std::unique_ptr<WindowView> CreateView(Window& window) = 0;
  // Handles the pending desktop events (turning them into queued messages), waiting up
  // to waitMs for one when none is pending.
  virtual void PumpEvents(double waitMs) = 0;
  // A plain box with text and caption (Shift-JIS); returns IDOK, IDYES, IDNO or IDCANCEL.
  virtual int32_t ShowMessageBox(Window* owner, const std::string& textSjis,
                                 const std::string& captionSjis, uint32_t flags) = 0;
  // True while a menu of the main window is open: no game frame runs then.
  virtual bool InMenuLoop() const { return false; }
};

// The installed backend; the headless one until the program installs the real one.
Backend& GetBackend();
// Installs a backend (not owned); null puts the headless default back.
void SetBackend(Backend* backend);

// Records what the program showed and answers from a script: the test host.
class HeadlessBackend : public Backend {
 public:
  struct Box {
    Window* owner = nullptr;
    std::string text;     // Shift-JIS, as shown
    std::string caption;  // Shift-JIS
    uint32_t flags = 0;
  };

  std::unique_ptr<WindowView> CreateView(Window&) override { return nullptr; }
  void PumpEvents(double waitMs) override;
  int32_t ShowMessageBox(Window* owner, const std::string& textSjis, const std::string& captionSjis,
                         uint32_t flags) override;

  // Every box shown, in order.
  std::vector<Box> boxes;
  // Answers for boxes that ask; an empty queue answers the first button (OK or yes).
  std::deque<int32_t> boxAnswers;
  // Milliseconds a wait for events moved the installed clock, in total.
  double waitedMs = 0;
};

HeadlessBackend& GetHeadlessBackend();

}  // namespace host
