// The scene replay list: a scene or ending the player has reached is played again from
// its label in replay mode, whose end (the script's end-of-replay command) comes back
// here. And the hidden list of the start-point title, which holds nothing.
#include "game/Game.h"

namespace {

constexpr uint8_t kOpenFadeFrames = 10;
// The title's music by StartMode, a number of the music table.
constexpr int32_t kTitleMusic[3] = {1, 1, 1};

}  // namespace

void CGame::EnterReplayList(host::Window*) { CurrentState = &CGame::StateOpenReplayList; }

bool CGame::StateOpenReplayList(host::Window* window) {
  PrepareExtrasScreen();
  Screen.BuildReplayList(window, Settings.PersistentFlags, StartMode, kOpenFadeFrames);
  CurrentState = &CGame::StateReplayListIntro;
  return false;
}

bool CGame::StateReplayListIntro(host::Window* window) {
  if (!Screen.ExtrasCrossFadeStep(window, 0)) return PaceFrame();
  Screen.RegisterReplayListHits(&InputState);
  if (ReplayMode == 1) {
    // Back from a replay: the title's music again (it goes on if it still plays), and the
    // music room's track with it.
    const int32_t number = kTitleMusic[StartMode < 3 ? StartMode : 0];
    SoundManager.PlayBGM(window, MusicTablePath(number), 1, 0);
    CurrentTrack = number - 1;
  }
  CurrentState = &CGame::StateReplayList;
  return false;
}

bool CGame::StateReplayList(host::Window* window) {
  if (ExtrasCancel()) {
    SoundManager.PlaySystemSound("sys_003");
    Screen.CloseReplayList(window, &InputState);
    EnterExtrasMenu(window);
    return true;
  }
  const int32_t id = ExtrasDecide();
  const ReplayTable& table = *Screen.Extras.replay;
  const int32_t scene = id - static_cast<int32_t>(HIT_FIRST_REPLAY_SCENE);
  const int32_t ending = id - static_cast<int32_t>(HIT_FIRST_REPLAY_ENDING);
  uint32_t label = 0;
  bool replay = false;
  if (scene >= 0 && scene < static_cast<int32_t>(kReplaySlotCount)) {
    label = table.scenes[scene].label;
    replay = true;
  } else if (ending >= 0 && ending < static_cast<int32_t>(kReplaySlotCount)) {
    label = table.endings[ending].label;
    replay = true;
  } else if (id == static_cast<int32_t>(HIT_REPLAY_RETURN)) {
    SoundManager.PlaySystemSound("sys_003");
    Screen.CloseReplayList(window, &InputState);
    EnterExtrasMenu(window);
    return true;
  }
  if (replay) {
    SoundManager.PlaySystemSound("sys_002");
    Screen.CloseReplayList(window, &InputState);
    // A label the script lacks would replay from wherever the script stands: the list
    // comes back instead.
    if (!StartAtLabel(window, label)) EnterReplayList(window);
    return true;
  }
  Screen.StepReplayList(window, &InputState, StartMode);
  return PaceFrame();
}

// ---- Hidden list ----

void CGame::EnterHiddenList(host::Window*) { CurrentState = &CGame::StateOpenHiddenList; }

bool CGame::StateOpenHiddenList(host::Window* window) {
  PrepareExtrasScreen();
  Screen.BuildHiddenList(window, kOpenFadeFrames);
  CurrentState = &CGame::StateHiddenListIntro;
  return false;
}

bool CGame::StateHiddenListIntro(host::Window* window) {
  if (!Screen.ExtrasCrossFadeStep(window, 0)) return PaceFrame();
  CurrentState = &CGame::StateHiddenList;
  return false;
}

bool CGame::StateHiddenList(host::Window* window) {
  if (!ExtrasCancel()) return PaceFrame();
  SoundManager.PlaySystemSound("sys_003");
  Screen.CloseHiddenList(window, &InputState);
  ReturnToTitle(window);
  return true;
}
