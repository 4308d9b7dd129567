/*
 * Answers the choice forms' questions about part names and rectangles from fixed tables, so the
 * drawing code holds neither. Names built at run time are made on the first call and kept in
 * function-local statics, so the pointers handed out stay valid afterwards. A button, step or
 * count outside its table gives a null name, while a row or text index outside its range falls
 * back to the first rectangle.
 */
#include "screens/ChoiceLayout.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "host/Text.h"
#include "records/ScriptRecords.h"

namespace {

constexpr RECT kRowsLow[kWindowChoiceRows] = {{136, 333, 664, 367}, {136, 373, 664, 407}, {136, 413, 664, 447}};
constexpr RECT kRowsHigh[kWindowChoiceRows] = {{136, 296, 664, 330}, {136, 336, 664, 370}, {136, 376, 664, 410}};

constexpr const char* kFrameParts[kChoiceFrameSteps] = {"01", "02", "03", "04", "05", "06"};

// Frames exist for 1, 3, 5, 8 and 10 choices, so a count in between takes the next larger one: 4
// choices use the frame and opening of 5.
struct FrameByCount {
  const char* frame;
  const char* opening;
};
// By the number of choices, 1..10.
constexpr FrameByCount kFrames[kChoiceScreenButtons] = {
    {"１選択", "１０選択_１選択"}, {"３選択", "１０選択_３選択"}, {"３選択", "１０選択_３選択"},
    {"５選択", "１０選択_５選択"}, {"５選択", "１０選択_５選択"}, {"８選択", "１０選択_８選択"},
    {"８選択", "１０選択_８選択"}, {"８選択", "１０選択_８選択"}, {"１０選択", "１０選択_１０選択"},
    {"１０選択", "１０選択_１０選択"},
};

std::vector<std::string> FrameNames(bool opening) {
  std::vector<std::string> v;
  for (const FrameByCount& f : kFrames) v.push_back(host::Utf8ToSjis(opening ? f.opening : f.frame));
  return v;
}

// Ten text places 33 pixels apart, 28 high.
const RECT* ScreenTextRects() {
  static const std::vector<RECT> rects = [] {
    std::vector<RECT> v;
    // The last place, k = 9, runs from 44 + 297 = 341 to 369; the step of 33 leaves 5 pixels
    // between neighbours.
    for (int32_t k = 0; k < static_cast<int32_t>(kChoiceScreenButtons); ++k) v.push_back({15, 44 + 33 * k, 192, 72 + 33 * k});
    return v;
  }();
  return rects.data();
}

// Hover names fill indexes 0 to 9 and pressed names 10 to 19. "clc" with button 3 reads 10 + 3 - 1
// = 12, which is "clc03".
const char* ButtonName(const char* prefix, uint32_t button) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const char* p : {"sct", "clc"}) {
      for (int k = 1; k <= static_cast<int>(kChoiceScreenButtons); ++k) {
        char name[8];
        std::snprintf(name, sizeof name, "%s%02d", p, k);
        v.push_back(name);
      }
    }
    return v;
  }();
  if (button < 1 || button > kChoiceScreenButtons) return nullptr;
  const size_t base = std::strcmp(prefix, "sct") == 0 ? 0 : kChoiceScreenButtons;
  return names[base + button - 1].c_str();
}

}  // namespace

// StartMode 1 has its rows 37 pixels higher; any other value takes the low rows.
const RECT& WindowChoiceRow(uint32_t startMode, uint32_t row) {
  const RECT* rows = startMode == 1 ? kRowsHigh : kRowsLow;
  return rows[row < kWindowChoiceRows ? row : 0];
}

const char* ChoiceHoverPartName() { return SJ("選択肢1").c_str(); }

const char* ChoiceFramePartName(uint32_t step) {
  return step >= 1 && step <= kChoiceFrameSteps ? kFrameParts[step - 1] : nullptr;
}

const char* ChoiceScreenGroup() { return SJ("１０選択_06+").c_str(); }

const RECT& ChoiceScreenTextRect(uint32_t index) { return ScreenTextRects()[index < kChoiceScreenButtons ? index : 0]; }

const char* ChoiceScreenHoverName(uint32_t button) { return ButtonName("sct", button); }
const char* ChoiceScreenPressedName(uint32_t button) { return ButtonName("clc", button); }

const char* ChoiceScreenFrameName(uint32_t count) {
  static const std::vector<std::string> names = FrameNames(false);
  return count >= 1 && count <= kChoiceScreenButtons ? names[count - 1].c_str() : nullptr;
}

const char* ChoiceScreenOpeningName(uint32_t count) {
  static const std::vector<std::string> names = FrameNames(true);
  return count >= 1 && count <= kChoiceScreenButtons ? names[count - 1].c_str() : nullptr;
}

std::string ChoiceText(const ChoiceRecord& record) {
  return std::string(record.text, strnlen(record.text, sizeof record.text));
}
