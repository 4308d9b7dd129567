// The choice screen: its opening, the selection over the enabled entries, the value of the
// one decided on the value stack, and its fade.
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/ScriptArgs.h"

namespace {

constexpr int32_t kChoiceScreenForm = 10;

}  // namespace

bool CGame::Op_AltChoices(host::Window* window) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (!TakeExecFlag() || ScriptAtoi(ArgAt(args, 0)) != kChoiceScreenForm) return ContinueScript();
  SaveToSlot(window, Settings.saveDialog.autosaveSlot);
  CurrentState = &CGame::StateChoiceScreenStart;
  return false;
}

bool CGame::StateChoiceScreenStart(host::Window*) {
  if (!Screen.BuildChoiceLayout(Choices)) {
    // A number the screen has no layout for: after its box the story goes on without a
    // value, rather than wait on a screen without buttons.
    Screen.ReleaseChoiceScreen();
    FetchNextOpcode();
    return false;
  }
  CurrentState = &CGame::StateChoiceScreenIntro;
  SoundManager.PlaySystemSound("sys_011");
  return false;
}

bool CGame::StateChoiceScreenIntro(host::Window* window) {
  Screen.StepDateOverlay();
  if (!Screen.StepChoiceScreenOpen(window)) return PaceFrame();
  Screen.PlaceChoiceButtons(window, Choices, &InputState);
  Screen.RegisterWindowButtons(window, &InputState, WindowButtonFlags());
  CurrentState = &CGame::StateChoiceScreen;
  EnableChoiceMenus(true);
  return false;
}

void CGame::MoveChoiceScreenCursor() {
  const int32_t n = Screen.ChoiceCount;
  const bool up = InputState.IsPressed(INPUT_CODE_UP);
  const bool down = InputState.IsPressed(INPUT_CODE_DOWN);
  if (n == 0 || (!up && !down)) return;
  auto enabled = [this, n](int32_t id) { return id >= 1 && id <= n && Choices[static_cast<size_t>(id) - 1].enabled; };
  const int32_t id = InputState.GetSelectedId();
  if (up) {
    const int32_t from = (id <= 1 || id > n) ? n : id - 1;
    // Downwards from the candidate, then round from the last; at most once over all.
    for (int32_t i = 0, k = from; i < n; ++i, k = k > 1 ? k - 1 : n) {
      if (enabled(k)) {
        InputState.SetCursorId(k);
        break;
      }
    }
  }
  if (down) {
    const int32_t here = InputState.GetSelectedId();
    const int32_t from = (here >= n || here < 1) ? 1 : here + 1;
    for (int32_t i = 0, k = from; i < n; ++i, k = k < n ? k + 1 : 1) {
      if (enabled(k)) {
        InputState.SetCursorId(k);
        break;
      }
    }
  }
}

bool CGame::StateChoiceScreen(host::Window* window) {
  Screen.StepDateOverlay();
  MoveChoiceScreenCursor();
  Screen.UpdateChoiceScreenHover(window, &InputState);
  return EndChoiceFrame(window, &CGame::StateChoiceScreenEnd);
}

bool CGame::StateChoiceScreenEnd(host::Window* window) {
  if (!Screen.StepChoiceScreenFadeOut(window)) return PaceFrame();
  Screen.ReleaseChoiceScreen();
  FetchNextOpcode();
  return true;
}
