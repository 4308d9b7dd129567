#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/DialogTemplate.h"
#include "host/Geometry.h"
#include "host/Messages.h"

namespace host {

class Dialog;
class Window;

// Notification codes carried in the high word of WM_COMMAND's wParam, and the scroll
// codes of WM_HSCROLL / WM_VSCROLL. lParam of WM_COMMAND, WM_HSCROLL and WM_VSCROLL is
// the id of the control that reports.
enum : uint32_t {
  BN_CLICKED = 0,
  STN_CLICKED = 0,
  CBN_SELCHANGE = 1,
  CBN_EDITCHANGE = 5,
  CBN_SELENDOK = 9,
  LBN_SELCHANGE = 1,
  LBN_DBLCLK = 2,
  EN_SETFOCUS = 0x0100,
  EN_KILLFOCUS = 0x0200,
  EN_CHANGE = 0x0300,
  SB_THUMBPOSITION = 4,
  TB_THUMBTRACK = 5,
};
enum : int32_t {
  BST_UNCHECKED = 0,
  BST_CHECKED = 1,
  BST_INDETERMINATE = 2,
  CB_ERR = -1,
  TCN_SELCHANGE = -551,
};
// lParam of WM_NOTIFY points to this.
struct NotifyHeader {
  Dialog* from = nullptr;
  uint32_t idFrom = 0;
  int32_t code = 0;
};

inline uintptr_t MakeWParam(uint32_t low, uint32_t high) {
  return static_cast<uintptr_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}

// Where a dialog belongs: the main window, another dialog, or nothing (the desktop).
struct DialogOwner {
  DialogOwner() = default;
  DialogOwner(Window* w) : window(w) {}  // NOLINT: owners convert implicitly, like window handles
  DialogOwner(Dialog* d) : dialog(d) {}  // NOLINT
  Window* window = nullptr;
  Dialog* dialog = nullptr;

  const void* Key() const { return dialog ? static_cast<const void*>(dialog) : static_cast<const void*>(window); }
  bool IsNull() const { return !window && !dialog; }
  // A window that has been destroyed is no longer a valid owner.
  bool IsValid() const;
  // Outer rectangle; false when there is none to read.
  bool Rect(RECT& out) const;
  // Asks for a repaint of the whole owner.
  void Invalidate() const;
  // The main window this owner belongs to, through any chain of dialogs; may be null.
  Window* TopWindow() const;
};

// Named properties on windows and dialogs: the link from a window to the object that
// serves the dialogs over it. Setting fails (0) on a destroyed owner.
int SetProperty(const DialogOwner& owner, const std::string& name, void* value);
void* GetProperty(const DialogOwner& owner, const std::string& name);
void RemoveProperty(const DialogOwner& owner, const std::string& name);

// The state of one control; texts are Shift-JIS.
struct Control {
  uint32_t id = 0;
  ControlKind kind = ControlKind::Static;
  std::string text;
  bool enabled = true;
  bool visible = true;
  bool isDefault = false;
  bool readOnly = false;
  uint32_t group = 0;
  uint32_t buddy = 0;
  int32_t check = BST_UNCHECKED;
  int32_t minimum = 0;
  int32_t maximum = 100;
  int32_t position = 0;
  std::vector<std::string> items;
  int32_t selection = -1;
  // Samples, pictures and images: pixels 0xAARRGGBB, rows top-down.
  std::vector<uint32_t> pixels;
  int32_t pixelWidth = 0;
  int32_t pixelHeight = 0;
};

using DialogProc = std::function<intptr_t(Dialog*, uint32_t, uintptr_t, intptr_t)>;

// What a backend shows of a dialog; it follows the model and reports the player's actions
// back through the Dialog::User* calls. The headless backend has none.
class DialogView {
 public:
  virtual ~DialogView() = default;
  virtual void ControlChanged(const Control& control) = 0;
  virtual void CaptionChanged() = 0;
  virtual void FocusChanged() = 0;
  virtual void TimerChanged(uint32_t timerId, uint32_t intervalMs) = 0;  // interval 0: killed
  virtual void PlacementChanged() = 0;
  virtual void Invalidated() = 0;  // a WM_PAINT is due
  virtual void Shown() = 0;
  virtual void Ended() = 0;  // the modal loop is to end
  // Delivers a synthetic key to the dialog's window; false when the view cannot, and the
  // model's own keyboard handling takes it.
  virtual bool DeliverKey(uint32_t vk, bool down) = 0;
};

// A dialog: the controls of a template with their values, the procedure that serves it,
// its timers and its end code. Both backends run the same procedure on this model.
class Dialog {
 public:
  Dialog(std::shared_ptr<const DialogTemplate> tpl, DialogOwner owner, DialogProc proc);
  ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  const DialogTemplate& Template() const { return *template_; }
  uint16_t TemplateId() const { return template_->id; }
  const DialogOwner& Owner() const { return owner_; }
  bool IsPage() const { return template_->isPage; }

  // Synchronous delivery to the procedure.
  intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
  // WM_INITDIALOG; when the procedure answers non-zero the first control that takes the
  // focus gets it.
  void Initialise();
  bool IsInitialised() const { return initialised_; }

