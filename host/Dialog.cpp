/*
 * Keeps a Win32-style dialog as plain data, the controls, focus, timers and placement, and passes
 * messages to its procedure, so the same dialog runs with or without a view. Setters change the
 * model and tell the view; the User methods stand for the player and also send the procedure the
 * matching WM_ message. A live dialog's address sits in the LiveDialogs set from creation until
 * Release. Since a procedure may destroy its dialog in the middle of a message, code that goes on
 * after a Send asks IsDialog first. DialogBox and CreateDialog make dialogs, and DestroyDialog or
 * the end of the modal run releases them.
 */
#include "host/Dialog.h"

#include <algorithm>
#include <set>
#include <utility>

#include "host/Backend.h"
#include "host/Text.h"
#include "host/Window.h"

namespace host {
namespace {

// The tables live as long as the process: objects destroyed at exit still reach them.
std::set<const Dialog*>& LiveDialogs() {
  static auto* live = new std::set<const Dialog*>;
  return *live;
}

std::map<std::pair<const void*, std::string>, void*>& Properties() {
  static auto* properties = new std::map<std::pair<const void*, std::string>, void*>;
  return *properties;
}

// The modal runs, innermost last. Their dialogs are released by the run, not by
// DestroyDialog.
std::vector<Dialog*>& ModalRuns() {
  static auto* runs = new std::vector<Dialog*>;
  return *runs;
}

bool InModalRun(const Dialog* dialog) {
  const auto& runs = ModalRuns();
  return std::find(runs.begin(), runs.end(), dialog) != runs.end();
}

// Decides which controls the Tab key and the initial focus can land on. A Picture answers clicks
// in UserClick but is not listed here, so the keyboard passes over it.
bool TakesFocus(const Control& c) {
  if (!c.enabled || !c.visible) return false;
  switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Edit:
    case ControlKind::Trackbar:
    case ControlKind::ComboList:
    case ControlKind::ComboEdit:
    case ControlKind::ListBox:
    case ControlKind::Tab:
      return true;
    default:
      return false;
  }
}

bool HasItems(ControlKind kind) {
  return kind == ControlKind::ComboList || kind == ControlKind::ComboEdit || kind == ControlKind::ListBox ||
         kind == ControlKind::Tab;
}

void SendDestroy(Dialog* dialog);

// Synthetic keys down, with the dialog each went to (null once that dialog is gone).
std::map<uint32_t, Dialog*>& KeysDown() {
  static auto* keys = new std::map<uint32_t, Dialog*>;
  return *keys;
}

// The last step of a dialog's life, reached when no modal run holds it any more. Its address may
// be handed out again by a later allocation, so nothing may stay filed under it: keys still down
// are set to null, not erased, so that they count as down until their release, and properties
// keyed by the address go too.
void Release(Dialog* dialog) {
  for (auto& key : KeysDown())
    if (key.second == dialog) key.second = nullptr;
  auto& properties = Properties();
  for (auto it = properties.begin(); it != properties.end();) {
    if (it->first.first == dialog) it = properties.erase(it);
    else ++it;
  }
  LiveDialogs().erase(dialog);
  delete dialog;
}

}  // namespace

// ---- Owners and properties ----

bool DialogOwner::IsValid() const {
  // The dialog is asked before the window. An owner with neither counts as valid, so properties
  // can be set on it.
  if (dialog) return IsDialog(dialog);
  if (window) return window->IsAlive();
  return true;
}

bool DialogOwner::Rect(RECT& out) const {
  if (dialog && IsDialog(dialog)) {
    out = dialog->Rect();
    return true;
  }
  if (window && window->IsAlive()) {
    // A window reports its client area with the origin at 0,0, so a dialog placed against a window
    // gets coordinates relative to that client area.
    out = RECT{0, 0, Window::kClientWidth, Window::kClientHeight};
    return true;
  }
  return false;
}

void DialogOwner::Invalidate() const {
  if (dialog && IsDialog(dialog)) dialog->Invalidate();
  else if (window && window->IsAlive()) window->InvalidateAll();
}

