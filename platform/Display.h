#pragma once
#include <cstdint>

namespace host {
class Window;
}

enum ScreenMode : uint8_t {
  SCREEN_FULL = 0,
  SCREEN_WINDOW = 1,
};

// A display surface; on the desktop nothing is drawn through it, it only marks that the
// display is set up.
class CDirectDrawSurface {
 public:
  virtual ~CDirectDrawSurface() = default;
  virtual bool Restore() { return held; }
  virtual void Release() { held = false; }

  bool held = false;
};

// Owns the screen mode of the main window: full screen, or a window whose client area is
// exactly 800 x 600. Desktops no longer change display modes, so full screen shows the
// 800 x 600 frame scaled to the monitor with its aspect kept.
class CDirectDrawDisplay : public CDirectDrawSurface {
 public:
  ~CDirectDrawDisplay() override { Release(); }

  bool Init(host::Window* window, uint32_t w, uint32_t h, uint32_t bpp, uint8_t mode, uint8_t hasMenu);
  bool ToggleMode(host::Window* window);
  bool Restore() override;
  void Release() override;
  uint8_t GetMode() const { return mode_; }
  bool SetFullScreen(host::Window* window, uint32_t w, uint32_t h, uint32_t bpp);
  bool SetWindowed(host::Window* window, uint32_t w, uint32_t h, uint8_t hasMenu);
  // Every desktop renders our 32-bit frame; 24 and 16 bits are offered for callers that ask.
  static bool IsModeSupported(uint32_t w, uint32_t h, uint32_t bpp);

 private:
  host::Window* window_ = nullptr;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint8_t mode_ = SCREEN_WINDOW;
  uint8_t hasMenu_ = 0;
  uint32_t bpp_ = 32;
  uint32_t desktopBpp_ = 32;
  bool primary_ = false;
};
