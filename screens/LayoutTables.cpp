/*
 * Answers which archive group, part name, button or text area a screen uses for a StartMode, a
 * window set or an index. Japanese group names are written in UTF-8 and handed out in Shift-JIS;
 * LayoutGroup and MessageGroup convert their whole table on the first call and keep it, so their
 * pointers stay valid while the program runs. A name lookup given an index outside its table
 * returns null, while the button and rectangle lookups return references and fall back to their
 * first row. The lookups need no order of calls.
 */
#include "screens/LayoutTables.h"

#include <string>
#include <vector>

#include "host/Text.h"

namespace {

// The row is the LayoutScreen value and the column the StartMode, so the rows must follow the
// enum's order. A group may serve several modes, as ギャラリーベース2 does for 1 and 2.
constexpr const char* kLayoutGroups[LAYOUT_SCREEN_COUNT][kStartModeCount] = {
    {"バックログQK", "バックログ2", "バックログ18"},
    {"バックログスタートQK", "バックログスタート2", "バックログスタート18"},
    {"バックログ終了QK", "バックログ終了2", "バックログ終了18"},
    {"コンフィグQK", "コンフィグ2", "コンフィグ18"},
    {"データ画面QK", "データ画面2", "データ画面18"},
    {"スタート画面QK", "スタート画面2", "スタート画面18"},
    {"ギャラリーベースQK", "ギャラリーベース2", "ギャラリーベース2"},
    {"選択肢1", "選択肢2", "選択肢1"},
};
constexpr const char* kMessageGroups[kWindowSetCount] = {"メッセージ1", "メッセージ2", "メッセージ3"};
constexpr char kClickWaitGroup[] = "クリック待ち2";
// "1" for five frames, then "2" to "9" for two frames each; the same for every window set.
constexpr const char* kClickWaitFrames[] = {"1", "1", "1", "1", "1", "2", "2", "3", "3", "4", "4",
                                            "5", "5", "6", "6", "7", "7", "8", "8", "9", "9"};
// 5 + 8 * 2 = 21 frames; slots from 21 on have no name.
constexpr uint32_t kClickWaitFrameCount = sizeof kClickWaitFrames / sizeof kClickWaitFrames[0];
static_assert(kClickWaitFrameCount <= kClickWaitSlotCount, "click-wait frames fit their slots");

constexpr const char* kWindowBaseParts[kWindowBaseCount] = {"base1", "base2", "base3"};
// Pairs of a sct and a clc name. The second value of a kWindowButtons row is the index of its
// pair's first name: button 103 has 12, so it uses sct_Q_load at 12 and clc_Q_load at 13.
// Reordering these names means changing those values too.
constexpr const char* kWindowButtonParts[2 * kWindowButtonCount] = {
    "sct_log",  "clc_log",  "sct_skip",   "clc_skip",   "sct_sys",    "clc_sys",    "sct_save", "clc_save",
    "sct_load", "clc_load", "sct_Q_save", "clc_Q_save", "sct_Q_load", "clc_Q_load", "sct_X",    "clc_X"};

// Button flags: byte 0 saving allowed, byte 1 loading, byte 2 skipping.
constexpr WindowButton kWindowButtons[kWindowButtonCount] = {
    {100, 0, kAlwaysAllowed, kAlwaysAllowed},   // backlog
    {101, 2, kAlwaysAllowed, 2},                // skip: always hit, drawn only when skipping is allowed
    {102, 4, kAlwaysAllowed, kAlwaysAllowed},   // system menu
    {103, 12, 1, 1},                            // quick load
    {104, 10, 0, 0},                            // quick save
    {105, 8, 1, 1},                             // load
    {106, 6, 0, 0},                             // save
    {107, 14, kAlwaysAllowed, kAlwaysAllowed},  // hide window
};

// Left, top, right, bottom by StartMode: the name area of mode 0 is 205 - 25 = 180 wide and 440 -
// 410 = 30 high.
constexpr RECT kNameRects[kStartModeCount] = {{25, 410, 205, 440}, {23, 394, 203, 424}, {28, 390, 207, 420}};
constexpr RECT kTextRects[kStartModeCount] = {{113, 471, 680, 580}, {108, 458, 650, 567}, {83, 460, 680, 569}};

// Shift-JIS copies of a table of UTF-8 names.
template <size_t N>
std::vector<std::string> ToSjis(const char* const (&names)[N]) {
  std::vector<std::string> v;
  for (const char* name : names) v.push_back(host::Utf8ToSjis(name));
  return v;
}

uint32_t ModeIndex(uint32_t startMode) { return startMode < kStartModeCount ? startMode : 0; }

}  // namespace

const char* LayoutGroup(LayoutScreen screen, uint32_t startMode) {
  if (screen >= LAYOUT_SCREEN_COUNT || startMode >= kStartModeCount) return nullptr;
  static const std::vector<std::string> groups = [] {
    std::vector<std::string> v;
    for (const auto& row : kLayoutGroups) {
      for (const char* name : row) v.push_back(host::Utf8ToSjis(name));
    }
    return v;
  }();
  // The table was flattened row by row, so with its three columns screen 1 in mode 2 is at 1 * 3 +
  // 2 = 5.
  return groups[screen * kStartModeCount + startMode].c_str();
}

const char* MessageGroup(uint32_t windowSet) {
  static const std::vector<std::string> groups = ToSjis(kMessageGroups);
  return windowSet < kWindowSetCount ? groups[windowSet].c_str() : nullptr;
}

const char* ClickWaitGroup(uint32_t windowSet) {
  // One group serves every window set; the argument is only checked for range.
  return windowSet < kWindowSetCount ? SJ(kClickWaitGroup).c_str() : nullptr;
}

const char* ClickWaitFrameName(uint32_t windowSet, uint32_t slot) {
  if (windowSet >= kWindowSetCount || slot >= kClickWaitFrameCount) return nullptr;
  return kClickWaitFrames[slot];  // ASCII digits: the same bytes in Shift-JIS
}

const char* NameFramePartName() { return "name f"; }

const char* WindowBasePartName(uint32_t index) {
  return index < kWindowBaseCount ? kWindowBaseParts[index] : nullptr;
}

const WindowButton& WindowButtonOf(uint32_t hoverSlot) {
  // A slot out of range gives the backlog button, which the caller cannot tell from a real slot 0.
  return kWindowButtons[hoverSlot < kWindowButtonCount ? hoverSlot : 0];
}

const char* WindowButtonPartName(uint32_t image) {
  // Takes an index into the paired names, not a hover slot, hence twice the button count.
  return image < 2 * kWindowButtonCount ? kWindowButtonParts[image] : nullptr;
}

const RECT& NameRect(uint32_t startMode) { return kNameRects[ModeIndex(startMode)]; }
const RECT& TextRect(uint32_t startMode) { return kTextRects[ModeIndex(startMode)]; }
