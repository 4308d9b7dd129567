#include "host/Window.h"

#include <algorithm>
#include <cstring>
#include <deque>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

std::vector<Window*>& LiveWindows() {
  static auto* windows = new std::vector<Window*>;
  return *windows;
}

// Past this many separate rectangles a frame's damage is kept as their bounds.
constexpr size_t kMaxDamageRects = 16;

// Adds a rectangle to a frame's damage, merging it with one it continues or touches
// (the bands of a redraw come one under the other with the same columns).
void AddDamage(std::vector<RECT>& damage, const RECT& r) {
  for (RECT& d : damage) {
    if (r.left >= d.left && r.right <= d.right && r.top >= d.top && r.bottom <= d.bottom) return;
    const bool sameColumns = r.left == d.left && r.right == d.right && r.top <= d.bottom && r.bottom >= d.top;
    const bool sameRows = r.top == d.top && r.bottom == d.bottom && r.left <= d.right && r.right >= d.left;
    if (sameColumns || sameRows) {
      d = UnionRect(d, r);
      return;
    }
  }
  if (damage.size() < kMaxDamageRects) {
    damage.push_back(r);
    return;
  }
  RECT bounds = r;
  for (const RECT& d : damage) bounds = UnionRect(bounds, d);
  damage.assign(1, bounds);
}

// Copies into memory that another processor has just read (the display server's): the
// stores go to memory without first taking each line back from the reader's cache.
void StreamCopy(uint32_t* to, const uint32_t* from, size_t count) {
#if defined(__SSE2__)
  size_t i = 0;
  while (i < count && (reinterpret_cast<uintptr_t>(to + i) & 15) != 0) to[i] = from[i], ++i;
  for (; i + 16 <= count; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 4));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 8));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 12));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), a);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 4), b);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 8), c);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 12), d);
  }
  for (; i < count; ++i) to[i] = from[i];
#else
  std::memcpy(to, from, count * sizeof(uint32_t));
#endif
}
}  // namespace

Window::Window(std::string titleUtf8, WndProc proc)
    : title_(std::move(titleUtf8)),
      proc_(std::move(proc)),
      ownPixels_(static_cast<size_t>(kClientWidth) * kClientHeight, 0xFF000000u),
      pixels_(ownPixels_.data()) {
  LiveWindows().push_back(this);
}

Window::~Window() {
  if (alive_) Destroy();
  auto& live = LiveWindows();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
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
  if (uint32_t* store = view_ ? view_->BackingStore() : nullptr) {
    std::memcpy(store, ownPixels_.data(), ownPixels_.size() * sizeof(uint32_t));
    pixels_ = store;
    // The view's store is the only one while it lasts: two megabytes not kept twice.
    std::vector<uint32_t>().swap(ownPixels_);
  }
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
  if (InViewStore()) {
    ownPixels_.assign(pixels_, pixels_ + static_cast<size_t>(kClientWidth) * kClientHeight);
    pixels_ = ownPixels_.data();
  }
  if (view_) view_->Destroy();
  view_.reset();
  damage_.clear();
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
  const size_t bytes = static_cast<size_t>(RectWidth(clipped)) * sizeof(uint32_t);
  // Rows that already hold these pixels are neither copied nor repainted, and a frame that
  // changes none never waits for the desktop to let go of the store.
  int firstChanged = clipped.bottom, lastChanged = clipped.top - 1;
  for (int row = clipped.top; row < clipped.bottom; ++row) {
    const uint32_t* from = source + static_cast<ptrdiff_t>(row - y) * sourcePitch + (clipped.left - x);
    uint32_t* to = &pixels_[static_cast<size_t>(row) * kClientWidth + clipped.left];
    if (std::memcmp(to, from, bytes) == 0) continue;
    if (view_ && !drawing_) view_->BeforeDrawing();
    drawing_ = true;
    if (InViewStore()) {
      StreamCopy(to, from, bytes / sizeof(uint32_t));
    } else {
      std::memcpy(to, from, bytes);
    }
    firstChanged = std::min(firstChanged, row);
    lastChanged = row;
  }
#if defined(__SSE2__)
  // Seen by the server before it is told to read them.
  if (InViewStore() && firstChanged <= lastChanged) _mm_sfence();
#endif
  if (firstChanged <= lastChanged) Invalidate(RECT{clipped.left, firstChanged, clipped.right, lastChanged + 1});
}

void Window::Invalidate(const RECT& rect) {
  RECT clipped;
  if (!IntersectRect(clipped, rect, RECT{0, 0, kClientWidth, kClientHeight})) return;
  AddDamage(damage_, clipped);
}

RECT Window::TakeDamage() {
  RECT bounds{};
  for (const RECT& d : damage_) bounds = UnionRect(bounds, d);
  damage_.clear();
  return bounds;
}

void Window::Present() {
  drawing_ = false;
  if (damage_.empty() || !view_) return;
  view_->Present(damage_);
  damage_.clear();
}

void PresentWindows() {
  for (Window* window : LiveWindows()) window->Present();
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
