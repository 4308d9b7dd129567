#pragma once
#include <cstdint>
#include <memory>

#include "host/Accelerators.h"
#include "host/Menu.h"
#include "host/Messages.h"

// The program's menu and accelerator resources, by resource id.
std::unique_ptr<host::Menu> LoadMenuResource(uint16_t id);
// False when no table has the id.
bool LoadAcceleratorResource(uint16_t id, host::AcceleratorTable& table);

constexpr uint16_t kMainMenuId = 102;
constexpr uint16_t kMainAcceleratorsId = 101;
constexpr uint32_t kMainIconId = 114;

// Sent by the save list dialog: wParam = slot, lParam 0 = save, otherwise load.
constexpr uint32_t WM_SAVELOAD_SLOT = host::WM_USER + 0x50;

// The command ids of menu 102, accelerators 101, the pad hot keys and the dialogs.
enum MenuCommand : uint32_t {
  CMD_EXIT = 103,
  CMD_ABOUT = 116,
  CMD_SETTINGS = 118,
  CMD_SCREEN_MODE = 119,
  CMD_APPLY_TEXT_SETTINGS = 128,
  CMD_SKIP = 130,
  CMD_HIDE_WINDOW = 131,
  CMD_TITLE = 132,
  CMD_SAVE = 135,
  CMD_LOAD = 137,
  CMD_START_OVER = 1100,
  CMD_DEBUG_LABEL_JUMP = 1101,
};
