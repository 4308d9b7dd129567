// The map screen's states: the map's music and screen, its fade or wipe in, the choice of
// a point by mouse or arrows, the call of the point's label, the fade or wipe back to the
// story screen, and the script going on at the label.
#include "game/Game.h"

namespace {

// The map's music by StartMode (looped, and started again even when it plays).
constexpr const char* kMapMusic[3] = {"BGM/M01.dat", "BGM/M55.dat", "BGM/M01.dat"};

}  // namespace

bool CGame::StateMapScreenStart(host::Window* window) {
  SkipState.resume = 0;
  Screen.BuildMapScreen(window, &InputState, MapMoveRec, MapPoints);
  CurrentState = &CGame::StateMapScreenIntro;
  const char* music = kMapMusic[StartMode < 3 ? StartMode : 0];
  if (DebugFeed()) ShowDebugMusic(music);
  SoundManager.PlayBGM(window, music, 1, 1);
  return false;
}

bool CGame::StateMapScreenIntro(host::Window* window) {
  // A click on no point hurries the fade or wipe.
  const uint8_t skip = DecidePress() == 0 ? 1 : 0;
  if (!Screen.MapCrossFadeStep(window, MapMoveRec.active, skip)) return PaceFrame();
  Screen.RegisterMapHits(window, &InputState);
  CurrentState = &CGame::StateMapScreen;
  EnableSaveMenu(true);
  EnableLoadMenu(true);
  EnableTitleMenu(true);
  EnableStartOverMenu(true);
  EnableHideMenu(false);
  return false;
}

bool CGame::StateMapScreen(host::Window* window) {
  const int32_t count = static_cast<int32_t>(Screen.Map.pointCount);
  constexpr int32_t first = kFirstMapHit;
  int32_t id = InputState.GetSelectedId();
  // The arrows go round the points; with no point there is nowhere to go.
  if (count > 0 && (InputState.IsPressed(INPUT_CODE_UP) || InputState.IsPressed(INPUT_CODE_LEFT))) {
    id = id > first && id < first + count ? id - 1 : first + count - 1;
    InputState.SetCursorId(id);
  }
  if (count > 0 && (InputState.IsPressed(INPUT_CODE_DOWN) || InputState.IsPressed(INPUT_CODE_RIGHT))) {
    id = id >= first && id < first + count - 1 ? id + 1 : first;
    InputState.SetCursorId(id);
  }
  const InputDevice device = InputState.ReleasedBy(INPUT_CODE_RETURN);
  if (device != INPUT_DEVICE_NONE) {
    // Only a point that exists and is among the choosable ones: the keyboard's cursor may
    // name an id no hit area has.
    const int32_t point = InputState.GetDecidedId(device) - first;
    const int32_t choosable = count < static_cast<int32_t>(kChoosableMapPoints) ? count : kChoosableMapPoints;
    if (point >= 0 && point < choosable && static_cast<size_t>(point) < MapPoints.size()) {
      SoundManager.PlaySystemSound("sys_002");
      PushCallAndJump(MapPoints[static_cast<size_t>(point)].label);
      Screen.BeginMapTransition(window, &InputState, MapMoveRec, StartMode);
      CurrentState = &CGame::StateMapScreenExit;
      EnableSaveMenu(false);
      EnableLoadMenu(false);
      EnableHideMenu(false);
      EnableTitleMenu(false);
      EnableStartOverMenu(false);
      return true;
    }
  }
  if (InputState.ReleasedBy(INPUT_CODE_SPACE) != INPUT_DEVICE_NONE) {
    SoundManager.PlaySystemSound("sys_003");
    InputState.ResetEdges();
    InputState.SetCursorId(0);
    Screen.DrawMapEntries(window, &InputState, MapPoints);
    OpenConfigInGame(window);
    return true;
  }
  Screen.DrawMapEntries(window, &InputState, MapPoints);
  return PaceFrame();
}

bool CGame::StateMapScreenExit(host::Window* window) {
  const uint8_t skip = DecidePress() == 0 ? 1 : 0;
  if (!Screen.MapCrossFadeStep(window, MapMoveRec.active, skip)) return PaceFrame();
  CurrentState = &CGame::StateMapScreenEnd;
  return false;
}

bool CGame::StateMapScreenEnd(host::Window*) {
  Screen.ReleaseAll(&InputState);
  Screen.RebuildBaseScreen(&InputState, StartMode);
  // The script goes on at the chosen point's label.
  FetchNextOpcode();
  return false;
}
