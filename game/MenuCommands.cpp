#include "game/Game.h"

#include "host/Window.h"
#include "resources/MenuResources.h"

namespace {

// The six game menu items in menu-state order, each with its mask.
struct GameMenuItemMask {
  uint32_t id;
  uint8_t MenuMasksRecord::*mask;
};
constexpr GameMenuItemMask kGameMenuItems[6] = {
    {MENU_SAVE, &MenuMasksRecord::save},   {MENU_LOAD, &MenuMasksRecord::load},
    {MENU_SKIP, &MenuMasksRecord::skip},   {MENU_HIDE, &MenuMasksRecord::hide},
    {MENU_TITLE, &MenuMasksRecord::title}, {MENU_START_OVER, &MenuMasksRecord::startOver},
};

}  // namespace

void CGame::EnableGameMenuItem(uint8_t mask, uint32_t id, bool enable) {
  // Enabling needs the item's mask; greying always works.
  if (!enable) {
    SetMenuItemEnabled(id, false);
  } else if (mask != 0) {
    SetMenuItemEnabled(id, true);
  }
}

void CGame::EnableSaveMenu(bool enable) { EnableGameMenuItem(MenuMasks.save, MENU_SAVE, enable); }
void CGame::EnableLoadMenu(bool enable) { EnableGameMenuItem(MenuMasks.load, MENU_LOAD, enable); }
void CGame::EnableSkipMenu(bool enable) { EnableGameMenuItem(MenuMasks.skip, MENU_SKIP, enable); }
void CGame::EnableHideMenu(bool enable) { EnableGameMenuItem(MenuMasks.hide, MENU_HIDE, enable); }
void CGame::EnableTitleMenu(bool enable) { EnableGameMenuItem(MenuMasks.title, MENU_TITLE, enable); }
void CGame::EnableStartOverMenu(bool enable) { EnableGameMenuItem(MenuMasks.startOver, MENU_START_OVER, enable); }

void CGame::EnableAllGameMenus(bool enable) {
  for (const GameMenuItemMask& item : kGameMenuItems) EnableGameMenuItem(MenuMasks.*item.mask, item.id, enable);
}

void CGame::PushMenuState() {
  MenuStateRecord record;
  for (int i = 0; i < 6; ++i) record.enabled[i] = IsMenuItemEnabled(kGameMenuItems[i].id) ? 1 : 0;
  MenuStateStack.push_back(record);
}

void CGame::PopMenuState() {
  if (MenuStateStack.empty()) return;
  MenuStateRecord record = MenuStateStack.back();
  MenuStateStack.pop_back();
  for (int i = 0; i < 6; ++i) {
    EnableGameMenuItem(MenuMasks.*kGameMenuItems[i].mask, kGameMenuItems[i].id, record.enabled[i] != 0);
  }
}

void CGame::ToggleSkip() {
  if (SkipState.decideHeld == 1) return;  // the click that ended skipping is still held
  if (SkipState.skipMode == 0 && SkipState.clickPending == 0) {
    SkipState.skipMode = 1;
  } else {
    SkipState.skipMode = 0;
  }
}

void CGame::OnDecideDown() {
  if (SkipState.skipMode != 0) {
    SkipState.skipMode = 0;
    SkipState.clickPending = 1;
    SkipState.decideHeld = 1;
  }
}

void CGame::OnDecideUp() { SkipState.decideHeld = 0; }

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
  // A label the script does not have leaves the game as it was: fetching at the old
  // cursor would drop the current state and run on from wherever the cursor stood.
  if (!Script.JumpToLabel(label)) return;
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
