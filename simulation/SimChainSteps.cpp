// What the simulation's state chains share: the hurry test, the frame wait, the pacing of
// running steps, the system sounds and the menu items of the selection screens.
#include "game/Game.h"

namespace {

constexpr double kFrameMs = 33.33;

}  // namespace

CGame::SimHurryRecord CGame::ReadSimHurry(bool withSpace) {
  SimHurryRecord h;
  // A click on nothing: a press that decides no hit area.
  const InputDevice device = InputState.PressedBy(INPUT_CODE_RETURN);
  const bool click = device != INPUT_DEVICE_NONE && InputState.GetDecidedId(device) == 0;
  h.skipping = IsSkipping();
  const bool space = withSpace && InputState.HeldBy(INPUT_CODE_SPACE) != INPUT_DEVICE_NONE;
  if (h.skipping || space || click) {
    h.hurry = true;
    SoundManager.StopSystemSound();
  }
  return h;
}

bool CGame::EndAnimeFrame(const SimHurryRecord& h) {
  if (h.hurry) return true;
  FrameTimer.WaitFrame(kFrameMs);
  return true;
}

bool CGame::EndCounterFrame(const SimHurryRecord& h) {
  if (h.skipping) return true;
  FrameTimer.WaitFrame(kFrameMs);
  return true;
}

bool CGame::ArmFrameWait(uint32_t frames, StateHandler next) {
  SimWaitLimit = frames;
  SimWaitCounter = 0;
  SimWaitNext = next;
  CurrentState = &CGame::StateFrameWait;
  return true;
}

bool CGame::StateFrameWait(host::Window*) {
  const SimHurryRecord h = ReadSimHurry();
  if (static_cast<int64_t>(SimWaitCounter) < SimWaitLimit && !h.hurry) {
    FrameTimer.WaitFrame(kFrameMs);
    ++SimWaitCounter;
    return true;
  }
  CurrentState = SimWaitNext;
  return false;
}

void CGame::PlaySimSound(const char* nameSjis) {
  SoundManager.StopSystemSound();
  SoundManager.PlaySystemSound(nameSjis);
}

void CGame::PlaySimHoverSound(int32_t s) {
  if (s == SimLastHoveredId) return;
  PlaySimSound("sys_004");
}

void CGame::ClearPendingTransition() {
  if (TransitionSettings.frames != 0) SkipState.resume = 0;  // the resume waited for that transition
  TransitionSettings.frames = 0;
}

void CGame::EnableSimChoiceMenus() {
  EnableSaveMenu(true);
  EnableLoadMenu(true);
  EnableHideMenu(false);
  EnableTitleMenu(true);
  EnableStartOverMenu(true);
}

void CGame::DisableSimMenus() {
  EnableSaveMenu(false);
  EnableLoadMenu(false);
  EnableHideMenu(false);
  EnableTitleMenu(false);
  EnableStartOverMenu(false);
}

void CGame::PlaySimMusic(host::Window* window, const char* path) {
  ShowDebugMusic(path);
  SoundManager.PlayBGM(window, path, 1, 1);
}
