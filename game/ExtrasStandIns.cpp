// What the extras use of the title: the start of a scene replay, which stands in here
// until the title's own version takes its place.
#include "game/Game.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kFadeFrames = 10;
constexpr uint32_t kReplayFlag = 31;

}  // namespace

bool CGame::StartAtLabel(host::Window*, uint32_t label) {
  // A label the script does not have would leave the script where it was, and the replay
  // would run from there: nothing changes instead.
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
  EnableSaveMenu(false);
  EnableLoadMenu(false);
  EnableSkipMenu(false);
  EnableHideMenu(false);
  EnableStartOverMenu(false);
  EnableTitleMenu(true);
  InputState.ShowMouseCursor();
  SoundManager.StopBGM(1);
  SoundManager.StopVoice(1);
  ReplayMode = 1;
  NormalFlags[kReplayFlag] = 1;
  return true;
}