  // ---- Controls (what the program does) ----
  Control* Item(uint32_t id);
  const Control* Item(uint32_t id) const;
  const std::vector<Control>& Controls() const { return controls_; }
  bool SetItemText(uint32_t id, const std::string& sjis);
  bool GetItemText(uint32_t id, std::string& sjis) const;
  bool SetCheck(uint32_t id, int32_t state);
  int32_t GetCheck(uint32_t id) const;
  bool SetRange(uint32_t id, int32_t minimum, int32_t maximum);
  // Clamped into the range; an up-down control writes it into its edit.
  bool SetPosition(uint32_t id, int32_t position);
  int32_t GetPosition(uint32_t id) const;
  // Index of the inserted item (-1 appends) or CB_ERR.
  int32_t InsertItem(uint32_t id, int32_t index, const std::string& sjis);
  int32_t DeleteItem(uint32_t id, int32_t index);
  bool ResetItems(uint32_t id);
  // An index outside the list clears the selection and gives CB_ERR.
  int32_t SetSelection(uint32_t id, int32_t index);
  int32_t GetSelection(uint32_t id) const;
  bool EnableItem(uint32_t id, bool enable);
  bool ShowItem(uint32_t id, bool show);
  bool SetItemPixels(uint32_t id, const uint32_t* pixels, int32_t width, int32_t height);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& sjis);
  uint32_t Focus() const { return focus_; }
  void SetFocus(uint32_t id);
  void SetTimer(uint32_t timerId, uint32_t intervalMs);
  void KillTimer(uint32_t timerId);
  const std::map<uint32_t, uint32_t>& Timers() const { return timers_; }
  void End(intptr_t code);
  bool Ended() const { return ended_; }
  intptr_t EndCode() const { return endCode_; }
  // Outer rectangle in pixels: pages relative to their owner's client area.
  const RECT& Rect() const { return rect_; }
  void Move(const RECT& rect);
  void CenterOnOwner();
  // A window of its own beside its owner window, to the right; the desktop keeps it on
  // the screen.
  void PlaceBesideOwner();
  bool IsBesideOwner() const { return besideOwner_; }
  void SetTopmost(bool topmost);
  bool IsTopmost() const { return topmost_; }
  void Show();
  bool IsShown() const { return shown_; }
  // Asks for a WM_PAINT.
  void Invalidate();
  bool PaintPending() const { return paintPending_; }

  // ---- The player (reported by the view, or scripted by tests) ----
  void UserClick(uint32_t id);
  void UserCheck(uint32_t id, bool checked);
  void UserChoose(uint32_t id, int32_t index);
  void UserDoubleClick(uint32_t id, int32_t index);
  void UserSlide(uint32_t id, int32_t position);
  void UserSpin(uint32_t upDownId, int32_t position);
  void UserType(uint32_t id, const std::string& sjis);
  void UserSelectTab(uint32_t id, int32_t index);
  void UserFocus(uint32_t id);
  void UserClose();
  // The dialog keyboard: Return presses the focused or default button, Esc cancels, Space
  // presses the focused button on release, Tab and the arrows move the focus or the value.
  void UserKey(uint32_t vk, bool down);
  // A timer's period has passed.
  void Tick(uint32_t timerId);
  // Delivers the pending WM_PAINT, if any.
  void Paint();

  // A synthetic key: to the view's window when there is one, else the model's keyboard.
  void DeliverSyntheticKey(uint32_t vk, bool down);

  void SetView(std::unique_ptr<DialogView> view);
  DialogView* View() const { return view_.get(); }
  // Pages created inside this dialog.
  const std::vector<Dialog*>& Children() const { return children_; }

 private:
  friend void DestroyDialog(Dialog* dialog);
  friend intptr_t DialogBox(std::shared_ptr<const DialogTemplate> tpl, DialogOwner owner, DialogProc proc);
  friend Dialog* CreateDialog(std::shared_ptr<const DialogTemplate> tpl, DialogOwner owner, DialogProc proc);
  void Changed(const Control& control);
  void Command(uint32_t id, uint32_t code);
  std::vector<uint32_t> FocusOrder() const;
  void MoveFocus(int step);

  std::shared_ptr<const DialogTemplate> template_;
  DialogOwner owner_;
  DialogProc proc_;
  std::vector<Control> controls_;
  std::string caption_;
  uint32_t focus_ = 0;
  uint32_t spaceDownOn_ = 0;
  std::map<uint32_t, uint32_t> timers_;
  bool ended_ = false;
  intptr_t endCode_ = 0;
  RECT rect_{};
  bool topmost_ = false;
  bool besideOwner_ = false;
  bool shown_ = false;
  bool paintPending_ = false;
  bool destroying_ = false;
  bool initialised_ = false;
  std::vector<Dialog*> children_;
  std::unique_ptr<DialogView> view_;
};

// Runs a dialog modally over its owner and returns the code given to End, or -1 when it
// cannot be shown (no template, or a window the backend cannot build: then its procedure
// hears nothing). No game frame runs while it is open. WM_DESTROY reaches the procedure of
// a dialog that was shown before this returns.
intptr_t DialogBox(std::shared_ptr<const DialogTemplate> tpl, DialogOwner owner, DialogProc proc);
// A modeless dialog (a page inside the owner dialog, or a window of its own), initialised
// and not yet shown; null without a template. It lives until DestroyDialog or until its
// owner dialog is destroyed.
Dialog* CreateDialog(std::shared_ptr<const DialogTemplate> tpl, DialogOwner owner, DialogProc proc);
// WM_DESTROY to the dialog, then to its pages; then the dialog goes.
void DestroyDialog(Dialog* dialog);
// True while the dialog exists.
bool IsDialog(const Dialog* dialog);
// The dialogs a window owns (with their pages) go before it: Window::Destroy calls this.
void DestroyOwnedDialogs(const Window* owner);
// The innermost modal dialog that is running; null when none is.
Dialog* TopModalDialog();

// Synthetic keys go to one dialog only, never to the desktop; this table stands in for
// the asynchronous key state of the desktop so that a key left down can be seen.
void SendSyntheticKey(Dialog* target, uint32_t vk, bool down);
bool IsSyntheticKeyDown(uint32_t vk);

}  // namespace host
