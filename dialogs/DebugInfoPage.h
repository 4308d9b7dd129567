#pragma once
#include <cstdint>
#include <string>

#include "dialogs/DebugPageDialog.h"

// What the game keeps for the debug window besides the flags and the script position
// (Shift-JIS): group and name of the three picture slots, the voices and the music, and
// the five information texts.
struct DebugTextsRecord {
  std::string pictureGroup[3];  // background, character, event
  std::string pictureName[3];
  std::string preparedVoice;
  std::string playingVoice;
  std::string music;
  std::string info[5];
};

// What the file page shows; kept while the page is away, shown again when it returns.
// Texts are Shift-JIS.
struct DebugInfoValues {
  std::string sourceName;  // the label's name
  uint16_t line = 0;
  uint32_t label = 0;
  uint16_t index = 0;  // the save point's entry
  uint8_t kind = 0;    // the save point's kind
  DebugTextsRecord texts;  // pictures, voices, music, information
};

// The page "ファイル": where the script is and which pictures, voice and music it uses.
class CDebugInfoPage : public CDebugPageDialog {
 public:
  static constexpr uint16_t kTemplate = 127;
  // The fields.
  enum : uint32_t {
    ID_SOURCE_NAME = 1049,
    ID_LINE = 1050,
    ID_INDEX = 1051,
    ID_LABEL = 1052,
    ID_BACKGROUND = 1053,  // group, then name; then the character's pair, then the event's
    ID_CHARACTER = 1055,
    ID_EVENT = 1057,
    ID_VOICE = 1059,
    ID_KIND = 1060,
    ID_BGM = 1061,
    ID_INFO = 1062,  // five fields
    ID_PLAYING_VOICE = 1067,
  };

  // Writes every stored value into its field, when the page window exists.
  void Refresh();
  intptr_t DlgProc(host::Dialog* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  DebugInfoValues values;
};
