#pragma once
#include <cstdint>
#include <memory>

#include "host/Accelerators.h"
#include "host/Menu.h"

// The program's menu and accelerator resources, by resource id.
std::unique_ptr<host::Menu> LoadMenuResource(uint16_t id);
// False when no table has the id.
bool LoadAcceleratorResource(uint16_t id, host::AcceleratorTable& table);

constexpr uint16_t kMainMenuId = 102;
constexpr uint16_t kMainAcceleratorsId = 101;
constexpr uint32_t kMainIconId = 114;