Window* DialogOwner::TopWindow() const {
  const Dialog* d = dialog;
  // Climbs from dialog to owning dialog until one belongs directly to a window. The climb stops at
  // a dialog that is no longer live, and then this owner's own window, which may be null, is the
  // answer.
  while (d && IsDialog(d)) {
    if (d->Owner().window) return d->Owner().window;
    d = d->Owner().dialog;
  }
  return window;
}

int SetProperty(const DialogOwner& owner, const std::string& name, void* value) {
  if (!owner.IsValid()) return 0;
  Properties()[{owner.Key(), name}] = value;
  return 1;
}

// Null means either that the property was never set or that null was stored in it; the caller
// cannot tell the two apart.
void* GetProperty(const DialogOwner& owner, const std::string& name) {
  auto it = Properties().find({owner.Key(), name});
  return it == Properties().end() ? nullptr : it->second;
}

void RemoveProperty(const DialogOwner& owner, const std::string& name) { Properties().erase({owner.Key(), name}); }

// ---- The model ----

Dialog::Dialog(std::shared_ptr<const DialogTemplate> tpl, DialogOwner owner, DialogProc proc)
    : template_(std::move(tpl)), owner_(owner), proc_(std::move(proc)) {
  // Template text is UTF-8, while the model holds Shift-JIS, so the caption, the control texts and
  // the list items are converted once here. Later setters take Shift-JIS and store it unchanged.
  caption_ = Utf8ToSjis(template_->caption);
  rect_ = RECT{0, 0, template_->width, template_->height};
  for (const ControlTemplate& t : template_->controls) {
    Control c;
    c.id = t.id;
    c.kind = t.kind;
    c.text = Utf8ToSjis(t.text);
    c.enabled = t.enabled;
    c.visible = t.visible;
    c.isDefault = t.isDefault;
    c.readOnly = t.readOnly;
    c.group = t.group;
    c.buddy = t.buddy;
    c.minimum = t.minimum;
    c.maximum = t.maximum;
    c.position = t.position;
    for (const std::string& item : t.items) c.items.push_back(Utf8ToSjis(item));
    controls_.push_back(std::move(c));
  }
}

Dialog::~Dialog() = default;

intptr_t Dialog::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return proc_ ? proc_(this, message, wParam, lParam) : 0;
}

void Dialog::Initialise() {
  // Set before the message goes out, so that a dialog destroyed from within its own WM_INITDIALOG
  // still receives WM_DESTROY from SendDestroy.
  initialised_ = true;
  intptr_t r = Send(WM_INITDIALOG, 0, 0);
  // A nonzero result asks for the default focus, as in Win32. The result is held in a local and
  // IsDialog compares only the address, so focus_ is not read once the procedure has destroyed the
  // dialog. A focus the procedure chose itself is kept, because focus_ is then no longer 0.
  if (r != 0 && IsDialog(this) && focus_ == 0) {
    std::vector<uint32_t> order = FocusOrder();
    if (!order.empty()) SetFocus(order.front());
  }
}

Control* Dialog::Item(uint32_t id) {
  for (Control& c : controls_)
    if (c.id == id) return &c;
  return nullptr;
}

const Control* Dialog::Item(uint32_t id) const { return const_cast<Dialog*>(this)->Item(id); }

void Dialog::Changed(const Control& control) {
  if (view_) view_->ControlChanged(control);
}

bool Dialog::SetItemText(uint32_t id, const std::string& sjis) {
  Control* c = Item(id);
  if (!c) return false;
  c->text = sjis;
  Changed(*c);
  return true;
}

bool Dialog::GetItemText(uint32_t id, std::string& sjis) const {
  const Control* c = Item(id);
  if (!c) return false;
  // A ComboList has no text of its own: what it shows is the selected item, or an empty string
  // when nothing is selected. A ComboEdit has an edit field, so its text is returned even if it
  // matches no item.
  if (c->kind == ControlKind::ComboList)
    sjis = c->selection >= 0 && c->selection < static_cast<int32_t>(c->items.size()) ? c->items[c->selection] : "";
  else
    sjis = c->text;
  return true;
}

