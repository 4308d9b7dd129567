// The states that hold the script for a while: the timed wait, the shake of the whole
// screen after a message, and the date eye-catch.
#include "game/Game.h"

namespace {

constexpr int32_t kStepMs = 33;
constexpr int32_t kShakeFrames = 15;  // 14 moved frames, then the screen comes back
constexpr double kRumblePerAmplitude = 1000;
constexpr uint32_t kEyecatchFadeFrames = 10;

}  // namespace

bool CGame::StateWait(host::Window* window) {
  // Neither a click nor skipping shortens the wait.
  if (WaitTime >= kStepMs) {
    Screen.StepDateOverlay();
    Screen.MainScene.Render(window);
    WaitTime -= kStepMs;
    return PaceFrame();
  }
  // The rest of a step; a negative time waits none.
  FrameTimer.WaitFrame(WaitTime > 0 ? WaitTime : 0);
  WaitTime = 0;
  FetchNextOpcode();
  return false;
}

bool CGame::StartPendingShake() {
  if (ShakeSettings.direction == 0) return false;
  ShakeSettings.counter = 0;
  CurrentState = &CGame::StateShake;
  return true;
}

bool CGame::StateShake(host::Window* window) {
  const bool pad = Settings.pad.inUse == 1 && InputDevices;
  if (IsSkipping()) {
    ShakeSettings.direction = 0;
    VirtualScreen.BltToWindow(window);
    FetchNextOpcode();
    return false;
  }
  if (ShakeSettings.counter == 0 && pad) {
    InputDevices->StartRumble(ShakeSettings.amplitude * kRumblePerAmplitude);
    InputDevices->RestartRumble();
  }
  ++ShakeSettings.counter;
  if (ShakeSettings.counter < kShakeFrames) {
    // 8, -7, -7, 6, 6, ... -1 times the amplitude + 1.
    const int32_t k = ShakeSettings.counter / 2;
    const int32_t offset = k % 2 == 0 ? 8 - k : k - 8;
    const int32_t d = static_cast<int32_t>(ShakeSettings.amplitude + 1) * offset;
    const int32_t w = VirtualScreen.GetRectWidth(), h = VirtualScreen.GetRectHeight();
    const RECT& at = VirtualScreen.rect;
    if (ShakeSettings.direction == 1) {
      VirtualScreen.BltRectToWindow(at.left, at.top + d, w, h, window, at.left, at.top);
    } else if (ShakeSettings.direction == 2) {
      VirtualScreen.BltRectToWindow(at.left + d, at.top, w, h, window, at.left, at.top);
    }
    return PaceFrame();
  }
  if (pad) InputDevices->StopRumble();
  VirtualScreen.BltToWindow(window);
  ShakeSettings.direction = 0;
  FetchNextOpcode();
  return false;
}

bool CGame::StateDateEyecatchWait(host::Window* window) {
  // A decide press runs the rest of it unpaced, to its end.
  if (InputState.PressedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE) PictureWaitSkip = 1;
  if (Screen.StepDateEyecatch(window, PictureWaitSkip)) {
    Screen.ClearDateEyecatch();
    Screen.UnregisterWindowButtons(&InputState);
    // The script goes on one frame after a fade from the eye-catch to the pictures.
    FadeThen(kEyecatchFadeFrames, &CGame::Op_Nop);
    return false;
  }
  return PictureWaitSkip ? true : PaceFrame();
}
