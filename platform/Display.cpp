/*
 * Switches the main window between full screen and windowed and records whether the display is set
 * up. Init stores the size, depth and menu flag that ToggleMode later reuses, and the two Set
 * methods do the switch. Both mark the display held only when given a window that is not null.
 */
#include "platform/Display.h"

#include "host/Window.h"

bool CDirectDrawDisplay::IsModeSupported(uint32_t w, uint32_t h, uint32_t bpp) {
  return w == 800 && h == 600 && (bpp == 32 || bpp == 24 || bpp == 16);
}

bool CDirectDrawDisplay::Init(host::Window* window, uint32_t w, uint32_t h, uint32_t bpp, uint8_t mode,
                              uint8_t hasMenu) {
  window_ = window;
  width_ = w;
  height_ = h;
  hasMenu_ = hasMenu;
  // Start from the asked depth and go down: 32, 24, 16.
  static const uint32_t kDepths[] = {32, 24, 16};
  int start = -1;
  for (int i = 0; i < 3; ++i) {
    // Depth 24 starts at index 1, so 32 is not tried; a depth not listed fails.
    if (kDepths[i] == bpp) start = i;
  }
  if (start < 0) return false;
  bool found = false;
  for (int i = start; i < 3 && !found; ++i) {
    if (IsModeSupported(w, h, kDepths[i])) {
      bpp_ = kDepths[i];
      found = true;
    }
  }
  if (!found) return false;
  if (mode == SCREEN_FULL) {
    if (!SetFullScreen(window, w, h, bpp_)) return false;
    desktopBpp_ = bpp_;
  } else if (mode == SCREEN_WINDOW) {
    if (!SetWindowed(window, w, h, hasMenu)) return false;
    desktopBpp_ = 32;
  }
  return true;
}

bool CDirectDrawDisplay::SetFullScreen(host::Window* window, uint32_t, uint32_t, uint32_t) {
  // Released first, so a null window leaves the display not set up while mode_ keeps its old
  // value.
  Release();
  if (!window) return false;
  window->SetFullscreen(true);
  primary_ = true;
  held = true;
  mode_ = SCREEN_FULL;
  return true;
}

bool CDirectDrawDisplay::SetWindowed(host::Window* window, uint32_t, uint32_t, uint8_t) {
  Release();
  if (!window) return false;
  // The view keeps the client area at exactly 800 x 600 and lets the window manager centre it.
  window->SetFullscreen(false);
  primary_ = true;
  held = true;
  mode_ = SCREEN_WINDOW;
  return true;
}

bool CDirectDrawDisplay::ToggleMode(host::Window* window) {
  window_ = window;
  bool ok = true;
  // The mode outlives Release, so a failed switch can be tried again. The branches must exclude
  // each other, because SetFullScreen changes mode_ and a second plain test would switch straight
  // back.
  if (mode_ == SCREEN_WINDOW) {
    Release();
    ok = SetFullScreen(window_, width_, height_, bpp_);
  } else if (mode_ == SCREEN_FULL) {
    Release();
    ok = SetWindowed(window_, width_, height_, hasMenu_);
  }
  if (!ok) Release();
  return ok;
}

bool CDirectDrawDisplay::Restore() {
  if (!primary_) return false;
  // The desktop keeps our frame's depth; there are no lost surfaces to restore.
  return true;
}

void CDirectDrawDisplay::Release() {
  // The window is not owned here and keeps its present mode.
  primary_ = false;
  held = false;
}
