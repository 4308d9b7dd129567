#pragma once
// Names of the layout groups and parts in the system picture archive, and the fixed
// rectangles the layouts are drawn to fit. Names are Shift-JIS.
#include <cstdint>

#include "host/Geometry.h"

constexpr uint32_t kStartModeCount = 3;
constexpr uint32_t kWindowSetCount = 3;

// Screens whose layout group follows the StartMode.
enum LayoutScreen : uint32_t {
  LAYOUT_BACKLOG = 0,
  LAYOUT_BACKLOG_OPEN = 1,   // animation
  LAYOUT_BACKLOG_CLOSE = 2,  // animation
  LAYOUT_CONFIG = 3,
  LAYOUT_SAVE_LOAD = 4,
  LAYOUT_TITLE = 5,
  LAYOUT_GALLERY = 6,
  LAYOUT_WINDOW_CHOICES = 7,
  LAYOUT_SCREEN_COUNT = 8,
};

// Each returns null for an index outside its table.
const char* LayoutGroup(LayoutScreen screen, uint32_t startMode);
const char* MessageGroup(uint32_t windowSet);
const char* ClickWaitGroup(uint32_t windowSet);

// The click-wait icon's frames, one name per frame shown; null past the last frame.
constexpr uint32_t kClickWaitSlotCount = 40;
const char* ClickWaitFrameName(uint32_t windowSet, uint32_t slot);

// The message window's parts.
const char* NameFramePartName();                 // "name f"
const char* WindowBasePartName(uint32_t index);  // "base1".."base3"
constexpr uint32_t kWindowBaseCount = 3;

// The eight window buttons, in hover-slot order.
constexpr uint32_t kWindowButtonCount = 8;
constexpr uint32_t kFirstWindowButtonHit = 100;
struct WindowButton {
  uint32_t hitId;
  uint32_t hoverImage;   // button image of the "sct_" part; the "clc_" part is the next one
  uint8_t registerByte;  // byte of the button flags that must be set for the hit area, or kAlwaysAllowed
  uint8_t showByte;      // the same for the hover and pressed images
};
constexpr uint8_t kAlwaysAllowed = 0xFF;
const WindowButton& WindowButtonOf(uint32_t hoverSlot);
// The part loaded into button image i (0..15).
const char* WindowButtonPartName(uint32_t image);
// Hit ids in the order they are registered.
constexpr uint32_t kWindowButtonRegisterOrder[kWindowButtonCount] = {100, 101, 102, 106, 105, 104, 103, 107};

// Where the speaker's name and the message text are drawn, per StartMode (clamped to 0..2).
const RECT& NameRect(uint32_t startMode);
const RECT& TextRect(uint32_t startMode);

// Fill colours of the background slot when it shows no picture.
constexpr uint32_t kBgColorCount = 3;
constexpr uint32_t kBgColorTable[kBgColorCount] = {0xFF000000u, 0xFF000000u, 0xFFFFFFFFu};

// Message font heights by font id.
constexpr uint32_t kFontCount = 8;
constexpr int32_t kFontHeights[kFontCount] = {28, 48, 68, 21, 17, 28, 17, 14};
