#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/Movie.h"
#include "host/Window.h"

namespace host {

class Dialog;
class DialogView;

// A font as the system's font chooser gives it: a face name (Shift-JIS), its size in
// points and its weight (400 normal).
struct FontChoice {
  std::string faceSjis;
  int32_t points = 10;
  int32_t weight = 400;
};

// A wait for events that ends only when one arrives.
constexpr double kWaitForEvent = std::numeric_limits<double>::infinity();

// The services that differ between the real desktop and the headless test host.
class Backend {
 public:
  virtual ~Backend() = default;

  // The view that shows a window; null where nothing is shown.
  virtual std::unique_ptr<WindowView> CreateView(Window& window) = 0;
  // Handles the pending desktop events (turning them into queued messages), waiting up
  // to waitMs for one when none is pending (kWaitForEvent: as long as it takes). Every
  // window's damage is presented first.
  virtual void PumpEvents(double waitMs) = 0;
  // Handles desktop events as they come until the clock reaches targetMs (the frame's
  // deadline): the wait of the frame timer. Every window's damage is presented first.
  virtual void WaitUntil(double targetMs) = 0;
  // A plain box with text and caption (Shift-JIS); returns IDOK, IDYES, IDNO or IDCANCEL.
  virtual int32_t ShowMessageBox(Window* owner, const std::string& textSjis,
                                 const std::string& captionSjis, uint32_t flags) = 0;
  // True while a menu of the main window is open: no game frame runs then.
  virtual bool InMenuLoop() const { return false; }
  // Runs a dialog modally: WM_INITDIALOG, then its own loop until it ends; returns its end
  // code. No game frame runs meanwhile.
  virtual intptr_t RunModalDialog(Dialog& dialog) = 0;
  // The view of a modeless dialog or page; none where nothing is shown.
  virtual std::unique_ptr<DialogView> CreateDialogView(Dialog& dialog) = 0;
  // The system's font chooser over a dialog, opened on the choice given and offering only
  // scalable fonts that cover Japanese at that size; true with the choice when the player
  // confirms one.
  virtual bool ChooseFont(Dialog* owner, FontChoice& choice) = 0;
  // Opens a web address in the desktop's browser; false when it cannot.
  virtual bool ShowUri(Dialog* owner, const std::string& uri) = 0;
  // A movie graph with this backend's video and audio output; null when none can be built.
  virtual std::unique_ptr<MovieGraph> CreateMovieGraph() = 0;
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
    uint16_t templateId = 0;  // the dialog template of a box of the program's own; 0 = plain box
  };
  // One modal dialog run.
  struct DialogRun {
    uint16_t templateId = 0;
    std::string caption;  // Shift-JIS, as the dialog showed it after its initialisation
    intptr_t endCode = 0;
    bool abandoned = false;  // it did not end when cancelled: the run gave up with -1
  };
  // Drives one modal dialog run: clicks, keys, timer ticks on the dialog's controls.
  using DialogScript = std::function<void(Dialog&)>;

  std::unique_ptr<WindowView> CreateView(Window&) override { return nullptr; }
  // Nothing arrives from outside: a wait only lets time pass (a wait for an event, none).
  void PumpEvents(double waitMs) override;
  void WaitUntil(double targetMs) override;
  int32_t ShowMessageBox(Window* owner, const std::string& textSjis, const std::string& captionSjis,
                         uint32_t flags) override;
  // Runs the dialog's procedure on its controls: initialisation, then the next script
  // (or, for a box template, the next answer; otherwise a cancel), until it ends.
  intptr_t RunModalDialog(Dialog& dialog) override;
  std::unique_ptr<DialogView> CreateDialogView(Dialog& dialog) override;
  // Takes the next answer; an empty queue (or an empty face) cancels.
  bool ChooseFont(Dialog* owner, FontChoice& choice) override;
  bool ShowUri(Dialog* owner, const std::string& uri) override;
  // Sinks that decode and drop, on a clock that follows host::GetClock().
  std::unique_ptr<MovieGraph> CreateMovieGraph() override;

  // Every box shown, in order: the plain boxes and the runs of box templates.
  std::vector<Box> boxes;
  // Answers for boxes that ask; an empty queue answers the first button (OK or yes).
  std::deque<int32_t> boxAnswers;
  // Every modal dialog run, boxes included, in order.
  std::vector<DialogRun> dialogs;
  // Scripts for the next modal dialogs, one per run, taken before boxAnswers.
  std::deque<DialogScript> dialogScripts;
  // Milliseconds a wait for events moved the installed clock, in total.
  double waitedMs = 0;
  // Waits for an event without a time limit (kWaitForEvent), in total.
  int eventWaits = 0;
  // The font chooser: what each opening was given, and the answers to give.
  std::vector<FontChoice> fontRequests;
  std::deque<FontChoice> fontAnswers;
  // Every web address opened.
  std::vector<std::string> shownUris;
};

HeadlessBackend& GetHeadlessBackend();

}  // namespace host
