// The flag stores and the read marks, and the reset of the script's state.
#include <algorithm>

#include "game/Game.h"

void CGame::MarkRead(uint32_t label, uint16_t entry) {
  // Labels beyond the table have no read mark.
  if (label >= static_cast<uint32_t>(kReadMarkCount)) return;
  uint16_t& mark = Settings.ReadMarks[label];
  if (entry >= mark) mark = entry;
}

bool CGame::IsRead(uint32_t label, uint16_t entry) const {
  // Labels beyond the table count as unread, so skip mode stops there.
  if (label >= static_cast<uint32_t>(kReadMarkCount)) return false;
  return Settings.ReadMarks[label] >= entry;
}

int32_t CGame::GetPersistentFlag(uint32_t n) const {
  return n < static_cast<uint32_t>(kPersistentFlagCount) ? Settings.PersistentFlags[n] : 0;
}

void CGame::SetPersistentFlag(uint32_t n, int32_t value) {
  if (n < static_cast<uint32_t>(kPersistentFlagCount)) Settings.PersistentFlags[n] = value;
}

void CGame::ResetScriptState() {
  ValueStack.clear();
  ValueStack.shrink_to_fit();
  CallStack.clear();
  CallStack.shrink_to_fit();
  CallNameStack.clear();
  CallNameStack.shrink_to_fit();
  std::fill(std::begin(NormalFlags), std::end(NormalFlags), 0);
  std::fill(std::begin(LabelFlags), std::end(LabelFlags), 0);
  ScriptPosition = ScriptPositionRecord();
  PlainRunLength = 0;
  YieldedState = nullptr;
}