bool Dialog::SetCheck(uint32_t id, int32_t state) {
  Control* c = Item(id);
  if (!c || (c->kind != ControlKind::CheckBox && c->kind != ControlKind::RadioButton)) return false;
  c->check = state;
  Changed(*c);
  return true;
}

int32_t Dialog::GetCheck(uint32_t id) const {
  const Control* c = Item(id);
  return c ? c->check : BST_UNCHECKED;
}

bool Dialog::SetRange(uint32_t id, int32_t minimum, int32_t maximum) {
  Control* c = Item(id);
  if (!c || (c->kind != ControlKind::Trackbar && c->kind != ControlKind::UpDown)) return false;
  c->minimum = minimum;
  c->maximum = maximum;
  // Only a trackbar's position is pulled into the new range; an up-down keeps its position until
  // the next SetPosition. The inner max keeps the upper bound from falling below the lower one,
  // which std::clamp requires: a range of 5 to 2 clamps to 5 and 5.
  if (c->kind == ControlKind::Trackbar) c->position = std::clamp(c->position, minimum, std::max(minimum, maximum));
  Changed(*c);
  return true;
}

bool Dialog::SetPosition(uint32_t id, int32_t position) {
  Control* c = Item(id);
  if (!c || (c->kind != ControlKind::Trackbar && c->kind != ControlKind::UpDown)) return false;
  // An up-down range may run backwards (lower above upper).
  c->position = std::clamp(position, std::min(c->minimum, c->maximum), std::max(c->minimum, c->maximum));
  // The buddy gets the clamped value, not the one asked for: with a range of 10 down to 0, asking
  // for 12 stores 10 and writes "10" into the buddy control. A buddy of 0 means there is none.
  const int32_t shown = c->position;
  const uint32_t buddy = c->kind == ControlKind::UpDown ? c->buddy : 0;
  Changed(*c);
  if (buddy) SetItemText(buddy, std::to_string(shown));
  return true;
}

int32_t Dialog::GetPosition(uint32_t id) const {
  const Control* c = Item(id);
  return c ? c->position : 0;
}

int32_t Dialog::InsertItem(uint32_t id, int32_t index, const std::string& sjis) {
  Control* c = Item(id);
  if (!c || !HasItems(c->kind)) return CB_ERR;
  const int32_t size = static_cast<int32_t>(c->items.size());
  if (index < 0) index = size;
  if (index > size) return CB_ERR;
  c->items.insert(c->items.begin() + index, sjis);
  // Keeps the same item selected when one is put at or before it: with selection 2, inserting at
  // index 1 moves the selection to 3. With no selection (-1) nothing moves, since index is at
  // least 0 here.
  if (c->selection >= index) ++c->selection;
  Changed(*c);
  return index;
}

int32_t Dialog::DeleteItem(uint32_t id, int32_t index) {
  Control* c = Item(id);
  if (!c || !HasItems(c->kind) || index < 0 || index >= static_cast<int32_t>(c->items.size())) return CB_ERR;
  c->items.erase(c->items.begin() + index);
  // Deleting the selected item leaves nothing selected; deleting an earlier one shifts the
  // selection down, so selection 3 becomes 2 when item 0 goes. The procedure gets no message in
  // either case.
  if (c->selection == index) c->selection = -1;
  else if (c->selection > index) --c->selection;
  Changed(*c);
  return static_cast<int32_t>(c->items.size());
}

bool Dialog::ResetItems(uint32_t id) {
  Control* c = Item(id);
  if (!c || !HasItems(c->kind)) return false;
  c->items.clear();
  c->selection = -1;
  Changed(*c);
  return true;
}

int32_t Dialog::SetSelection(uint32_t id, int32_t index) {
  Control* c = Item(id);
  if (!c || !HasItems(c->kind)) return CB_ERR;
  const bool valid = index >= 0 && index < static_cast<int32_t>(c->items.size());
  // An index outside the list, such as -1, clears the selection and returns CB_ERR, so that result
  // is expected when a caller clears on purpose. Clearing leaves the text of a ComboEdit as it
  // was.
  c->selection = valid ? index : -1;
  if (valid && c->kind == ControlKind::ComboEdit) c->text = c->items[index];
  Changed(*c);
  return valid ? index : CB_ERR;
}

