#include "game/Game.h"

#include "host/Window.h"
#include "platform/EntryPoint.h"

namespace {
constexpr uint32_t kGameMenuIds[6] = {MENU_SAVE, MENU_LOAD, MENU_SKIP, MENU_HIDE, MENU_TITLE, MENU_START_OVER};
}

void CGame::EnableGameMenuItem(int index, uint32_t id, bool enable) {
  // Enabling needs the item's mask; greying always works.
  if (!enable) {
    SetMenuItemEnabled(id, false);
  } else if (MenuMasks[index] != 0) {
    SetMenuItemEnabled(id, true);
  }
}

void CGame::EnableSaveMenu(bool enable) { EnableGameMenuItem(0, MENU_SAVE, enable); }
void CGame::EnableLoadMenu(bool enable) { EnableGameMenuItem(1, MENU_LOAD, enable); }
void CGame::EnableSkipMenu(bool enable) { EnableGameMenuItem(2, MENU_SKIP, enable); }
void CGame::EnableHideMenu(bool enable) { EnableGameMenuItem(3, MENU_HIDE, enable); }
void CGame::EnableTitleMenu(bool enable) { EnableGameMenuItem(4, MENU_TITLE, enable); }
void CGame::EnableStartOverMenu(bool enable) { EnableGameMenuItem(5, MENU_START_OVER, enable); }

void CGame::EnableAllGameMenus(bool enable) {
  for (int i = 0; i < 6; ++i) EnableGameMenuItem(i, kGameMenuIds[i], enable);
}

void CGame::PushMenuState() {
  MenuStateRecord record;
  for (int i = 0; i < 6; ++i) record.enabled[i] = IsMenuItemEnabled(kGameMenuIds[i]) ? 1 : 0;
  MenuStateStack.push_back(record);
}

void CGame::PopMenuState() {
  if (MenuStateStack.empty()) return;
  MenuStateRecord record = MenuStateStack.back();
  MenuStateStack.pop_back();
  for (int i = 0; i < 6; ++i) EnableGameMenuItem(i, kGameMenuIds[i], record.enabled[i] != 0);
}

void CGame::ToggleSkip() {
  if (SkipState[2] == 1) return;  // the click that ended skipping is still held
  if (SkipState[0] == 0 && SkipState[1] == 0) {
    SkipState[0] = 1;
  } else {
    SkipState[0] = 0;
  }
}

void CGame::OnDecideDown() {
  if (SkipState[0] != 0) {
    SkipState[0] = 0;
    SkipState[1] = 1;
    SkipState[2] = 1;
  }
}

void CGame::OnDecideUp() { SkipState[2] = 0; }

bool CGame::CheckPadHotkeys(host::Window* window) {
  // Pad releases only; the keyboard's keys reach the window directly. The command has
  // been handled when Send returns, so the frame can end at once.
  if (!window) return true;
  if (InputState.PadReleased(INPUT_CODE_ESCAPE)) {
    window->Send(host::WM_COMMAND, CMD_EXIT);
    return false;
  }
  if (InputState.PadReleased(INPUT_CODE_F4)) window->Send(host::WM_COMMAND, CMD_SCREEN_MODE);
  if (InputState.PadReleased(INPUT_CODE_SAVE)) {
    window->Send(host::WM_COMMAND, CMD_SAVE);
    return false;
  }
  if (InputState.PadReleased(INPUT_CODE_LOAD)) {
    window->Send(host::WM_COMMAND, CMD_LOAD);
    return false;
  }
  if (InputState.PadReleased(INPUT_CODE_DIALOG)) {
    window->Send(host::WM_COMMAND, CMD_SETTINGS);
    return false;
  }
  return true;
}

void CGame::DebugJumpToLabel(uint16_t label) {
  // Only the debug window sends this; without it nobody may move the script.
  if (!DebugOptions[DEBUG_WINDOW]) return;
  Script.JumpToLabel(label);
  FetchNextOpcode();
}

void CGame::ToggleScreenMode(host::Window* window) {
  CAppFrame::ToggleScreenMode(window);
  Settings.option.windowMode = GetScreenMode() == SCREEN_WINDOW ? 1 : 0;
}

// Fonts and colours of the text from the settings, as at start.
void CGame::ApplyTextSettings(host::Window* window) {
  Screen.CreateFonts(window, Settings.text.font);
  Screen.SetTextColor(Settings.option.textColour);
  Screen.SetBacklogTextColor(Settings.option.backlogColour);
  Screen.SetTextShadow(Settings.text.dropShadow != 0);
  Screen.SetGlyphFormat(Settings.text.glyphFormat);
}

// The commands below belong to parts of the game that this build does not have yet;
// until then they do nothing.
void CGame::OpenSaveListDialog(host::Window*, bool) {}
void CGame::StartOver(host::Window*, bool) {}
void CGame::SaveToSlot(host::Window*, uint32_t slot) { SlotRequests.push_back({slot, true}); }
void CGame::LoadFromSlot(host::Window*, uint32_t slot) { SlotRequests.push_back({slot, false}); }
