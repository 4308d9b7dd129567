#include "game/Game.h"

// The dialogs of the settings, About, Save and Load commands. The game frame stands still while one
// is open; the pad stops shaking before, and input edges seen meanwhile are dropped.

namespace {
void PrepareForDialog(CInputState& input, CDirectInput* devices, const SettingsBlock& settings) {
  input.ResetEdges();
  input.ShowMouseCursor();
  if (settings.pad.inUse == 1 && devices) devices->StopRumble();
}
}  // namespace

void CGame::OpenSettingsDialog(host::Window* window, uint32_t page) {
  PrepareForDialog(InputState, InputDevices, Settings);
  SettingsDialog.DoModal(window, kSettingsTemplate, &Settings, &SoundManager, &InputState, &StartMode,
                         page);
  InputState.ResetEdges();
}

void CGame::ShowAboutDialog(host::Window* window) {
  PrepareForDialog(InputState, InputDevices, Settings);
  std::string version;
  Script.GetScriptVersion(version);
  AboutDialog.DoModal(window, kAboutTemplate, &InputState, version);
  InputState.ResetEdges();
}

void CGame::OpenSaveListDialog(host::Window* window, bool save) {
  PrepareForDialog(InputState, InputDevices, Settings);
  SaveListDialog.DoModal(window, kSaveListTemplate, &Settings, &SaveImage, &StartMode, &InputState, save);
  InputState.ResetEdges();
}
