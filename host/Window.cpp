#include "host/Window.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "host/Accelerators.h"
#include "host/Backend.h"
#include "host/Dialog.h"
#include "host/Menu.h"
#include "host/MovieOutput.h"

namespace host {
namespace {
// Never destroyed: windows owned by static objects may still remove their messages at exit.
std::deque<Msg>& Queue() {
  static auto* queue = new std::deque<Msg>;
  return *queue;
}
}  // namespace

Window::Window(std::string titleUtf8, WndProc proc)
    : title_(std::move(titleUtf8)),
      proc_(std::move(proc)),
      pixels_(static_cast<size_t>(kClientWidth) * kClientHeight, 0xFF000000u) {}

Window::~Window() {
  if (alive_) Destroy();
  ForgetMovieOwner(this);
  RemoveMessagesFor(this);
}

intptr_t Window::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (!alive_ || !proc_) return 0;
  return proc_(this, message, wParam, lParam);
}

void Window::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Msg msg;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  Post(msg);
}

void Window::Post(Msg msg) {
  if (!alive_) return;
  msg.window = this;
  Queue().push_back(msg);
}

void Window::Show() {
  if (shown_ || !alive_) return;
  shown_ = true;
  view_ = GetBackend().CreateView(*this);
  Send(WM_CREATE);
  if (view_) {
    view_->SetMenuAttached(menu_ != nullptr);
    view_->Show();
  }
}

void Window::Destroy() {
  if (!alive_) return;
  // As on the system the game was made for, the windows it owns go first.
  DestroyOwnedDialogs(this);
  Send(WM_DESTROY);
  alive_ = false;
  ForgetMovieOwner(this);
  if (menu_) menu_->SetObserver(nullptr);
  if (view_) view_->Destroy();
  view_.reset();
  RemoveMessagesFor(this);
}

void Window::SetMenu(Menu* menu) {
  if (menu_ && menu_ != menu) menu_->SetObserver(nullptr);
  menu_ = menu;
  if (menu_) {
    menu_->SetObserver([this](const MenuItem& item) {
      if (view_) view_->MenuStateChanged(item.id);
    });
  }
  if (view_) view_->SetMenuAttached(menu_ != nullptr);
}

void Window::DrawMenuBar() {
  if (view_) view_->SetMenuAttached(menu_ != nullptr);
}

int Window::MenuBarHeight() const {
  const int measured = view_ ? view_->MenuBarHeight() : 0;
  if (measured > 0) menuBarHeight_ = measured;
  return menuBarHeight_;
}

void Window::SetFullscreen(bool fullscreen) {
  fullscreen_ = fullscreen;
  if (view_) view_->SetFullscreen(fullscreen);
  InvalidateAll();
}

void Window::SetCursorVisible(bool visible) {
  cursorVisible_ = visible;
  if (view_) view_->SetCursorVisible(visible);
}

void Window::Blit(const uint32_t* source, int sourcePitch, int x, int y, int w, int h) {
  if (!source || w <= 0 || h <= 0) return;
  RECT target{x, y, x + w, y + h};
  RECT clipped;
  if (!IntersectRect(clipped, target, RECT{0, 0, kClientWidth, kClientHeight})) return;
  const int width = RectWidth(clipped);
  for (int row = clipped.top; row < clipped.bottom; ++row) {
    const uint32_t* from = source + static_cast<ptrdiff_t>(row - y) * sourcePitch + (clipped.left - x);
    std::memcpy(&pixels_[static_cast<size_t>(row) * kClientWidth + clipped.left], from,
                static_cast<size_t>(width) * sizeof(uint32_t));
  }
  Invalidate(clipped);
}

void Window::Invalidate(const RECT& rect) {
  RECT clipped;
  if (!IntersectRect(clipped, rect, RECT{0, 0, kClientWidth, kClientHeight})) return;
  damage_ = UnionRect(damage_, clipped);
  if (view_) view_->Invalidate(clipped);
}

RECT Window::TakeDamage() {
  RECT d = damage_;
  damage_ = RECT{};
  return d;
}

bool PeekMessage(Msg& msg, bool remove) {
  if (Queue().empty()) return false;
  msg = Queue().front();
  if (remove) Queue().pop_front();
  return true;
}

void PostQuitMessage(int exitCode) {
  Msg msg;
  msg.message = WM_QUIT;
  msg.wParam = static_cast<uintptr_t>(exitCode);
  Queue().push_back(msg);
}

void DispatchMessage(const Msg& msg) {
  if (msg.window) msg.window->Send(msg.message, msg.wParam, msg.lParam);
}

void ClearMessageQueue() { Queue().clear(); }

void RemoveMessagesFor(const Window* window) {
  std::deque<Msg>& queue = Queue();
  queue.erase(std::remove_if(queue.begin(), queue.end(), [window](const Msg& m) { return m.window == window; }),
              queue.end());
}

const Accelerator* MatchAccelerator(const AcceleratorTable& table, const Msg& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return nullptr;
  const uint32_t mods = msg.modifiers & (kModShift | kModControl | kModAlt);
  for (const Accelerator& acc : table) {
    if (acc.virtualKey == msg.wParam && acc.modifiers == mods) return &acc;
  }
  return nullptr;
}

bool TranslateAccelerator(Window* window, const AcceleratorTable& table, const Msg& msg) {
  const Accelerator* acc = window ? MatchAccelerator(table, msg) : nullptr;
  if (!acc) return false;
  window->Send(WM_COMMAND, (1u << 16) | (acc->command & 0xFFFF), 0);
  return true;
}

}  // namespace host
