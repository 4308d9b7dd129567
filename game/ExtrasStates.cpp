// The extras menu, reached from the title: the scene replay, the gallery, or back.
#include "game/Game.h"

namespace {

constexpr uint8_t kOpenFadeFrames = 10;
constexpr uint32_t kReplayFlag = 31;  // normal flag mirroring the replay mode

}  // namespace

// ---- What the extras screens share ----

int32_t CGame::ExtrasDecide() {
  // Decide and cancel both act when the input is let go, so a button still held from the previous
  // screen does nothing here until its release.
  if (InputState.ReleasedBy(INPUT_CODE_RETURN) == INPUT_DEVICE_NONE) return 0;
  return InputState.GetSelectedId();
}

bool CGame::ExtrasCancel() { return InputState.ReleasedBy(INPUT_CODE_SPACE) != INPUT_DEVICE_NONE; }

void CGame::PrepareExtrasScreen() {
  InputState.ClearHitAreas();
  InputState.ClearSavedHitAreas();
  EnableAllGameMenus(false);
}

// ---- Extras menu ----

void CGame::EnterExtrasMenu(host::Window*) { CurrentState = &CGame::StateOpenExtrasMenu; }

// The old hit areas go first and the menu's own come only when the fade is over, so no item can be
// picked while it runs.
bool CGame::StateOpenExtrasMenu(host::Window* window) {
  PrepareExtrasScreen();
  // Back from a replay's list, the replay is over.
  ReplayMode = 0;
  // StartAtLabel sets this flag together with ReplayMode, so both are cleared together.
  NormalFlags[kReplayFlag] = 0;
  Screen.BuildExtrasMenu(window, StartMode, kOpenFadeFrames);
  CurrentState = &CGame::StateExtrasMenuIntro;
  return false;
}

// Waits one paced frame per fade step; once the step reports the end, false lets the menu loop run
// in that same frame.
bool CGame::StateExtrasMenuIntro(host::Window* window) {
  if (!Screen.ExtrasCrossFadeStep(window, 0)) return PaceFrame();
  Screen.RegisterExtrasMenuHits(window, &InputState);
  CurrentState = &CGame::StateExtrasMenu;
  return false;
}

bool CGame::StateExtrasMenu(host::Window* window) {
  // Cancel is tested before decide, so it wins when both are released in one frame.
  if (ExtrasCancel()) {
    SoundManager.PlaySystemSound("sys_003");
    Screen.ReleaseExtrasMenu(window, &InputState);
    ReturnToTitle(window);
    return true;
  }
  switch (ExtrasDecide()) {
    case HIT_EXTRAS_REPLAY:
      SoundManager.PlaySystemSound("sys_002");
      Screen.ReleaseExtrasMenu(window, &InputState);
      EnterReplayList(window);
      // The menu is already released, so the frame ends here and the hover update below never runs
      // on it.
      return true;
    case HIT_EXTRAS_GALLERY:
      SoundManager.PlaySystemSound("sys_002");
      Screen.ReleaseExtrasMenu(window, &InputState);
      EnterGalleryFromExtras(window);
      return true;
    case HIT_EXTRAS_RETURN:
      SoundManager.PlaySystemSound("sys_003");
      Screen.ReleaseExtrasMenu(window, &InputState);
      ReturnToTitle(window);
      return true;
    default:
      break;
  }
  Screen.UpdateExtrasMenuHover(window, &InputState);
  return PaceFrame();
}
