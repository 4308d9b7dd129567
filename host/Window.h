#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Geometry.h"
#include "host/Messages.h"

namespace host {

class Menu;
class Window;

enum : uint32_t {
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
};

struct Msg {
  Window* window = nullptr;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  uint32_t modifiers = 0;  // kMod* bits held when a key message was made
};

using WndProc = std::function<intptr_t(Window*, uint32_t, uintptr_t, intptr_t)>;

// What a backend shows of a window. The headless backend has none.
class WindowView {
 public:
  virtual ~WindowView() = default;
  virtual void Show() = 0;
  virtual void SetMenuAttached(bool attached) = 0;
  virtual void MenuStateChanged(uint32_t commandId) = 0;
  // Paints the changed parts of the backing store: once a frame, every rectangle of it.
  virtual void Present(const std::vector<RECT>& damage) = 0;
  // Memory for the 800 x 600 backing store that the view paints from without copying it
  // (rows of 800 pixels); null when the window keeps its own.
  virtual uint32_t* BackingStore() { return nullptr; }
  // Called before the backing store is written: returns once the desktop has read what
  // was last presented from it.
  virtual void BeforeDrawing() {}
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  // Height of the menu bar in frame pixels, 0 when none is shown.
  virtual int MenuBarHeight() const = 0;
  virtual void Destroy() = 0;
};

// The main window as the game sees it: a window procedure, a menu that can be attached
// or detached, a screen mode, and an 800 x 600 backing store that every blit to the
// window lands in and the view repaints from.
class Window {
 public:
  static constexpr int kClientWidth = 800;
  static constexpr int kClientHeight = 600;

  Window(std::string titleUtf8, WndProc proc);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Synchronous delivery to the window procedure.
  intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
  // Queued delivery, after the messages already waiting.
  void Post(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
  // Queued delivery of a whole message (keys carry their modifiers); its window is this.
  void Post(Msg msg);

  // Creates the backend's view (if any) and sends WM_CREATE.
  void Show();
  // WM_DESTROY once, then the view goes; the procedure gets nothing more.
  void Destroy();
  bool IsAlive() const { return alive_; }

  const std::string& Title() const { return title_; }

  // Attach (non-null) or detach the menu; the menu stays owned by the caller.
  void SetMenu(Menu* menu);
  Menu* GetMenu() const { return menu_; }
  void DrawMenuBar();
  // The height the menu bar takes when shown, in frame pixels, whether or not it is shown
  // now (the last measured one; a usual bar's height before any was measured).
  int MenuBarHeight() const;

  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return fullscreen_; }

  void SetCursorVisible(bool visible);
  bool IsCursorVisible() const { return cursorVisible_; }

  // The backing store: pixels 0xAARRGGBB, rows top-down, 800 x 600.
  const uint32_t* Pixels() const { return pixels_; }
  // Copies a w x h block (source pitch in pixels) to client point (x, y), clipped to the
  // client area, and marks the rows it changed for repainting.
  void Blit(const uint32_t* source, int sourcePitch, int x, int y, int w, int h);
  // Marks a rectangle for repainting; the marks of a frame are kept as a few rectangles.
  void Invalidate(const RECT& rect);
  void InvalidateAll() { Invalidate(RECT{0, 0, kClientWidth, kClientHeight}); }
  // The area changed since the last call (the bounds of its rectangles), and forgets it.
  RECT TakeDamage();
  const std::vector<RECT>& Damage() const { return damage_; }
  // Hands the marked rectangles to the view to paint, and forgets them.
  void Present();

  WindowView* View() const { return view_.get(); }

 private:
  // pixels_ is the view's memory, read by the display server.
  bool InViewStore() const { return pixels_ != ownPixels_.data(); }

  std::string title_;
  WndProc proc_;
  std::unique_ptr<WindowView> view_;
  Menu* menu_ = nullptr;
  mutable int menuBarHeight_ = 20;
  bool alive_ = true;
  bool shown_ = false;
  bool fullscreen_ = false;
  bool cursorVisible_ = true;
  std::vector<uint32_t> ownPixels_;
  uint32_t* pixels_;  // ownPixels_, or the view's memory while it has some
  std::vector<RECT> damage_;
  bool drawing_ = false;  // the backing store was written since the last present
};

// Presents every window's damage: what the desktop's loop does before it waits.
void PresentWindows();

// The thread's message queue.
bool PeekMessage(Msg& msg, bool remove);
void PostQuitMessage(int exitCode);
void DispatchMessage(const Msg& msg);
// Drops every queued message (a window being destroyed, or a test starting afresh).
void ClearMessageQueue();
void RemoveMessagesFor(const Window* window);

}  // namespace host
