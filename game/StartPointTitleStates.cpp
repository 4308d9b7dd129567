// The title of StartMode 2: seven buttons and the start points that the unlock level
// opens, one of which the player picks before starting.
#include "game/Game.h"
#include "host/Window.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint8_t kConfigFadeFrames = 15;
constexpr uint32_t kWindowSetFlag = 1000;

}  // namespace

// Called directly by StateStartSelect rather than run as a state, so the screen is built at once.
void CGame::StateOpenVariant2Title(host::Window* window) {
  TitleStartPoint = 0;
  Screen.LoadMessageWindow(static_cast<uint32_t>(NormalFlags[kWindowSetFlag]));
  Screen.BuildStartPointTitle(window, StartMode, Settings.PersistentFlags[kUnlockLevelFlag]);
  CurrentState = &CGame::StateVariant2FadeWait;
}

// TitleFadeStep keeps this state until the cross-fade is over or skipped, then installs the music
// state and returns false, so Frame runs it without waiting for another frame.
bool CGame::StateVariant2FadeWait(host::Window* window) {
  return TitleFadeStep(window, &CGame::StateVariant2TitleBgm);
}

bool CGame::StateVariant2TitleBgm(host::Window* window) {
  CurrentState = &CGame::StateShowVariant2TitleMenu;
  PlayTitleMusic(window);
  return false;
}

bool CGame::StateShowVariant2TitleMenu(host::Window* window) {
  TitleStartPoint = 0;
  Screen.RegisterStartPointTitleHits(window, &InputState, Settings.PersistentFlags[kUnlockLevelFlag]);
  CurrentState = &CGame::StateVariant2TitleMenu;
  SetTitleMenuItems();
  return false;
}

bool CGame::StateVariant2TitleMenu(host::Window* window) {
  const int32_t level = Settings.PersistentFlags[kUnlockLevelFlag];
  // The keys run from the first button to the last start point open; a level out of range
  // (a damaged System.dat) opens none, as the screen shows.
  constexpr int32_t first = HIT_POINT_TITLE_START;
  const int32_t last = static_cast<int32_t>(HIT_FIRST_START_POINT) + StartPointLevel(level);
  int32_t s = InputState.GetSelectedId();
  if (InputState.IsPressed(INPUT_CODE_UP) || InputState.IsPressed(INPUT_CODE_RIGHT)) {
    // Steps back one; at the first button, or with id 0, it wraps to last, and an id beyond last
    // is pulled back to it.
    s = s > first ? (s > last ? last : s - 1) : last;
    InputState.SetCursorId(s);
  }
  if (InputState.IsPressed(INPUT_CODE_DOWN) || InputState.IsPressed(INPUT_CODE_LEFT)) {
    // 0 is tested apart because s + 1 would give 1, whatever the first button's id is; last wraps
    // to first.
    s = s == 0 ? first : (s < last ? s + 1 : first);
    InputState.SetCursorId(s);
  }
  Screen.UpdateStartPointTitleHover(window, &InputState, TitleStartPoint, level);
  const int32_t decided = TitleDecide();
  if (decided < static_cast<int32_t>(HIT_POINT_TITLE_START) || decided > static_cast<int32_t>(HIT_LAST_START_POINT)) {
    return PaceFrame();
  }
  SoundManager.PlaySystemSound("sys_002");
  switch (decided) {
    case HIT_POINT_TITLE_START:
      CloseTitleScreen(window);
      StopTitleSounds();
      Screen.ReleaseTitleScreen(window, &InputState);
      // The marked point only becomes the game's StartPoint here, and before StartOver is called.
      StartPoint = TitleStartPoint;
      StartOver(window, false);
      return true;
    case HIT_POINT_TITLE_LOAD:
      if (IsMenuItemEnabled(MENU_LOAD)) OpenLoadScreenFromTitle(window);
      return true;
    case HIT_POINT_TITLE_CONFIG:
      CloseTitleScreen(window);
      Screen.BeginFadeToColor(kBlack, kConfigFadeFrames);
      OpenConfigFromTitle(window);
      break;
    case HIT_POINT_TITLE_GALLERY:
      EnterGallery(window);
      return true;
    case HIT_POINT_TITLE_HIDDEN_LIST:
      EnterHiddenList(window);
      return true;
    case HIT_POINT_TITLE_START_SELECT:
      // LeaveGameFor, behind this call, clears the hit areas, stops the sounds and fades to white
      // before the start select is built.
      ReturnToStartSelect(window);
      return true;
    case HIT_POINT_TITLE_EXIT:
      if (window) window->Post(host::WM_CLOSE);
      break;
    default:
      // Picking a start point only marks it, as an offset from the first one:
      // HIT_FIRST_START_POINT + 2 gives 2. The title stays open until a button leaves it.
      TitleStartPoint = static_cast<uint32_t>(decided) - HIT_FIRST_START_POINT;
      break;
  }
  return PaceFrame();
}
