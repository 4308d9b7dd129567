// The config screen's states: the openers over the game and over the title, the intro
// fade, the loop that reads the controls every frame, and the ways back.
#include "game/Game.h"

namespace {

// Both codes are asked for across all devices: the input calls return the device concerned, or
// INPUT_DEVICE_NONE.
constexpr InputCode kDecideCode = INPUT_CODE_RETURN;
constexpr InputCode kCancelCode = INPUT_CODE_SPACE;

}  // namespace

// ---- Opening ----

void CGame::OpenConfig(host::Window* window, bool inGame) {
  SoundManager.StopVoice(1);
  // The state being covered is kept before CurrentState is overwritten. This push and those of the
  // hit areas and menu state below must each be undone once, by StateConfigInGameClose or
  // LeaveConfigForTitle.
  StateReturnStack.push_back(CurrentState);
  CurrentState = inGame ? &CGame::StateConfigInGameIntro : &CGame::StateConfigFromTitleIntro;
  InputState.PushHitAreas();
  // Saved before the switches below, so that they are undone with the pop on leaving.
  PushMenuState();
  EnableSaveMenu(inGame);
  if (inGame) EnableLoadMenu(true);
  EnableSkipMenu(false);
  EnableHideMenu(false);
  if (!inGame) EnableStartOverMenu(true);
  if (inGame) {
    Screen.BuildConfigScreenInGame(window, &InputState, &Settings, StartMode);
  } else {
    Screen.BuildConfigScreen(window, &InputState, &Settings, StartMode);
  }
}

void CGame::OpenConfigInGame(host::Window* window) { OpenConfig(window, true); }
void CGame::OpenConfigFromTitle(host::Window* window) { OpenConfig(window, false); }

bool CGame::ConfigIntro(host::Window* window, bool inGame) {
  // The controls are registered only once the fade is over, so none can be decided on while the
  // screen is still coming in.
  if (!Screen.ExtrasCrossFadeStep(window, 0)) return PaceFrame();
  if (inGame) {
    Screen.RegisterConfigHits(window, &InputState, &Settings);
  } else {
    Screen.RegisterConfigHitsTitle(window, &InputState, &Settings);
  }
  ConfigGripId = 0;
  CurrentState = inGame ? &CGame::StateConfigInGame : &CGame::StateConfigFromTitle;
  return false;
}

// A state handler takes the window alone, so each mode has its own handler that fixes inGame.
bool CGame::StateConfigInGameIntro(host::Window* window) { return ConfigIntro(window, true); }
bool CGame::StateConfigFromTitleIntro(host::Window* window) { return ConfigIntro(window, false); }

// ---- The loop ----

bool CGame::StateConfigInGame(host::Window* window) { return ConfigLoop(window, true); }
bool CGame::StateConfigFromTitle(host::Window* window) { return ConfigLoop(window, false); }

// One frame of the open screen: read the input, act on a cancel or a decision, then send out the
// levels and redraw. Cancel is tested first, so a decide released in the same frame is dropped.
bool CGame::ConfigLoop(host::Window* window, bool inGame) {
  const bool held = InputState.HeldBy(kDecideCode) != INPUT_DEVICE_NONE;
  const bool decide = InputState.ReleasedBy(kDecideCode) != INPUT_DEVICE_NONE;
  const bool cancel = InputState.ReleasedBy(kCancelCode) != INPUT_DEVICE_NONE;
  const int32_t id = InputState.GetSelectedId();
  // The grip is the control selected when the press began, and it stays while the press is held. A
  // press on the BGM bar therefore keeps moving that bar after the pointer has slid off it.
  if (InputState.PressedBy(kDecideCode) != INPUT_DEVICE_NONE) ConfigGripId = id > 0 ? static_cast<uint32_t>(id) : 0;
  if (!held) ConfigGripId = 0;

  if (cancel) {
    SoundManager.PlaySystemSound("sys_003");
    if (!inGame) {
      LeaveConfigForTitle(window);
      return false;
    }
    Screen.CloseConfigScreen(window, &InputState);
    CurrentState = &CGame::StateConfigInGameExit;
    return false;
  }
  if (decide && id >= static_cast<int32_t>(HIT_CONFIG_FIRST) && id <= static_cast<int32_t>(HIT_CONFIG_LAST)) {
    switch (DecideConfigControl(window, static_cast<uint32_t>(id), inGame)) {
      // The screen has already been torn down and its stacks popped, so nothing below may step it
      // again.
      case ConfigAction::Left:
        return false;
      case ConfigAction::EndFrame:
        return true;
      case ConfigAction::Stay:
        break;
    }
  } else if (!decide && held) {
    // Not reached in the frame of the release, so the level stays as the last held frame set it.
    DragConfigVolume();
  }

  // Heard at once: the levels go to the sound every frame, dragged or not.
  SoundManager.SetBGMVolume(Settings.sound.bgmVolume);
  SoundManager.SetVoiceVolume(Settings.sound.voiceVolume);
  SoundManager.SetSEVolume(Settings.sound.seVolume);
  if (inGame) {
    Screen.StepConfigScreen(window, &InputState, &Settings);
  } else {
    Screen.StepConfigScreenTitle(window, &InputState, &Settings);
  }
  return PaceFrame();
}

// ---- Leaving ----

bool CGame::StateConfigInGameExit(host::Window* window) {
  if (!Screen.ExtrasCrossFadeStep(window, 0)) return PaceFrame();
  ConfigGripId = 0;
  CurrentState = &CGame::StateConfigInGameClose;
  return false;
}

// Undoes the opener's pushes once the closing fade is over. The voice is stopped first because the
// voice bar's sample may still be playing.
bool CGame::StateConfigInGameClose(host::Window* window) {
  SoundManager.StopVoice(0);
  Screen.ResetConfigScreen(window);
  InputState.PopHitAreas();
  PopStateAndRedisplay(window);
  PopMenuState();
  return false;
}

// Serves cancel over the title and the title button in either mode.
void CGame::LeaveConfigForTitle(host::Window* window) {
  // The title is built afresh; the state the opener kept will not run again, and its hit
  // areas and menu items give way to the title's.
  SoundManager.StopVoice(0);
  Screen.ResetConfigScreen(window);
  InputState.PopHitAreas();
  if (!StateReturnStack.empty()) StateReturnStack.pop_back();
  PopMenuState();
  ConfigGripId = 0;
  // The title's fade installs what comes next.
  CurrentState = nullptr;
  // Called after CurrentState is cleared, since clearing it later would wipe out a state installed
  // by the call.
  ReturnToTitle(window);
}

bool CGame::StateReopenConfigInGame(host::Window* window) {
  // Drops one level of hit areas and menu state, so whoever sets this state must have pushed one
  // of each above the opener's own. Those stay for the final exit, and the loop resumes without an
  // intro fade.
  InputState.PopHitAreas();
  PopMenuState();
  Screen.RegisterConfigHits(window, &InputState, &Settings);
  CurrentState = &CGame::StateConfigInGame;
  return false;
}

bool CGame::StateReopenConfigFromTitle(host::Window* window) {
  InputState.PopHitAreas();
  PopMenuState();
  Screen.RegisterConfigHitsTitle(window, &InputState, &Settings);
  CurrentState = &CGame::StateConfigFromTitle;
  return false;
}
