#include "game/Game.h"

#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Text.h"

bool CGame::Frame(host::Window* window) {
  InputState.Update(true);  // the devices were polled just before
  if (!CheckPadHotkeys(window)) return true;
  if (!CurrentState) return false;
  for (;;) {
    // The slot is read afresh on every call: a handler installs its successor there.
    StateHandler state = CurrentState;
    if ((this->*state)(window)) return true;
    if (!CurrentState) return false;
  }
}

void CGame::FadeThen(uint32_t frames, StateHandler next) {
  Screen.BeginSceneFade(FadeFrameCount(frames));
  StateReturnStack.push_back(next);
  CurrentState = &CGame::StateTransition;
}

void CGame::FadeColorThen(uint32_t colour, uint32_t frames, StateHandler next) {
  Screen.BeginFadeToColor(colour, FadeFrameCount(frames));
  StateReturnStack.push_back(next);
  CurrentState = &CGame::StateTransition;
}

uint8_t CGame::FadeFrameCount(uint32_t frames) {
  // The screen counts a fade's frames in one byte; a longer fade is as long as it can be.
  return static_cast<uint8_t>(frames > 255 ? 255 : frames);
}

bool CGame::StateTransition(host::Window* window) {
  // A click, Enter or pad decide that decides no hit area skips the rest of the fade.
  const InputDevice device = InputState.PressedBy(INPUT_CODE_RETURN);
  const bool skip = device != INPUT_DEVICE_NONE && InputState.GetDecidedId(device) == 0;
  // One 33 ms step of the fade that FadeThen or FadeColorThen began, or its end at once.
  if (!Screen.CrossFadeStepOrSkip(window, skip ? 1 : 0)) {
    FrameTimer.WaitFrame(33.33);
    return true;
  }
  if (!StateReturnStack.empty()) {
    CurrentState = StateReturnStack.back();
    StateReturnStack.pop_back();
    return true;
  }
  CurrentState = nullptr;
  InputState.ShowMouseCursor();
  MessageBox.Show(window, kMessageBoxTemplate, &InputState, SJ("指定ポインタ不良"), SJ("塗りつぶし実行"));
  return true;
}

bool CGame::PopStateAndRedisplay(host::Window* window) {
  if (StateReturnStack.empty()) {
    CurrentState = nullptr;
    return false;
  }
  CurrentState = StateReturnStack.back();
  StateReturnStack.pop_back();
  // The title is built again rather than waited on without its parts.
  if (CurrentState == &CGame::StateTitleMenu) BeginTitle(window);
  // What a restored choice shows is drawn again: the overlay took it down.
  if (CurrentState == &CGame::StateChoiceSelect) Screen.ShowWindowChoices(window, Choices, &InputState, StartMode);
  if (CurrentState == &CGame::StateChoiceScreen) Screen.PlaceChoiceButtons(window, Choices, &InputState);
  return false;
}
