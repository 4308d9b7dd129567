// Starting a new game: the story from its first label after a fade from black.
#include "game/Game.h"
#include "host/Text.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kNewGameFadeFrames = 10;
constexpr uint32_t kReplayFlag = 31;

}  // namespace

void CGame::StartOver(host::Window* window, bool ask) {
  ReplayMode = 0;
  NormalFlags[kReplayFlag] = 0;
  if (ask && Settings.text.confirmStartOver == 1) {
    InputState.ShowMouseCursor();
    MessageBox.Show(window, kMessageBoxTemplate, &InputState, SJ("最初から始めますか？"), SJ("確認"));
    if (MessageBox.result != MYMB_YES) return;
  }
  ResetGameState();
  Screen.UnregisterWindowButtons(&InputState);
  Screen.ReleaseAll(&InputState);
  // The script starts one frame after the fade.
  FadeColorThen(kBlack, kNewGameFadeFrames, &CGame::Op_Nop);
  MenuMasks = MenuMasksRecord{};
  StartOverMark = 0;  // the word a save keeps of it
  LabelFlags[0] = 1;
  if (DebugOptions[LABEL_JUMP]) {
    Script.Rewind();
  } else {
    Script.JumpToLabel(0);
  }
  Screen.ReleaseAll(&InputState);
  Screen.RebuildBaseScreen(&InputState, StartMode);
  EnableNewGameMenuItems();
  InputState.ShowMouseCursor();
  SetDefaultHeroNames();
  SoundManager.StopBGM(1);
  SoundManager.StopVoice(1);
}

void CGame::EnableNewGameMenuItems() {
  // Only the way back to the title, until the story turns the others on.
  EnableSaveMenu(false);
  EnableLoadMenu(false);
  EnableSkipMenu(false);
  EnableHideMenu(false);
  EnableStartOverMenu(false);
  EnableTitleMenu(true);
}
