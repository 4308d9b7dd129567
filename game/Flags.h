#pragma once
#include <cstdint>

// Sizes of the script's stores: flag numbers and label numbers run from 0 below these
// (the persistent flags live in the settings block).
constexpr uint32_t kNormalFlagCount = 6000;
constexpr uint32_t kLabelCount = 12000;

// Where the script is: kept whole in every save.
struct ScriptPositionRecord {
  char labelName[128] = {};  // Shift-JIS, zero-terminated, from the last LabelHeader
  uint32_t label = 0;
  uint16_t line = 0;
  uint16_t entry = 0;
  uint8_t kind = 0;  // of the last save point
};
static_assert(sizeof(ScriptPositionRecord) == 140, "the saved layout");

// A return position: the calling label and the entry of it to resume at (low 16 bits).
struct CallRecord {
  uint32_t label = 0;
  uint32_t returnEntry = 0;
};