int32_t Dialog::GetSelection(uint32_t id) const {
  const Control* c = Item(id);
  return c && HasItems(c->kind) ? c->selection : CB_ERR;
}

bool Dialog::EnableItem(uint32_t id, bool enable) {
  Control* c = Item(id);
  if (!c) return false;
  c->enabled = enable;
  Changed(*c);
  return true;
}

bool Dialog::ShowItem(uint32_t id, bool show) {
  Control* c = Item(id);
  if (!c) return false;
  c->visible = show;
  Changed(*c);
  return true;
}

bool Dialog::SetItemPixels(uint32_t id, const uint32_t* pixels, int32_t width, int32_t height) {
  Control* c = Item(id);
  if (!c || width < 0 || height < 0) return false;
  if (c->kind != ControlKind::Sample && c->kind != ControlKind::Picture && c->kind != ControlKind::Image) return false;
  // The pixels are copied, so the caller's buffer is needed only during the call. It must hold
  // width times height values, row after row without padding.
  c->pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  c->pixelWidth = width;
  c->pixelHeight = height;
  Changed(*c);
  return true;
}

void Dialog::SetCaption(const std::string& sjis) {
  caption_ = sjis;
  if (view_) view_->CaptionChanged();
}

// Moves the focus in the model first, so a handler of the notices already sees the new focus. Only
// Edit controls send notices, EN_KILLFOCUS from the old one before EN_SETFOCUS from the new one.
// Setting the focus where it already is, or on an unknown id, does nothing, so handlers are not
// called twice.
void Dialog::SetFocus(uint32_t id) {
  if (id == focus_ || !Item(id)) return;
  const uint32_t old = focus_;
  focus_ = id;
  if (view_) view_->FocusChanged();
  const Control* was = Item(old);
  if (was && was->kind == ControlKind::Edit) Command(old, EN_KILLFOCUS);
  const Control* now = Item(id);
  if (now && now->kind == ControlKind::Edit && IsDialog(this)) Command(id, EN_SETFOCUS);
}

void Dialog::SetTimer(uint32_t timerId, uint32_t intervalMs) {
  timers_[timerId] = intervalMs;
  if (view_) view_->TimerChanged(timerId, intervalMs);
}

void Dialog::KillTimer(uint32_t timerId) {
  if (!timers_.erase(timerId)) return;
  // An interval of 0 tells the view that the timer is gone. A timer that was not set returns
  // above, without a call to the view.
  if (view_) view_->TimerChanged(timerId, 0);
}

void Dialog::End(intptr_t code) {
  // The first end code wins. DestroyDialog depends on this when it calls End(0) on a dialog that
  // has already ended with a code of its own.
  if (ended_) return;
  ended_ = true;
  endCode_ = code;
  if (view_) view_->Ended();
}

void Dialog::Move(const RECT& rect) {
  rect_ = rect;
  besideOwner_ = false;
  if (view_) view_->PlacementChanged();
}

void Dialog::CenterOnOwner() {
  RECT parent;
  if (!owner_.Rect(parent)) return;
  const int32_t w = RectWidth(rect_), h = RectHeight(rect_);
  // Halves are taken separately in whole pixels: an owner at left 100 and 400 wide with a dialog
  // 200 wide gives 100 + 200 - 100 = 200. Move then also ends any placement beside the owner.
  const int32_t x = parent.left + RectWidth(parent) / 2 - w / 2;
  const int32_t y = parent.top + RectHeight(parent) / 2 - h / 2;
  Move(RECT{x, y, x + w, y + h});
}

void Dialog::PlaceBesideOwner() {
  RECT parent;
  if (!owner_.Rect(parent)) return;
  const int32_t w = RectWidth(rect_), h = RectHeight(rect_);
  // The rectangle is set directly because Move would clear besideOwner_, which records that this
  // position follows from the owner.
  rect_ = RECT{parent.right, parent.top, parent.right + w, parent.top + h};
  besideOwner_ = true;
  if (view_) view_->PlacementChanged();
}

