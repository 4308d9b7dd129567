// The message window's buttons, acting on the release of the decide input over them.
#include "game/Game.h"

namespace {

constexpr InputCode kDecideCode = INPUT_CODE_RETURN;
constexpr int32_t kNothingDone = -1;
constexpr int32_t kStateInstalled = -2;

enum WindowButton : int32_t {
  BUTTON_BACKLOG = 100,
  BUTTON_SKIP = 101,
  BUTTON_CONFIG = 102,
  BUTTON_QUICK_LOAD = 103,
  BUTTON_QUICK_SAVE = 104,
  BUTTON_LOAD_SCREEN = 105,
  BUTTON_SAVE_SCREEN = 106,
};

const char kDecideSound[] = "sys_002";

}  // namespace

int32_t CGame::HandleSystemButtons(host::Window* window) {
  // The click that stopped skipping is spent here once its button is up; until then it
  // decides nothing. Left pending, it would keep the skip command from ever turning
  // skipping on again.
  bool afterSkip = false;
  if (SkipState.clickPending != 0) {
    if (SkipState.decideHeld != 0) return kNothingDone;
    SkipState.clickPending = 0;
    afterSkip = true;
  }
  const InputDevice device = InputState.ReleasedBy(kDecideCode);
  if (device == INPUT_DEVICE_NONE) return kNothingDone;
  const int32_t id = InputState.GetDecidedId(device);
  auto stopRumble = [this] {
    if (Settings.pad.inUse == 1 && InputDevices) InputDevices->StopRumble();
  };
  switch (id) {
    case BUTTON_BACKLOG:
      stopRumble();
      SoundManager.PlaySystemSound(kDecideSound);
      OpenBacklog(window);
      return kStateInstalled;
    case BUTTON_SKIP:
      // The click that ended skipping does not start it again.
      if (afterSkip) return kNothingDone;
      SkipState.skipMode = 1;
      SoundManager.PlaySystemSound(kDecideSound);
      return kNothingDone;
    case BUTTON_CONFIG: {
      stopRumble();
      SoundManager.PlaySystemSound(kDecideSound);
      // Its caller runs again at once on -2: that is only right once a state took over.
      const StateHandler before = CurrentState;
      OpenConfigInGame(window);
      return CurrentState != before ? kStateInstalled : kNothingDone;
    }
    case BUTTON_QUICK_LOAD: {
      if (MenuMasks.load != 1) return kNothingDone;
      if (afterSkip) SoundManager.PlaySystemSound(kDecideSound);
      if (!LoadFromSlot(window, kQuickSaveSlot)) return kNothingDone;
      if (!afterSkip) SoundManager.PlaySystemSound(kDecideSound);
      return kStateInstalled;
    }
    case BUTTON_QUICK_SAVE:
      if (MenuMasks.save != 1) return kNothingDone;
      SoundManager.PlaySystemSound(kDecideSound);
      SaveToSlot(window, kQuickSaveSlot);
      return kNothingDone;
    case BUTTON_LOAD_SCREEN:
    case BUTTON_SAVE_SCREEN: {
      const bool save = id == BUTTON_SAVE_SCREEN;
      InputState.ResetEdges();
      if (!IsMenuItemEnabled(save ? MENU_SAVE : MENU_LOAD)) return kNothingDone;
      SoundManager.PlaySystemSound(kDecideSound);
      if (save) {
        OpenSaveScreen(window);
      } else {
        OpenLoadScreen(window);
      }
      return kStateInstalled;
    }
    default:
      // 107 (hide the window) has no action here; any other id goes back to the caller.
      return id;
  }
}
