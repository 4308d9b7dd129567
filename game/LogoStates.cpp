// The logo at program start: its animation with its sound, which a decide press cuts
// short and the hide input runs unpaced, then a fade to white.
#include "game/Game.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr uint32_t kLogoFadeFrames = 10;
constexpr uint32_t kStartModeAfterLogo = 1;

}  // namespace

void CGame::InstallInitialState() {
  EnableAllGameMenus(false);
  CurrentState = &CGame::StateLogo;
}

bool CGame::StateLogo(host::Window* window) {
  InputState.ClearHitAreas();
  InputState.ClearSavedHitAreas();
  Screen.PlayLogoAnime(window);
  SoundManager.PlaySystemSound("sys_001");
  CurrentState = &CGame::StateLogoAnimation;
  return false;
}

bool CGame::StateLogoAnimation(host::Window* window) {
  const bool fast = TitleFast();
  const bool done = Screen.StepFullScreenAnime(window, fast ? 1 : 0);
  if (done || InputState.PressedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE) {
    CurrentState = &CGame::StateLogoEnd;
    return false;
  }
  if (fast) return true;
  return PaceFrame();
}

bool CGame::StateLogoEnd(host::Window* window) {
  Screen.RemoveFullScreenAnime(window);
  SoundManager.StopSystemSound();
  StartMode = kStartModeAfterLogo;
  // The stories are chosen first: the start select is the way to each of them.
  FadeColorThen(kWhite, kLogoFadeFrames, &CGame::StateStartSelectFade);
  return false;
}