void Dialog::SetTopmost(bool topmost) {
  topmost_ = topmost;
  if (view_) view_->PlacementChanged();
}

void Dialog::Show() {
  shown_ = true;
  if (view_) view_->Shown();
}

void Dialog::Invalidate() {
  paintPending_ = true;
  if (view_) view_->Invalidated();
}

void Dialog::Paint() {
  if (!paintPending_) return;
  // Cleared before the message, so an Invalidate made by the WM_PAINT handler asks for another
  // paint and is not lost. Several calls to Invalidate before one Paint lead to a single WM_PAINT.
  paintPending_ = false;
  Send(WM_PAINT);
}

// ---- The player ----

void Dialog::Command(uint32_t id, uint32_t code) { Send(WM_COMMAND, MakeWParam(id, code), static_cast<intptr_t>(id)); }

void Dialog::UserClick(uint32_t id) {
  Control* c = Item(id);
  if (ended_ || !c || !c->enabled) return;
  switch (c->kind) {
    case ControlKind::Button:
    case ControlKind::Picture:
      Command(id, BN_CLICKED);
      break;
    case ControlKind::CheckBox:
      // Any state other than BST_CHECKED becomes checked, so a third state goes to checked on the
      // first click and to unchecked on the next.
      UserCheck(id, c->check != BST_CHECKED);
      break;
    case ControlKind::RadioButton:
      UserCheck(id, true);
      break;
    default:
      break;
  }
}

void Dialog::UserCheck(uint32_t id, bool checked) {
  Control* c = Item(id);
  if (ended_ || !c || !c->enabled) return;
  if (c->kind == ControlKind::RadioButton) {
    if (!checked) {
      // The other half of a click elsewhere in the group: no message of its own.
      c->check = BST_UNCHECKED;
      Changed(*c);
      return;
    }
    // Checking a radio button clears the others with the same group number. They report to the
    // view only; the procedure hears a single BN_CLICKED, from the button that was chosen.
    const uint32_t group = c->group;
    for (Control& other : controls_) {
      if (other.kind == ControlKind::RadioButton && other.group == group && other.id != id &&
          other.check != BST_UNCHECKED) {
        other.check = BST_UNCHECKED;
        Changed(other);
      }
    }
    c = Item(id);
  } else if (c->kind != ControlKind::CheckBox) {
    return;
  }
  c->check = checked ? BST_CHECKED : BST_UNCHECKED;
  Changed(*c);
  Command(id, BN_CLICKED);
}

void Dialog::UserChoose(uint32_t id, int32_t index) {
  Control* c = Item(id);
  if (ended_ || !c || !c->enabled || index < 0 || index >= static_cast<int32_t>(c->items.size())) return;
  switch (c->kind) {
    case ControlKind::ComboList:
    case ControlKind::ComboEdit:
      // Combos send both messages even when the same item is chosen again, while a list box stays
      // silent then. The second message goes only if the handler of the first neither destroyed
      // nor ended the dialog.
      SetSelection(id, index);
      Command(id, CBN_SELCHANGE);
      if (IsDialog(this) && !ended_) Command(id, CBN_SELENDOK);
      break;
    case ControlKind::ListBox:
      if (c->selection == index) break;
      SetSelection(id, index);
      Command(id, LBN_SELCHANGE);
      break;
    case ControlKind::Tab:
      UserSelectTab(id, index);
      break;
    default:
      break;
  }
}

void Dialog::UserDoubleClick(uint32_t id, int32_t index) {
  Control* c = Item(id);
  if (ended_ || !c || c->kind != ControlKind::ListBox) return;
  UserChoose(id, index);
  if (IsDialog(this) && !ended_) Command(id, LBN_DBLCLK);
}

void Dialog::UserSlide(uint32_t id, int32_t position) {
  Control* c = Item(id);
  if (ended_ || !c || !c->enabled || c->kind != ControlKind::Trackbar) return;
  SetPosition(id, position);
  // The position is read back from the model, so the procedure receives the value after clamping.
  // The last argument is the control's id, where Win32 would pass a window handle.
  Send(WM_HSCROLL, MakeWParam(TB_THUMBTRACK, static_cast<uint32_t>(GetPosition(id))), static_cast<intptr_t>(id));
}

