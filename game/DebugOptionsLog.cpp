/*
 * Writes picture-loading results to the image log while IMAGE_LOG is on, each preceded by the
 * script position.
 */
#include <string>

#include "game/Game.h"
#include "host/Text.h"

void CGame::WritePositionLine(CDebugLog& log) {
  log.Print("%.127s : %d : %d", ScriptPosition.labelName, static_cast<int>(ScriptPosition.label),
            static_cast<int>(ScriptPosition.line));
}

void CGame::LogImageResult(uint32_t slot, uint32_t result, const std::string& group, const std::string& name) {
  if (!DebugOptions[IMAGE_LOG] || slot > 2) return;
  // Per slot: the picture failed to load, the slot already showed it.
  static const std::string kFormats[3][2] = {
      {host::Utf8ToSjis("背景画像読み込み不良 (%s : %s)\n"), host::Utf8ToSjis("背景画像重複読み込み (%s : %s)\n")},
      {host::Utf8ToSjis("キャラクタ画像読み込み不良 (%s : %s)\n"),
       host::Utf8ToSjis("キャラクタ画像重複読み込み (%s : %s)\n")},
      {host::Utf8ToSjis("イベント画像読み込み不良 (%s : %s)\n"), host::Utf8ToSjis("イベント画像重複読み込み (%s : %s)\n")},
  };
  // Bit 0 of the result selects the load failure and bit 1 the duplicate: 2 logs only the
  // duplicate, 3 logs both, 0 nothing.
  for (int bit = 0; bit < 2; ++bit) {
    if ((result & (1u << bit)) == 0) continue;
    WritePositionLine(ImageLog);
    ImageLog.Print(kFormats[slot][bit].c_str(), group.c_str(), name.c_str());
  }
}
