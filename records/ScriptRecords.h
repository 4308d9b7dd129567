#pragma once
// The script's records that a save keeps byte for byte: the position, the calls, the
// current message, the choices and the map. Each has the layout it has in the save image.
#include <cstddef>
#include <cstdint>

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the stored records assume a little-endian host"
#endif

// Where the script is: kept whole in every save.
struct ScriptPositionRecord {
  char labelName[128] = {};  // Shift-JIS, zero-terminated, from the last LabelHeader
  uint32_t label = 0;
  uint16_t line = 0;
  uint16_t entry = 0;
  uint8_t kind = 0;  // of the last save point
};
static_assert(sizeof(ScriptPositionRecord) == 140, "the saved layout");
static_assert(offsetof(ScriptPositionRecord, label) == 128 && offsetof(ScriptPositionRecord, line) == 132 &&
                  offsetof(ScriptPositionRecord, entry) == 134 && offsetof(ScriptPositionRecord, kind) == 136,
              "the saved layout");

// A return position: the calling label and the entry of it to resume at (low 16 bits).
struct CallRecord {
  uint32_t label = 0;
  uint32_t returnEntry = 0;
};
static_assert(sizeof(CallRecord) == 8, "the saved layout");

// The current message: speaker and text as the script gave them, the font slot, how much
// of the text has been typed out, and the window base asked for.
struct MessageBuffersRecord {
  char speaker[64] = {};
  char text[1024] = {};
  uint32_t TextSize = 0;
  uint32_t textCursor = 0;
  uint32_t windowBaseMode = 0;
};
static_assert(sizeof(MessageBuffersRecord) == 1100, "the saved layout");
static_assert(offsetof(MessageBuffersRecord, text) == 64 && offsetof(MessageBuffersRecord, TextSize) == 1088 &&
                  offsetof(MessageBuffersRecord, windowBaseMode) == 1096,
              "the saved layout");

// One entry of the current choice.
struct ChoiceRecord {
  uint8_t enabled = 0;      // 1 when it can be chosen
  char text[128] = {};      // Shift-JIS, zero-terminated
  uint8_t value = 0;        // pushed on the value stack when chosen
};
static_assert(sizeof(ChoiceRecord) == 130 && offsetof(ChoiceRecord, value) == 129, "the saved layout");

// The map move the script asked for.
struct MapMoveRecord {
  uint8_t active = 0;
  char group[32] = {};
  char name[32] = {};
  char maskName[32] = {};
  uint8_t effectType = 0;
  uint8_t padding[2] = {};
  uint32_t startStep = 0;
  uint32_t period = 0;
};
static_assert(sizeof(MapMoveRecord) == 108, "the saved layout");
static_assert(offsetof(MapMoveRecord, group) == 1 && offsetof(MapMoveRecord, name) == 33 &&
                  offsetof(MapMoveRecord, maskName) == 65 && offsetof(MapMoveRecord, effectType) == 97 &&
                  offsetof(MapMoveRecord, startStep) == 100 && offsetof(MapMoveRecord, period) == 104,
              "the saved layout");

// One point of the map screen and the label it calls.
struct MapPointRecord {
  char group[32] = {};
  char normalImage[32] = {};
  char hoverImage[32] = {};
  char pressedImage[32] = {};
  char hitImage[32] = {};
  char nameGroup[32] = {};
  char nameImage[32] = {};
  uint32_t label = 0;
};
static_assert(sizeof(MapPointRecord) == 228 && offsetof(MapPointRecord, nameImage) == 192 &&
                  offsetof(MapPointRecord, label) == 224,
              "the saved layout");
