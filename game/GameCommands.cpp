// The game's commands beyond text and pictures: the map's points and the move to the map,
// the corner date and the end of the game.
#include <cstring>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/ScriptArgs.h"
#include "host/Text.h"

namespace {

// Handlers for script commands that manage the map, the date overlay and the ending. Each one
// reads its arguments before it takes the exec flag, so a skipped command still consumes its
// operands. Op_MapDataSet collects points in MapPoints and Op_MapMove fills MapMoveRec and
// switches the state; Op_ClearMapData resets both. Returning ContinueScript() carries on with the
// script, while a plain false hands control to the map, the ending or the title.
constexpr uint32_t kMapNameSuffixFlag = 21;
constexpr uint32_t kMonthFlag = 4300;
constexpr uint32_t kDayFlag = 4301;
constexpr uint32_t kWeekdayFlag = 4302;

// At most the field's size - 1 bytes and the terminator, the rest zero.
template <size_t N>
void CopyField(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  // Stopping at N - 1 leaves the last byte zero from the memset: for an 8-byte field and a 10-byte
  // text, 7 bytes are copied.
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

std::string MonthPart(int32_t month) {
  return month >= 1 && month <= 12 ? std::to_string(month) + SJ("月") : std::string();
}

// Weekdays count from 0 for Sunday to 6 for Saturday; a number outside that range gives an empty
// string.
std::string WeekdayPart(int32_t weekday) {
  static const char* const kNames[7] = {"日", "月", "火", "水", "木", "金", "土"};
  return weekday >= 0 && weekday <= 6 ? host::Utf8ToSjis(kNames[weekday]) : std::string();
}

}  // namespace

bool CGame::Op_ClearMapData(host::Window*) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (TakeExecFlag()) {
    MapMoveRec.active = 0;
    CopyField(MapMoveRec.group, "");
    CopyField(MapMoveRec.name, "");
    MapPoints.clear();
  }
  return ContinueScript();
}

bool CGame::Op_MapDataSet(host::Window* window) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  // The flag is taken first, so it is consumed even when the list is empty; an empty list adds no
  // point and shows no error.
  if (!TakeExecFlag() || args.empty()) return ContinueScript();
  // Seven arguments describe a point without a name picture; nine add its group and image.
  if (args.size() != 7 && args.size() != 9) {
    ShowScriptError(window, SJ("データ数不良"), SJ("マップデータセット"));
    return ContinueScript();
  }
  MapPointRecord point;
  CopyField(point.group, args[1]);
  CopyField(point.normalImage, args[2]);
  CopyField(point.hoverImage, args[3]);
  CopyField(point.pressedImage, args[4]);
  CopyField(point.hitImage, args[5]);
  point.label = static_cast<uint32_t>(ScriptAtoi(args[6]));
  if (args.size() == 9) {
    // With "NAME" and kind 1, a zero flag gives "NAME1" and any other value "NAME2"; other kinds
    // keep "NAME".
    std::string nameImage = args[8];
    // A point of the first kind names the picture of the story the flag chose.
    if (ScriptAtoi(args[0]) == 1) nameImage += NormalFlags[kMapNameSuffixFlag] == 0 ? "1" : "2";
    CopyField(point.nameGroup, args[7]);
    CopyField(point.nameImage, nameImage);
  }
  // Points are appended without a check for duplicates, so repeating the command adds another one.
  MapPoints.push_back(point);
  return ContinueScript();
}

bool CGame::Op_MapMove(host::Window* window) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (!TakeExecFlag()) return ContinueScript();
  if (args.size() != 6 && args.size() != 3) {
    ShowScriptError(window, SJ("引数不良"), SJ("マップ移動"));
    return ContinueScript();
  }
  // The autosave runs before the move record is replaced and the pictures are cleared, but only
  // once the argument count has passed.
  SaveToSlot(window, Settings.saveDialog.autosaveSlot);
  // Starting from a fresh record keeps the short form, which sets only group, name and period,
  // from inheriting effect values of an earlier move.
  MapMoveRecord move;
  CopyField(move.group, args[0]);
  CopyField(move.name, args[1]);
  if (args.size() == 6) {
    move.active = 1;
    move.effectType = static_cast<uint8_t>(ScriptAtoi(args[2]));
    move.startStep = static_cast<uint32_t>(ScriptAtoi(args[3]));
    move.period = static_cast<uint32_t>(ScriptAtoi(args[4]));
    CopyField(move.maskName, args[5]);
  } else {
    move.period = static_cast<uint32_t>(ScriptAtoi(args[2]));
  }
  MapMoveRec = move;
  for (uint8_t slot = SLOT_BACKGROUND; slot <= SLOT_EVENT; ++slot) Screen.ClearPicture(slot, 0);
  ClearDebugPictures();
  // The map resumes the script when a point is chosen, at the point's label.
  CurrentState = &CGame::StateMapScreenStart;
  return false;
}

bool CGame::Op_DateOverlay(host::Window*) {
  std::vector<std::string> args;
  Script.ReadArgs(args);
  if (!TakeExecFlag()) return ContinueScript();
  const std::string& group = ArgAt(args, 0);
  // Only the first four characters count, so "NULL" with anything after it also removes the date.
  if (group.compare(0, 4, "NULL") == 0) {
    Screen.ClearDateOverlay();
    ShowDebugDate(nullptr, "", "", "");
    return ContinueScript();
  }
  const int32_t day = NormalFlags[kDayFlag];
  const std::string month = MonthPart(NormalFlags[kMonthFlag]);
  const std::string dayText = day >= 1 && day <= 31 ? std::to_string(day) : std::string();
  const std::string weekday = WeekdayPart(NormalFlags[kWeekdayFlag]);
  Screen.SetupDateOverlay(group, month, dayText, weekday);
  ShowDebugDate(&group, month, dayText, weekday);
  return ContinueScript();
}

bool CGame::Op_GameEnd(host::Window* window) {
  const uint8_t kind = Script.ReadU8();
  std::vector<std::string> args;
  Script.ReadArgs(args);
  // Running straight through the code for a check, the end never comes.
  if (!TakeExecFlag() || DebugOptions[LABEL_JUMP]) return ContinueScript();
  if (kind == 0) {
    // Static storage keeps the list valid after this method returns, since EndingPictures holds
    // only a pointer; the null entry marks its end.
    static const char* const kEndingPictures[] = {"ED_X01", "ED_X02", "ED_X03", nullptr};
    EndingPictures = kEndingPictures;
    BeginEnding(args.empty() ? -1 : ScriptAtoi(args[0]));
    return false;
  }
  if (kind == 1) {
    Settings.gameEndMark = 1;
    ReturnToTitle(window);
    return false;
  }
  return ContinueScript();
}
