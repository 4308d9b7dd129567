#pragma once
#include <cstdint>

#include "records/ScriptRecords.h"

// Sizes of the script's stores: flag numbers and label numbers run from 0 below these
// (the persistent flags live in the settings block).
constexpr uint32_t kNormalFlagCount = 6000;
constexpr uint32_t kLabelCount = 12000;
