// The return to the title: the game's sounds and window go, then a fade to white.
#include "game/Game.h"

namespace {

constexpr uint32_t kReplayFlag = 31;
constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr uint32_t kFadeFrames = 10;

}  // namespace

void CGame::ReturnToTitle(host::Window*) {
  // The game itself (flags, script position) stays as it is: the next start or load
  // replaces it.
  ReplayMode = 0;
  NormalFlags[kReplayFlag] = 0;
  InputState.ClearHitAreas();
  if (Settings.pad.inUse == 1 && InputDevices) InputDevices->StopRumble();
  Screen.ReleaseMessageWindow(&InputState);
  SoundManager.StopBGM(1);
  SoundManager.StopSE(1);
  SoundManager.StopVoice(1);
  FadeColorThen(kWhite, kFadeFrames, &CGame::StateTitleStandIn);
  InputState.ClearSavedHitAreas();
  EnableAllGameMenus(false);
}

bool CGame::StateTitleStandIn(host::Window*) {
  // The title screens are not built yet: the story ends here, and the machine waits idle
  // as after a fade with nothing to return to. The menus and dialogs go on working.
  CurrentState = nullptr;
  return false;
}