void Dialog::UserSpin(uint32_t upDownId, int32_t position) {
  Control* c = Item(upDownId);
  if (ended_ || !c || !c->enabled || c->kind != ControlKind::UpDown) return;
  SetPosition(upDownId, position);
  Send(WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, static_cast<uint32_t>(GetPosition(upDownId))),
       static_cast<intptr_t>(upDownId));
}

void Dialog::UserType(uint32_t id, const std::string& sjis) {
  Control* c = Item(id);
  if (ended_ || !c || !c->enabled || c->readOnly) return;
  if (c->kind != ControlKind::Edit && c->kind != ControlKind::ComboEdit) return;
  // The argument is the complete new text, not one keystroke. The selection of a ComboEdit stays
  // as it was, so it can name an item that differs from the text.
  c->text = sjis;
  const bool combo = c->kind == ControlKind::ComboEdit;
  Changed(*c);
  Command(id, combo ? CBN_EDITCHANGE : EN_CHANGE);
}

void Dialog::UserSelectTab(uint32_t id, int32_t index) {
  Control* c = Item(id);
  if (ended_ || !c || c->kind != ControlKind::Tab || index == c->selection) return;
  if (SetSelection(id, index) == CB_ERR) return;
  // The header lives on the stack and its address travels in lParam, so a procedure may read it
  // only while it handles the message.
  NotifyHeader header{this, id, TCN_SELCHANGE};
  Send(WM_NOTIFY, id, reinterpret_cast<intptr_t>(&header));
}

void Dialog::UserFocus(uint32_t id) {
  if (!ended_) SetFocus(id);
}

void Dialog::UserClose() {
  // Closing only sends the cancel command; the dialog stays open until its procedure calls End or
  // destroys it.
  if (!ended_) Command(IDCANCEL, BN_CLICKED);
}

std::vector<uint32_t> Dialog::FocusOrder() const {
  std::vector<uint32_t> order;
  for (const Control& c : controls_)
    if (TakesFocus(c)) order.push_back(c.id);
  return order;
}

void Dialog::MoveFocus(int step) {
  std::vector<uint32_t> order = FocusOrder();
  if (order.empty()) return;
  const int n = static_cast<int>(order.size());
  auto at = std::find(order.begin(), order.end(), focus_);
  // Without a focused control in the order, a forward step starts at the first and a backward step
  // at the last. Otherwise the position wraps: the second remainder is needed because -1 % 4 is -1
  // in C++, and (-1 + 4) % 4 gives 3, the last of four.
  int next = at == order.end() ? (step > 0 ? 0 : n - 1) : ((static_cast<int>(at - order.begin()) + step) % n + n) % n;
  SetFocus(order[next]);
}

