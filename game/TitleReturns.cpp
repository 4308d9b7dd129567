// Leaving a game for the title or the start select, and starting a scene replay.
#include "game/Game.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kFadeFrames = 10;
constexpr uint32_t kReplayFlag = 31;

}  // namespace

void CGame::LeaveGameFor(StateHandler next) {
  ReplayMode = 0;
  NormalFlags[kReplayFlag] = 0;
  InputState.ClearHitAreas();
  if (Settings.pad.inUse == 1 && InputDevices) InputDevices->StopRumble();
  // The hidden window's view and its check mark go with the game.
  if (CurrentState == &CGame::StateHiddenWindowWait) Screen.CloseHiddenWindowView(nullptr);
  SetMenuItemChecked(MENU_HIDE, false);
  Screen.ReleaseMessageWindow(&InputState);
  StopTitleSounds();
  // The states and menu states that open overlays kept to come back to belong to the game
  // being left: kept, every return would leave them behind.
  StateReturnStack.clear();
  MenuStateStack.clear();
  FadeColorThen(kWhite, kFadeFrames, next);
  InputState.ClearSavedHitAreas();
  EnableAllGameMenus(false);
}

void CGame::ReturnToTitle(host::Window*) { LeaveGameFor(&CGame::StateShowTitlePicture); }

void CGame::ReturnToStartSelect(host::Window*) { LeaveGameFor(&CGame::StateStartSelectFade); }

bool CGame::StartAtLabel(host::Window*, uint32_t label) {
  // A label the script does not have would leave the script where it was, and the
  // replay would run from there: nothing changes instead. Nothing below moves the cursor.
  if (!Script.JumpToLabel(label)) return false;
  ResetGameState();
  Screen.UnregisterWindowButtons(&InputState);
  Screen.ReleaseAll(&InputState);
  FadeColorThen(kBlack, kFadeFrames, &CGame::Op_Nop);
  Screen.ReleaseAll(&InputState);
  Screen.RebuildBaseScreen(&InputState, StartMode);
  // A replay cannot be saved.
  MenuMasks = MenuMasksRecord{};
  MenuMasks.save = 0;
  EnableNewGameMenuItems();
  InputState.ShowMouseCursor();
  SoundManager.StopBGM(1);
  SoundManager.StopVoice(1);
  ReplayMode = 1;
  NormalFlags[kReplayFlag] = 1;
  return true;
}
