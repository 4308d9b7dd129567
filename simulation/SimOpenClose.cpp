// The simulation screen brought in over the story and taken away again, with the cross-fades
// between them.
#include "game/Game.h"
#include "host/Text.h"

namespace {

constexpr uint32_t kOpenFadeFrames = 5;
constexpr uint32_t kReturnFadeFrames = 10;
constexpr uint32_t kCloseFadeFrames = 10;
constexpr const char* kOpenMusic = "BGM/M_02.dat";
constexpr const char* kDayMusic = "BGM/M_03.dat";

}  // namespace

void CGame::OpenSimulation(host::Window* window) {
  // The save image built as the simulation's command began goes to the autosave slot.
  SaveToSlot(window, Settings.saveDialog.autosaveSlot);
  // Clears any pending resume before the simulation screen is built; StateSimResultScreen does the
  // same before it returns to that screen.
  SkipState.resume = 0;
  Screen.ClearDateOverlay();
  Screen.OpenSimScreen(window, &InputState, NormalFlags);
  PlaySimMusic(window, kOpenMusic);
  SimLastHoveredId = -1;
  ClearSimPictures();
}

void CGame::ClearSimPictures() {
  for (uint8_t slot = 0; slot < 3; ++slot) Screen.ClearPicture(slot, 0);
  ClearDebugPictures();
}

// Only starts the fade and the day music. StateSimFadeThenResume then steps the fade and lets the
// script go on once it is done.
void CGame::ReopenSimulation(host::Window* window) {
  Screen.RedrawSimScreen(kOpenFadeFrames, &InputState, NormalFlags);
  PlaySimMusic(window, kDayMusic);
  CurrentState = &CGame::StateSimFadeThenResume;
}

// Starts the same closing fade as StateSimClose, but goes on to StateSimCloseResetFade, which also
// resets the simulation screen before the shared ending.
void CGame::CloseSimulationAndReset(host::Window* window) {
  Screen.CloseSimScreen(window, &InputState, kCloseFadeFrames, StartMode);
  DisableSimMenus();
  CurrentState = &CGame::StateSimCloseResetFade;
}

bool CGame::StateSimFadeThenResume(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  // Until the cross-fade reports its end, each call leaves through EndCounterFrame, so the script
  // cannot continue over a half-faded screen.
  if (!Screen.SimCrossFadeStep(window, h.hurry)) return EndCounterFrame(h);
  return ContinueScript();
}

bool CGame::StateSimResultScreen(host::Window* window) {
  ClearPendingTransition();
  SkipState.resume = 0;
  Screen.ReturnToSimScreen(window, &InputState, kReturnFadeFrames, NormalFlags);
  CurrentState = &CGame::StateSimFadeThenResume;
  PlaySimMusic(window, kDayMusic);
  return false;
}

bool CGame::StateSimClose(host::Window* window) {
  ClearPendingTransition();
  Screen.CloseSimScreen(window, &InputState, kCloseFadeFrames, StartMode);
  CurrentState = &CGame::StateSimCloseFade;
  DisableSimMenus();
  return true;
}

bool CGame::StateSimCloseFade(host::Window* window) {
  const SimHurryRecord h = ReadSimHurry();
  if (!Screen.SimCrossFadeStep(window, h.hurry)) return EndCounterFrame(h);
  // The ending is left to StateSimEnd as the next state, whereas StateSimCloseResetFade calls it
  // directly in the same step.
  CurrentState = &CGame::StateSimEnd;
  return false;
}

bool CGame::StateSimCloseResetFade(host::Window* window) {
  // Only a click or skipping hurries this fade; Space is not read.
  const SimHurryRecord h = ReadSimHurry(false);
  if (!Screen.SimCrossFadeStep(window, h.hurry)) return EndCounterFrame(h);
  Screen.ResetSimScreenAll();
  return StateSimEnd(window);
}

// Both closing paths end here. The music stops only after the fade, and the old screen is released
// before the base screen is rebuilt, so the script resumes on the base screen.
bool CGame::StateSimEnd(host::Window*) {
  SoundManager.StopBGM(1);
  Screen.ReleaseAll(&InputState);
  Screen.RebuildBaseScreen(&InputState, StartMode);
  return ContinueScript();
}
