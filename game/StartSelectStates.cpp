// The start select: the player picks one of the three stories, which sets the StartMode
// and leads to that story's title.
#include "game/Game.h"
#include "host/Window.h"

namespace {

constexpr int32_t kStartSelectMusic = 1;

}  // namespace

void CGame::BeginStartSelect(host::Window*) { CurrentState = &CGame::StateStartSelectFade; }

// ReturnToStartSelect also enters here, after its fade, so the screen is built in this state and
// not in BeginStartSelect.
bool CGame::StateStartSelectFade(host::Window* window) {
  Screen.BuildStartSelect(window);
  CurrentState = &CGame::StateStartSelectFadeWait;
  return false;
}

bool CGame::StateStartSelectFadeWait(host::Window* window) {
  return TitleFadeStep(window, &CGame::StateStartSelectBgm);
}

bool CGame::StateStartSelectBgm(host::Window* window) {
  CurrentState = &CGame::StateShowStartSelect;
  SoundManager.PlayBGM(window, MusicTablePath(kStartSelectMusic), 1, 0);
  // CurrentTrack holds the music number less one, as in PlayTitleMusic: music 1 is stored as 0.
  CurrentTrack = kStartSelectMusic - 1;
  return false;
}

bool CGame::StateShowStartSelect(host::Window* window) {
  Screen.RegisterStartSelectHits(window, &InputState);
  CurrentState = &CGame::StateStartSelect;
  EnableAllGameMenus(false);
  return false;
}

void CGame::CloseStartSelectScreen(host::Window* window) { Screen.ReleaseStartSelect(window, &InputState); }

bool CGame::StateStartSelect(host::Window* window) {
  Screen.UpdateStartSelectHover(window, &InputState);
  const int32_t decided = TitleDecide();
  if (decided == HIT_SELECT_STORY_1 || decided == HIT_SELECT_STORY_1_8 || decided == HIT_SELECT_STORY_2) {
    CloseStartSelectScreen(window);
    // The title's music has the same number and is not forced, so without this stop it would play
    // on instead of starting again.
    StopTitleSounds();
    SoundManager.PlaySystemSound("sys_002");
    Screen.ReleaseStartSelect(window, &InputState);
    // StartMode is set before either title opens because both build their screen from it. Mode 2
    // builds its title right here, while BeginTitle only installs the state that will.
    if (decided == HIT_SELECT_STORY_1_8) {
      StartMode = 2;
      StateOpenVariant2Title(window);
    } else {
      StartMode = decided == HIT_SELECT_STORY_1 ? 0 : 1;
      BeginTitle(window);
    }
    return false;
  }
  if (decided == HIT_SELECT_EXIT) {
    SoundManager.PlaySystemSound("sys_002");
    if (window) window->Post(host::WM_CLOSE);
  }
  return PaceFrame();
}
