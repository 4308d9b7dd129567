#pragma once
#include <cstdint>
#include <memory>

#include "platform/DirectInput.h"
#include "platform/Display.h"
#include "sound/DirectSound.h"

namespace host {
class Menu;
class Window;
}  // namespace host

// The main window; set while the frame is initialised.
extern host::Window* g_mainWnd;

// Base of the game object: the main window's menu, the display and the per-frame step
// that the message loop runs in idle time.
class CAppFrame {
 public:
  CAppFrame();
  virtual ~CAppFrame();
  CAppFrame(const CAppFrame&) = delete;
  CAppFrame& operator=(const CAppFrame&) = delete;

  // One application frame; the game overrides it.
  virtual bool Frame(host::Window* window);

  bool InitFrame(host::Window* window, uint32_t width, uint32_t height, uint8_t hasMenu,
                 uint16_t menuId, uint32_t iconId);
  void Release();
  void Tick(host::Window* window);
  bool PreFrame(host::Window* window);
  void PollInput(host::Window* window);
  bool OnActivate();
  void ToggleScreenMode(host::Window* window);
  ScreenMode GetScreenMode() const { return static_cast<ScreenMode>(display_.GetMode()); }

  void SetMenuItemEnabled(uint32_t id, bool enable);
  void SetMenuItemChecked(uint32_t id, bool check);
  bool IsMenuItemEnabled(uint32_t id) const;
  host::Menu* GetMenu() const { return menu_.get(); }
  bool IsMenuBarShown() const { return menuBarShown_ != 0; }
  CDirectInput& GetInputDevices() { return inputDevices_; }
  CDirectSound& GetSoundDevice() { return sound_; }

 protected:
  std::unique_ptr<host::Menu> menu_;
  uint8_t hasMenu_ = 0;
  uint8_t menuBarShown_ = 0;
  uint32_t iconId_ = 0;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  CDirectDrawDisplay display_;
  CDirectSound sound_;
  CDirectInput inputDevices_;
};
