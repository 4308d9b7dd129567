// The states that bring the script's picture changes to the screen: the screen update
// with its cross-fade or masked wipe, and the change of all pictures under an animation.
#include <string>
#include <vector>

#include "game/Game.h"

bool CGame::StateStartTransition(host::Window*) {
  // The count is one byte: a count of 256 from the script reads as none set.
  uint8_t frames = static_cast<uint8_t>(TransitionSettings.frames);
  if (frames != 0) {
    // The first transition after a load is quick.
    if (SkipState.resume != 0) {
      frames = 1;
      SkipState.resume = 0;
    }
  } else {
    frames = static_cast<uint8_t>(Settings.text.effectSpeed + 1);
  }
  TransitionSettings.frames = 0;
  if (IsSkipping()) frames = 1;
  const uint8_t clearText = MessageMode != 1 ? 1 : 0;
  if (TransitionSettings.masked == 1) {
    Screen.LoadTransitionMask(TransitionSettings.maskName);
    Screen.BeginMaskTransition(TransitionSettings.maskParam, TransitionSettings.second, frames, clearText);
    CurrentState = &CGame::StateWaitMaskedTransition;
  } else {
    Screen.BeginTransition(frames, clearText);
    CurrentState = &CGame::StateWaitTransition;
  }
  return false;
}

bool CGame::EndTransitionWait(bool done) {
  if (!done) return PaceFrame();
  TransitionSettings.masked = 0;
  TransitionSettings.maskName.clear();
  FetchNextOpcode();
  return true;
}

bool CGame::StateWaitTransition(host::Window* window) {
  Screen.StepDateOverlay();
  // A click, Enter or pad decide that decides no hit area ends the change at once.
  const uint8_t skip = DecidePress() == 0 ? 1 : 0;
  return EndTransitionWait(Screen.CrossFadeStepOrSkip(window, skip));
}

bool CGame::StateWaitMaskedTransition(host::Window* window) {
  Screen.StepDateOverlay();
  const uint8_t skip = DecidePress() == 0 ? 1 : 0;
  return EndTransitionWait(Screen.MaskTransitionStep(window, skip));
}

bool CGame::ChangePictures(host::Window*, const std::vector<std::string>& args) {
  if (args.empty()) return false;
  Screen.ReleaseDateOverlay();
  // The pictures are background a1 a2, character a3 a4 a5, event a6 a7.
  ShowScenePictures(args, 1);
  Screen.ReleaseMessageWindow(&InputState);
  Screen.PlaySceneAnime(args[0].c_str());
  CurrentState = &CGame::StateWaitPictures;
  PictureWaitSkip = IsSkipping() ? 1 : 0;
  return true;
}

bool CGame::StateWaitPictures(host::Window* window) {
  if (DecidePress() >= 0) PictureWaitSkip = 1;
  if (Screen.StepSceneAnime(window, PictureWaitSkip)) {
    Screen.UnregisterWindowButtons(&InputState);
    Screen.RemoveSceneAnime();
    FetchNextOpcode();
    return false;
  }
  return PictureWaitSkip ? true : PaceFrame();
}
