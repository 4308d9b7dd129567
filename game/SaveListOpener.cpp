#include "game/Game.h"

// The menu's Save and Load: the save list over the main window; the game frame stands
// still while it is open, and input edges seen meanwhile are dropped.
void CGame::OpenSaveListDialog(host::Window* window, bool save) {
  InputState.ResetEdges();
  InputState.ShowMouseCursor();
  if (Settings.pad.inUse == 1 && InputDevices) InputDevices->StopRumble();
  SaveListDialog.DoModal(window, instance_, kSaveListTemplate, &Settings, &SaveImage, &StartMode, &InputState, save);
  InputState.ResetEdges();
}
