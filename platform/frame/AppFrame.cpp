/*
 * Owns the main window's menu, display, sound and input devices and drives them once per tick.
 * InitFrame sets everything up and Release undoes it. Tick updates sound, polls input and adjusts
 * the full-screen menu bar through PreFrame, and then calls the virtual Frame, which therefore
 * sees fresh input. The window is shared through g_mainWnd.
 */
#include "platform/frame/AppFrame.h"

#include "host/Menu.h"
#include "host/Window.h"
#include "resources/MenuResources.h"

// Besides InitFrame, PreFrame and ToggleScreenMode also store the window they are given here.
host::Window* g_mainWnd = nullptr;

CAppFrame::CAppFrame() = default;

CAppFrame::~CAppFrame() { Release(); }

bool CAppFrame::Frame(host::Window*) { return false; }

bool CAppFrame::InitFrame(host::Window* window, uint32_t width, uint32_t height,
                          uint8_t hasMenu, uint16_t menuId, uint32_t iconId) {
  // Must come before the assignments below, because it zeroes the same fields.
  Release();
  g_mainWnd = window;
  width_ = width;
  height_ = height;
  hasMenu_ = hasMenu;
  iconId_ = iconId;
  if (hasMenu_) {
    menu_ = LoadMenuResource(menuId);
    if (window) window->SetMenu(menu_.get());
  }
  display_.Init(g_mainWnd, width, height, 32, SCREEN_WINDOW, hasMenu);
  // Sound: 44,100 Hz, 16-bit stereo; without an output the game runs silent.
  sound_.InitDirectSound(g_mainWnd, DSSCL_PRIORITY, 2, 44100, 16);
  // Mouse and keyboard; the game opens the joystick. A device that fails stays absent.
  inputDevices_.Init(g_mainWnd);
  return true;
}

void CAppFrame::Release() {
  // The window is given the menu as a raw pointer, so it has to let go before menu_ is reset. A
  // different menu on the window is left alone.
  if (g_mainWnd && g_mainWnd->GetMenu() == menu_.get() && menu_) g_mainWnd->SetMenu(nullptr);
  g_mainWnd = nullptr;
  menu_.reset();
  hasMenu_ = 0;
  menuBarShown_ = 0;
  width_ = 0;
  height_ = 0;
  display_.Release();
  sound_.Release();
  inputDevices_.Release();
}

void CAppFrame::Tick(host::Window* window) {
  // The test host's audio time follows the clock; play-thread errors are shown here.
  sound_.Update();
  PreFrame(window);
  Frame(window);
}

void CAppFrame::PollInput(host::Window* window) {
  const PollResult result = inputDevices_.Poll(window);
  // A failed pad is reacquired by itself. Any other failure sets up the devices again and polls a
  // second time, so this frame still gets a reading.
  if (result == POLL_PAD_FAILED) {
    inputDevices_.ReacquireJoystick(window);
  } else if (result != POLL_OK) {
    inputDevices_.Reinit(window);
    inputDevices_.Poll(window);
  }
}

bool CAppFrame::PreFrame(host::Window* window) {
  g_mainWnd = window;
  PollInput(window);
  // The sliding menu bar exists only in full screen; in a window the menu stays attached.
  if (hasMenu_ != 1 || display_.GetMode() != SCREEN_FULL || !window) return true;
  const int32_t w = static_cast<int32_t>(width_);
  const int32_t barHeight = window->MenuBarHeight();
  const bool inTopRow = inputDevices_.MouseInRect(0, 0, w, 1);
  // The bar lies above the client area, so its strip has negative y: a 20 pixel bar spans -20 to
  // 0.
  const bool inBarStrip = inputDevices_.MouseInRect(0, -barHeight, w, 0);
  if (!menuBarShown_ && inTopRow) {
    menuBarShown_ = 1;
    window->SetMenu(menu_.get());
    window->DrawMenuBar();
    window->InvalidateAll();
  } else if (menuBarShown_ && !inBarStrip) {
    menuBarShown_ = 0;
    window->SetMenu(nullptr);
    window->DrawMenuBar();
    window->InvalidateAll();
  }
  return true;
}

bool CAppFrame::OnActivate() {
  if (display_.GetMode() == SCREEN_FULL) return display_.Restore();
  return false;
}

void CAppFrame::ToggleScreenMode(host::Window* window) {
  g_mainWnd = window;
  display_.ToggleMode(g_mainWnd);
  if (!hasMenu_ || !g_mainWnd) return;
  if (display_.GetMode() == SCREEN_WINDOW) {
    g_mainWnd->SetMenu(menu_.get());
    g_mainWnd->DrawMenuBar();
  } else {
    g_mainWnd->SetMenu(nullptr);
    g_mainWnd->DrawMenuBar();
    // Full screen starts with the bar hidden, and PreFrame shows it when the mouse reaches the top
    // row.
    menuBarShown_ = 0;
  }
}

void CAppFrame::SetMenuItemEnabled(uint32_t id, bool enable) {
  if (menu_) menu_->SetEnabled(id, enable);
}

void CAppFrame::SetMenuItemChecked(uint32_t id, bool check) {
  if (menu_) menu_->SetChecked(id, check);
}

bool CAppFrame::IsMenuItemEnabled(uint32_t id) const { return menu_ && menu_->IsEnabled(id); }