void Dialog::UserKey(uint32_t vk, bool down) {
  if (ended_) return;
  Control* focused = Item(focus_);
  if (!down) {
    // Space acts on release, and only if the focus is still where the press was, so moving the
    // focus in between does not click the newly focused control.
    if (vk == VK_SPACE && spaceDownOn_ && spaceDownOn_ == focus_) {
      spaceDownOn_ = 0;
      UserClick(focus_);
    }
    return;
  }
  // A page has no buttons of its own for these: the dialog that holds it answers them.
  Dialog* host = IsPage() && IsDialog(owner_.dialog) ? owner_.dialog : nullptr;
  switch (vk) {
    case VK_RETURN: {
      // Return is tried in order: the focused button, then for a page the dialog that holds it,
      // then the default button, and last IDOK. A disabled default button swallows the key, so
      // IDOK is not sent past it.
      if (focused && focused->kind == ControlKind::Button && focused->enabled) {
        Command(focused->id, BN_CLICKED);
        return;
      }
      if (host) {
        host->UserKey(vk, down);
        return;
      }
      for (const Control& c : controls_) {
        if (c.kind == ControlKind::Button && c.isDefault) {
          if (c.enabled) Command(c.id, BN_CLICKED);
          return;
        }
      }
      Command(IDOK, BN_CLICKED);
      return;
    }
    case VK_ESCAPE:
      if (host) host->UserKey(vk, down);
      else Command(IDCANCEL, BN_CLICKED);
      return;
    case VK_SPACE:
      if (focused && (focused->kind == ControlKind::Button || focused->kind == ControlKind::CheckBox ||
                      focused->kind == ControlKind::RadioButton))
        spaceDownOn_ = focus_;
      return;
    case VK_TAB:
      MoveFocus(1);
      return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      const int step = vk == VK_LEFT || vk == VK_UP ? -1 : 1;
      if (!focused) {
        MoveFocus(step);
        return;
      }
      if (focused->kind == ControlKind::Trackbar) {
        UserSlide(focused->id, focused->position + step);
      } else if (focused->kind == ControlKind::ComboList || focused->kind == ControlKind::ComboEdit ||
                 focused->kind == ControlKind::ListBox) {
        const int32_t count = static_cast<int32_t>(focused->items.size());
        // Clamped, so the arrows stop at the ends of the list. With nothing selected (-1), down
        // gives 0 and up gives -2, which clamps to 0: both pick the first item.
        if (count > 0) UserChoose(focused->id, std::clamp(focused->selection + step, 0, count - 1));
      } else if (focused->kind == ControlKind::Tab) {
        const int32_t count = static_cast<int32_t>(focused->items.size());
        if (count > 0) UserSelectTab(focused->id, std::clamp(focused->selection + step, 0, count - 1));
      } else if (focused->kind == ControlKind::RadioButton) {
        // The arrows walk the group and select as they go.
        std::vector<uint32_t> group;
        for (const Control& c : controls_)
          if (c.kind == ControlKind::RadioButton && c.group == focused->group && TakesFocus(c)) group.push_back(c.id);
        if (group.empty()) {
          // The focused button was disabled or hidden meanwhile: no group to walk.
          MoveFocus(step);
          return;
        }
        auto at = std::find(group.begin(), group.end(), focus_);
        const int n = static_cast<int>(group.size());
        // Wraps around the group: from the first of three buttons, left gives (0 - 1 + 3) % 3 = 2,
        // the last. Neither button is an Edit, so SetFocus sends no notices and the BN_CLICKED
        // from UserCheck is the only message.
        const uint32_t next = group[((static_cast<int>(at - group.begin()) + step) % n + n) % n];
        SetFocus(next);
        UserCheck(next, true);
      } else {
        MoveFocus(step);
      }
      return;
    }
    default:
      return;
  }
}

void Dialog::Tick(uint32_t timerId) {
  // A tick that arrives after KillTimer is dropped, so the procedure hears only of timers that are
  // still set.
  if (timers_.count(timerId)) Send(WM_TIMER, timerId, 0);
}

void Dialog::DeliverSyntheticKey(uint32_t vk, bool down) {
  // The view gets the key first, and the model handles it only when there is no view or the view
  // declines it, so one key is not acted on twice.
  if (view_ && view_->DeliverKey(vk, down)) return;
  UserKey(vk, down);
}

void Dialog::SetView(std::unique_ptr<DialogView> view) { view_ = std::move(view); }

// ---- Lifetime ----

namespace {

void SendDestroy(Dialog* dialog) {
  // A dialog whose window was never made (its view could not be built) was never
  // initialised, and its procedure hears nothing of it going.
  if (dialog->IsInitialised()) dialog->Send(WM_DESTROY);
  // Works on a copy, because each DestroyDialog removes its page from the owner's list. The owner
  // hears WM_DESTROY before its pages do, so its handler can still read their controls.
  std::vector<Dialog*> pages = dialog->Children();
  for (Dialog* page : pages) DestroyDialog(page);
}

}  // namespace

// Looks up the address without reading through the pointer, so it may be asked about a dialog that
// has already been deleted.
bool IsDialog(const Dialog* dialog) { return dialog && LiveDialogs().count(dialog) != 0; }

Dialog* TopModalDialog() { return ModalRuns().empty() ? nullptr : ModalRuns().back(); }

