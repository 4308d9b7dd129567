// The window choices: the frame opens, the player picks one of two or three rows with the
// mouse, the keys or the pad, and the chosen entry's value goes on the value stack.
#include "game/Game.h"
#include "host/Backend.h"
#include "host/Messages.h"
#include "host/Text.h"

namespace {

constexpr InputCode kDecideCode = INPUT_CODE_RETURN;

}  // namespace

void CGame::EnableChoiceMenus(bool enable) {
  EnableSaveMenu(enable);
  EnableLoadMenu(enable);
  EnableHideMenu(enable);
  EnableTitleMenu(enable);
  EnableStartOverMenu(enable);
}

bool CGame::TakeChoice(host::Window*, int32_t id, uint32_t count) {
  // Only an entry that is shown and may be chosen: a disabled one is refused by every device.
  if (id < 1 || static_cast<uint32_t>(id) > count || static_cast<size_t>(id) > Choices.size()) return false;
  const ChoiceRecord& record = Choices[static_cast<size_t>(id) - 1];
  if (record.enabled == 0) return false;
  ValueStack.push_back(static_cast<int32_t>(record.value));
  Screen.ResetChoiceCounters();
  SoundManager.PlaySystemSound("sys_002");
  EnableChoiceMenus(false);
  for (uint32_t hit = kFirstChoiceHit; hit <= kLastChoiceHit; ++hit) InputState.RemoveHitArea(hit);
  RefreshDebugFlags();
  return true;
}

bool CGame::EndChoiceFrame(host::Window* window, StateHandler closing) {
  const InputDevice device = InputState.ReleasedBy(kDecideCode);
  if (device != INPUT_DEVICE_NONE && TakeChoice(window, InputState.GetDecidedId(device), Screen.ChoiceCount)) {
    CurrentState = closing;
  }
  // The window's buttons and the hidden window work over a choice as over a message.
  if (HandleSystemButtons(window) == -2) return false;
  Screen.UpdateWindowButtons(window, &InputState, WindowButtonFlags());
  if (HandleHideKey(window)) return false;
  return PaceFrame();
}

bool CGame::StateOpenChoices(host::Window* window) {
  // Two or three rows: any other number shows nothing the player could choose, so it is
  // refused and the story goes on without a value.
  if (Choices.size() != 2 && Choices.size() != 3) {
    host::GetBackend().ShowMessageBox(nullptr, SJ("選択肢数不良"), SJ("確認"), host::MB_OK);
    FetchNextOpcode();
    return false;
  }
  Screen.LoadChoiceFrame(window, static_cast<uint8_t>(Choices.size()), StartMode);
  CurrentState = &CGame::StateShowChoices;
  SoundManager.PlaySystemSound("sys_011");
  return false;
}

bool CGame::StateShowChoices(host::Window* window) {
  Screen.StepDateOverlay();
  if (!Screen.StepChoiceFrameIn(window)) return PaceFrame();
  Screen.ShowWindowChoices(window, Choices, &InputState, StartMode);
  Screen.RegisterWindowButtons(window, &InputState, WindowButtonFlags());
  CurrentState = &CGame::StateChoiceSelect;
  EnableChoiceMenus(true);
  return false;
}

bool CGame::StateChoiceSelect(host::Window* window) {
  Screen.StepDateOverlay();
  int32_t s = InputState.GetSelectedId();
  const int32_t c = static_cast<int32_t>(Screen.ChoiceCount);
  if (InputState.IsPressed(INPUT_CODE_UP)) {
    // Up from the first row (or from nothing) wraps to the last.
    s = (s > 1 && s <= c) ? s - 1 : c;
    InputState.SetCursorId(s);
  }
  if (InputState.IsPressed(INPUT_CODE_DOWN)) {
    s = (s >= 1 && s < c) ? s + 1 : 1;
    InputState.SetCursorId(s);
  }
  Screen.UpdateWindowChoiceHover(window, &InputState);
  return EndChoiceFrame(window, &CGame::StateCloseChoices);
}

bool CGame::StateCloseChoices(host::Window* window) {
  if (!Screen.StepWindowChoiceFadeOut(window, StartMode)) return PaceFrame();
  Screen.ReleaseWindowChoices(StartMode);
  FetchNextOpcode();
  return true;
}
