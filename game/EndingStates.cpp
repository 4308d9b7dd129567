// The ending: its pictures as full-screen animations one after another, with the ending's
// music; Space runs them fast and a decide press ends them all at once.
#include "game/Game.h"

namespace {

constexpr InputCode kDecideCode = INPUT_CODE_RETURN;
constexpr InputCode kFastCode = INPUT_CODE_SPACE;

}  // namespace

void CGame::BeginEnding(int32_t bgm) {
  EndingBgm = bgm;
  CurrentState = &CGame::StateEnding;
}

bool CGame::StateEnding(host::Window* window) {
  InputState.ClearHitAreas();
  InputState.ClearSavedHitAreas();
  EndingSlide = 0;
  Screen.PlayAnime(window, EndingPictures ? EndingPictures[0] : nullptr);
  // Music numbers outside the table keep what plays; the ending's is played once.
  const std::string music = MusicTablePath(EndingBgm);
  if (!music.empty()) SoundManager.PlayBGM(window, music, 0, 0);
  CurrentState = &CGame::StateEndingSlides;
  return true;
}

bool CGame::StateEndingSlides(host::Window* window) {
  const bool fast = InputState.HeldBy(kFastCode) != INPUT_DEVICE_NONE;
  const bool pressed = InputState.PressedBy(kDecideCode) != INPUT_DEVICE_NONE;
  if (Screen.StepFullScreenAnime(window, fast ? 1 : 0)) {
    const char* next = EndingPictures && EndingPictures[EndingSlide] ? EndingPictures[++EndingSlide] : nullptr;
    if (next) {
      Screen.ReplaceAnime(window, next);
    } else {
      CurrentState = &CGame::StateEndingFinished;
    }
    return false;
  }
  if (pressed) {
    CurrentState = &CGame::StateEndingFinished;
    return false;
  }
  return fast ? true : PaceFrame();
}

bool CGame::StateEndingFinished(host::Window* window) {
  Screen.RemoveFullScreenAnime(window);
  ResetGameState();
  Screen.ReleaseAll(&InputState);
  Screen.RebuildBaseScreen(&InputState, StartMode);
  SoundManager.StopBGM(1);
  FetchNextOpcode();
  return false;
}
