// The config screen's names in its layout group: parts, rect-only parts and buttons.
#include <string>
#include <vector>

#include "host/Text.h"
#include "screens/ConfigScreen.h"

namespace {

// Position is the part number, since ConfigPartName indexes this table directly; reordering it
// would load the wrong pictures.
constexpr const char* kPartNames[CONFIG_PART_COUNT] = {"base", "簡易設定", "check", "ボリュームツマミ"};

// The name after the slash of each control, by hit id from 2000; the check boxes share it.
constexpr const char* kControlNames[kConfigSelectCount] = {
    "速度優先範囲",     "演出優先範囲",     "カスタム範囲",           "フルスクリーン範囲",
    "ウインドウ範囲",   "通常エフェクト範囲", "高速エフェクト範囲",     "エフェクトなし範囲",
    "既読スキップ範囲", "全てスキップ範囲", "通常メッセージ範囲",     "高速メッセージ範囲",
    "ノーウエイトメッセージ範囲", "ＢＧＭ再生範囲", "ＶＯＩＣＥ再生範囲", "ＳＥ再生範囲",
    "ＢＧＭボリューム範囲", "ＶＯＩＣＥボリューム範囲", "ＳＥボリューム範囲"};

// After the cover at 0 come pairs of hover and pressed face, so a hover face has an odd index and
// its pressed face is the next one. UpdateConfigHover depends on this when it adds 1.
constexpr const char* kButtonPartNames[kConfigButtonPartCount] = {
    "選択不可",  "sct_save",  "clc_save",  "sct_load",  "clc_load",   "sct_end",    "clc_end",   "sct_game", "clc_game",
    "sct_title", "clc_title", "sct_begin", "clc_begin", "sct_pad",    "clc_pad",    "sct_custom", "clc_custom"};

// The button rectangles as the layout is read, each with its hit id and its hover face.
struct ConfigButton {
  const char* rectName;
  uint32_t hitId;
  // Index into kButtonPartNames: 11, for example, is "sct_begin".
  uint32_t hoverPart;
};
constexpr ConfigButton kButtons[kConfigButtonCount] = {
    {"選択範囲/ＳＡＶＥ範囲", HIT_CONFIG_SAVE, 1},          {"選択範囲/ＬＯＡＤ範囲", HIT_CONFIG_LOAD, 3},
    {"選択範囲/ゲーム終了範囲", HIT_CONFIG_END, 5},         {"選択範囲/ゲームに戻る範囲", HIT_CONFIG_GAME, 7},
    {"選択範囲/タイトルに戻る範囲", HIT_CONFIG_TITLE, 9},   {"選択範囲/はじめから範囲", HIT_CONFIG_START_OVER, 11},
    {"選択範囲/パット設定範囲", HIT_CONFIG_PAD, 13},        {"選択範囲/詳細設定範囲", HIT_CONFIG_DETAILED, 15},
};

constexpr const char* kPopupNames[kConfigPopupCount] = {"ポップアップ_速度", "ポップアップ_演出"};

// The prefix is joined while the text is still UTF-8, so the whole name is converted in one go.
template <size_t N>
std::vector<std::string> ToSjis(const char* const (&names)[N], const char* prefix = "") {
  std::vector<std::string> v;
  for (const char* name : names) v.push_back(host::Utf8ToSjis(std::string(prefix) + name));
  return v;
}

// The limit is N, not the table's size, so a caller can offer just the front of a longer table. N
// must not exceed the number of names.
template <size_t N>
const char* Lookup(const std::vector<std::string>& table, uint32_t index) {
  return index < N ? table[index].c_str() : nullptr;
}

}  // namespace

const char* ConfigPartName(uint32_t part) {
  static const std::vector<std::string> names = ToSjis(kPartNames);
  return Lookup<CONFIG_PART_COUNT>(names, part);
}

// The table holds a name for every control, but only those below kConfigCheckCount are given out;
// the volume bars at the end have no check box.
const char* ConfigCheckRectName(uint32_t check) {
  static const std::vector<std::string> names = ToSjis(kControlNames, "チェック範囲/");
  return Lookup<kConfigCheckCount>(names, check);
}

const char* ConfigSelectRectName(uint32_t control) {
  static const std::vector<std::string> names = ToSjis(kControlNames, "選択範囲/");
  return Lookup<kConfigSelectCount>(names, control);
}

const char* ConfigButtonPartName(uint32_t part) {
  static const std::vector<std::string> names = ToSjis(kButtonPartNames);
  return Lookup<kConfigButtonPartCount>(names, part);
}

const char* ConfigButtonRectName(uint32_t button) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const ConfigButton& b : kButtons) v.push_back(host::Utf8ToSjis(b.rectName));
    return v;
  }();
  return Lookup<kConfigButtonCount>(names, button);
}

// Uses the same index as ConfigButtonRectName, so a rectangle and its hit id belong together; 0
// means no such button.
uint32_t ConfigButtonRectHit(uint32_t button) { return button < kConfigButtonCount ? kButtons[button].hitId : 0; }

const char* ConfigPopupName(uint32_t popup) {
  static const std::vector<std::string> names = ToSjis(kPopupNames);
  return Lookup<kConfigPopupCount>(names, popup);
}

// HIT_CONFIG_LOAD gives 3, its hover face. An id without a button gives 0, which is also the index
// of the cover, so callers have to limit the id first.
uint32_t ConfigHoverPartOf(uint32_t hitId) {
  for (const ConfigButton& b : kButtons) {
    if (b.hitId == hitId) return b.hoverPart;
  }
  return 0;
}

// Clears the stored ids without touching the scene. It belongs after the sprites have been
// removed; earlier, they would stay on screen with nothing left to release them by.
void ConfigScreenState::ForgetSprites() {
  for (CImagePart& part : ConfigParts) part.SpriteId = kNoSpriteId;
  for (uint32_t& id : ConfigMarkSprites) id = kNoSpriteId;
  for (CImagePart& part : ConfigButtonParts) part.SpriteId = kNoSpriteId;
  for (CImagePart& part : ConfigPopupParts) part.SpriteId = kNoSpriteId;
  ConfigPopupSpriteId = kNoSpriteId;
  ConfigHoverSpriteId = kNoSpriteId;
}
