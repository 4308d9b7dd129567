#pragma once
// Names and places of the two choice forms: the window choices of up to three rows over
// the scene, and the choice screen of up to ten buttons. Names are Shift-JIS.
#include <cstdint>
#include <string>

#include "host/Geometry.h"

struct ChoiceRecord;

constexpr uint32_t kWindowChoiceRows = 3;
constexpr uint32_t kChoiceFramePartCount = 10;  // [0] the hover bar, [1..6] the frame's opening
constexpr uint32_t kChoiceFrameSteps = 6;
constexpr uint32_t kChoiceScreenButtons = 10;
constexpr uint32_t kChoiceScreenPartCount = 31;  // three per button, then the frame
constexpr uint32_t kFirstChoiceHit = 1;
constexpr uint32_t kLastChoiceHit = 10;

// Row 0..2 of the window choices. StartMode 2 shows the layout of StartMode 0 (the same
// group), so its rows are that layout's too.
const RECT& WindowChoiceRow(uint32_t startMode, uint32_t row);
const char* ChoiceHoverPartName();                // "選択肢1"
const char* ChoiceFramePartName(uint32_t step);   // "01".."06" for 1..6

// The choice screen.
const char* ChoiceScreenGroup();                  // "１０選択_06+"
const RECT& ChoiceScreenTextRect(uint32_t index);  // entry 0..9
// "sct01".."sct10" (hover) and "clc01".."clc10" (pressed) of button 1..10.
const char* ChoiceScreenHoverName(uint32_t button);
const char* ChoiceScreenPressedName(uint32_t button);
// The frame part and the opening animation for 1..10 choices; null for another count.
const char* ChoiceScreenFrameName(uint32_t count);
const char* ChoiceScreenOpeningName(uint32_t count);

// A choice's text up to its terminator, never past its field.
std::string ChoiceText(const ChoiceRecord& record);
