// The message window's buttons, acting on the release of the decide input over them.
#include "game/Game.h"

namespace {

constexpr InputCode kDecideCode = INPUT_CODE_RETURN;
constexpr int32_t kNothingDone = -1;
constexpr int32_t kStateInstalled = -2;

enum WindowButton : int32_t {
  BUTTON_QUICK_LOAD = 103,
  BUTTON_QUICK_SAVE = 104,
  BUTTON_LOAD_SCREEN = 105,
  BUTTON_SAVE_SCREEN = 106,
};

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
  switch (id) {
    case BUTTON_QUICK_LOAD: {
      if (MenuMasks.load != 1) return kNothingDone;
      if (afterSkip) SoundManager.PlaySystemSound("sys_002");
      if (!LoadFromSlot(window, kQuickSaveSlot)) return kNothingDone;
      if (!afterSkip) SoundManager.PlaySystemSound("sys_002");
      return kStateInstalled;
    }
    case BUTTON_QUICK_SAVE:
      if (MenuMasks.save != 1) return kNothingDone;
      SoundManager.PlaySystemSound("sys_002");
      SaveToSlot(window, kQuickSaveSlot);
      return kNothingDone;
    case BUTTON_LOAD_SCREEN:
    case BUTTON_SAVE_SCREEN: {
      const bool save = id == BUTTON_SAVE_SCREEN;
      InputState.ResetEdges();
      if (!IsMenuItemEnabled(save ? MENU_SAVE : MENU_LOAD)) return kNothingDone;
      SoundManager.PlaySystemSound("sys_002");
      if (save) {
        OpenSaveScreen(window);
      } else {
        OpenLoadScreen(window);
      }
      return kStateInstalled;
    }
    default:
      // The other buttons' actions come with the screens they open: the id goes back unacted.
      return id;
  }
}
