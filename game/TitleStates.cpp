// The title: its picture cross-fades in, its music starts, then the five-button menu of
// StartMode 0 and 1 waits for a decision (StartMode 2 has the start-point title).
#include "game/Game.h"
#include "host/Window.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint8_t kConfigFadeFrames = 15;
constexpr uint32_t kTitlePictureFlag = 1000;  // persistent: the title picture the script wants
constexpr uint32_t kWindowSetFlag = 1000;     // normal: the message window's design
// The title's music by StartMode, a number of the music table.
constexpr int32_t kTitleMusic[3] = {1, 1, 1};

}  // namespace

// ---- Common steps of the title screens ----

int32_t CGame::TitleDecide() {
  // A release of the decide input over a button; which device let go does not matter.
  if (InputState.ReleasedBy(INPUT_CODE_RETURN) == INPUT_DEVICE_NONE) return 0;
  return InputState.GetSelectedId();
}

bool CGame::TitleFast() { return InputState.HeldBy(INPUT_CODE_SPACE) != INPUT_DEVICE_NONE; }

bool CGame::TitleFadeStep(host::Window* window, StateHandler next) {
  // A decide press shows the screen at once; the hide input held runs the fade unpaced.
  const bool skip = InputState.PressedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
  if (Screen.CrossFadeStepOrSkip(window, skip ? 1 : 0)) {
    CurrentState = next;
    return false;
  }
  if (TitleFast()) return true;
  return PaceFrame();
}

void CGame::PlayTitleMusic(host::Window* window) {
  const int32_t number = kTitleMusic[StartMode < 3 ? StartMode : 0];
  // Not forced: the title's music that already plays goes on.
  SoundManager.PlayBGM(window, MusicTablePath(number), 1, 0);
  CurrentTrack = number - 1;
}

void CGame::SetTitleMenuItems() {
  EnableLoadMenu(true);
  EnableSaveMenu(false);
  EnableSkipMenu(false);
  EnableHideMenu(false);
  EnableTitleMenu(false);
  EnableStartOverMenu(false);
}

void CGame::StopTitleSounds() {
  SoundManager.StopBGM(1);
  SoundManager.StopSE(1);
  SoundManager.StopVoice(1);
}

void CGame::CloseTitleScreen(host::Window* window) {
  Screen.ReleaseTitleScreen(window, &InputState);
  EnableTitleMenu(true);
}

// ---- The title chain ----

void CGame::BeginTitle(host::Window*) { CurrentState = &CGame::StateShowTitlePicture; }

bool CGame::StateShowTitlePicture(host::Window* window) {
  Screen.LoadMessageWindow(static_cast<uint32_t>(NormalFlags[kWindowSetFlag]));
  int32_t* flags = Settings.PersistentFlags;
  if (StartMode == 2) {
    TitleStartPoint = 0;
    Screen.BuildStartPointTitle(window, StartMode, flags[kUnlockLevelFlag]);
  } else {
    Screen.BuildTitleScreen(window, flags[kTitlePictureFlag], flags, StartMode);
  }
  // The picture the script asked for is shown once.
  flags[kTitlePictureFlag] = 0;
  CurrentState = &CGame::StateTitleCrossFade;
  return false;
}

bool CGame::StateTitleCrossFade(host::Window* window) { return TitleFadeStep(window, &CGame::StateTitleBgm); }

bool CGame::StateTitleBgm(host::Window* window) {
  CurrentState = StartMode == 2 ? &CGame::StateShowVariant2TitleMenu : &CGame::StateShowTitleMenu;
  PlayTitleMusic(window);
  return false;
}

bool CGame::StateShowTitleMenu(host::Window* window) {
  Screen.RegisterTitleHits(window, &InputState);
  CurrentState = &CGame::StateTitleMenu;
  SetTitleMenuItems();
  return false;
}

bool CGame::StateTitleMenu(host::Window* window) {
  // The keys cycle start, load, config and exit; extras is for the mouse alone.
  constexpr int32_t start = HIT_TITLE_START, load = HIT_TITLE_LOAD, config = HIT_TITLE_CONFIG,
                    extras = HIT_TITLE_EXTRAS, exit = HIT_TITLE_EXIT;
  int32_t s = InputState.GetSelectedId();
  if (InputState.IsPressed(INPUT_CODE_UP) || InputState.IsPressed(INPUT_CODE_RIGHT)) {
    s = s >= load && s <= extras ? s - 1 : (s == exit ? config : exit);
    InputState.SetCursorId(s);
  }
  if (InputState.IsPressed(INPUT_CODE_DOWN) || InputState.IsPressed(INPUT_CODE_LEFT)) {
    s = s == 0 || s >= exit ? start : (s == config ? exit : s + 1);
    InputState.SetCursorId(s);
  }
  Screen.UpdateTitleHover(window, &InputState);
  switch (TitleDecide()) {
    case HIT_TITLE_START:
      CloseTitleScreen(window);
      StopTitleSounds();
      SoundManager.PlaySystemSound("sys_002");
      Screen.ReleaseTitleScreen(window, &InputState);
      StartOver(window, false);
      return true;
    case HIT_TITLE_LOAD:
      SoundManager.PlaySystemSound("sys_002");
      if (IsMenuItemEnabled(MENU_LOAD)) OpenLoadScreenFromTitle(window);
      return true;
    case HIT_TITLE_CONFIG:
      CloseTitleScreen(window);
      Screen.BeginFadeToColor(kBlack, kConfigFadeFrames);
      SoundManager.PlaySystemSound("sys_002");
      OpenConfigFromTitle(window);
      break;
    case HIT_TITLE_EXTRAS:
      SoundManager.PlaySystemSound("sys_002");
      EnterExtrasMenu(window);
      break;
    case HIT_TITLE_EXIT:
      SoundManager.PlaySystemSound("sys_002");
      // Posted: the window may go while this state still runs.
      if (window) window->Post(host::WM_CLOSE);
      break;
    default:
      break;
  }
  return PaceFrame();
}