void DestroyOwnedDialogs(const Window* owner) {
  // Collected first, because destroying a dialog erases it from the set being walked. A dialog
  // destroyed meanwhile by another's handler is skipped by the check at the start of
  // DestroyDialog.
  std::vector<Dialog*> owned;
  for (const Dialog* d : LiveDialogs())
    if (!d->IsPage() && d->Owner().window == owner && !d->Owner().dialog) owned.push_back(const_cast<Dialog*>(d));
  for (Dialog* d : owned) DestroyDialog(d);
}

void DestroyDialog(Dialog* dialog) {
  if (!IsDialog(dialog) || dialog->destroying_) return;
  // Set before any message goes out, so a procedure that calls DestroyDialog again from its
  // WM_DESTROY handler returns at once. DialogBox also reads it after the run to learn that the
  // teardown has already been done.
  dialog->destroying_ = true;
  SendDestroy(dialog);
  // Copied because KillTimer erases from the map. Each timer goes through KillTimer so that the
  // view is told to stop it.
  std::map<uint32_t, uint32_t> timers = dialog->timers_;
  for (const auto& timer : timers) dialog->KillTimer(timer.first);
  if (Dialog* owner = dialog->owner_.dialog; owner && IsDialog(owner)) {
    auto& siblings = owner->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), dialog), siblings.end());
  }
  if (InModalRun(dialog)) {
    // Destroyed inside its own modal loop: the loop ends and the run releases it.
    dialog->End(0);
    return;
  }
  Release(dialog);
}

// Returns -1 without running anything when there is no template or the template is a page.
// Initialise is not called here: starting the dialog is the backend's part of RunModalDialog.
intptr_t DialogBox(std::shared_ptr<const DialogTemplate> tpl, DialogOwner owner, DialogProc proc) {
  if (!tpl || tpl->isPage) return -1;
  Dialog* dialog = new Dialog(std::move(tpl), owner, std::move(proc));
  LiveDialogs().insert(dialog);
  ModalRuns().push_back(dialog);
  intptr_t code = GetBackend().RunModalDialog(*dialog);
  // Must come before DestroyDialog, which would otherwise still find the dialog in a modal run,
  // only end it and never release it.
  ModalRuns().pop_back();
  if (dialog->destroying_) Release(dialog);  // its procedure destroyed it during the run
  else DestroyDialog(dialog);
  return code;
}

Dialog* CreateDialog(std::shared_ptr<const DialogTemplate> tpl, DialogOwner owner, DialogProc proc) {
  if (!tpl) return nullptr;
  if (tpl->isPage && !(owner.dialog && IsDialog(owner.dialog))) return nullptr;
  Dialog* dialog = new Dialog(std::move(tpl), owner, std::move(proc));
  LiveDialogs().insert(dialog);
  if (dialog->IsPage()) owner.dialog->children_.push_back(dialog);
  // The view is attached before WM_INITDIALOG, so that what the procedure sets up there reaches
  // it. A page is already in its owner's list by then and goes with the owner.
  dialog->SetView(GetBackend().CreateDialogView(*dialog));
  dialog->Initialise();
  // The procedure may have destroyed the dialog during its initialisation; the caller then gets
  // null, not a dead pointer.
  return IsDialog(dialog) ? dialog : nullptr;
}

// ---- Synthetic keys ----

void SendSyntheticKey(Dialog* target, uint32_t vk, bool down) {
  auto& keys = KeysDown();
  if (down) {
    if (!IsDialog(target)) return;
    // Recorded before delivery, so a handler that asks IsSyntheticKeyDown sees the key as down. A
    // second press without a release replaces the target.
    keys[vk] = target;
    target->DeliverSyntheticKey(vk, true);
    return;
  }
  auto it = keys.find(vk);
  if (it == keys.end()) return;
  // The release goes where the press went.
  Dialog* pressedOn = it->second;
  // Erased before delivery, so the key already counts as up while the release is handled. If the
  // dialog has gone since the press, the entry holds null and the release is dropped.
  keys.erase(it);
  if (IsDialog(pressedOn)) pressedOn->DeliverSyntheticKey(vk, false);
}

bool IsSyntheticKeyDown(uint32_t vk) { return KeysDown().count(vk) != 0; }

}  // namespace host
