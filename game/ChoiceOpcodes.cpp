// The instructions of the choice list and the two ways of showing it.
#include <cstring>
#include <string>
#include <vector>

#include "game/Game.h"
#include "game/ScriptArgs.h"

bool CGame::Op_ClearChoices(host::Window*) {
  if (TakeExecFlag()) Choices.clear();
  return ContinueScript();
}

bool CGame::Op_AddChoice(host::Window*) {
  const uint8_t value = Script.ReadU8();
  std::string text;
  Script.ReadScriptString(text);
  if (!TakeExecFlag()) return ContinueScript();
  ChoiceRecord record;
  record.enabled = 1;
  // The first 127 bytes and the terminator.
  std::memcpy(record.text, text.data(), std::min(text.size(), sizeof record.text - 1));
  record.value = value;
  Choices.push_back(record);
  return ContinueScript();
}

bool CGame::Op_ShowChoices(host::Window* window) {
  if (!TakeExecFlag()) return ContinueScript();
  SaveToSlot(window, Settings.saveDialog.autosaveSlot);
  CurrentState = &CGame::StateOpenChoices;
  return false;
}
