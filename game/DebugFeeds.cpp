// What the game keeps for the debug window and tells it as the story runs. The texts are
// kept only while the option is on; without a window nothing is told.
#include "game/Game.h"

void CGame::RefreshDebugNames() {
  CDebugWindowFeed* window = DebugFeed();
  if (!window) return;
  window->SetBackgroundNames(DebugTexts.pictureGroup[SLOT_BACKGROUND], DebugTexts.pictureName[SLOT_BACKGROUND]);
  window->SetCharacterNames(DebugTexts.pictureGroup[SLOT_CHARACTER], DebugTexts.pictureName[SLOT_CHARACTER]);
  window->SetEventNames(DebugTexts.pictureGroup[SLOT_EVENT], DebugTexts.pictureName[SLOT_EVENT]);
  window->SetVoiceName(DebugTexts.preparedVoice);
}

void CGame::RefreshDebugFlags() {
  if (CDebugWindowFeed* window = DebugFeed()) window->RefreshFlags();
}

void CGame::ShowDebugPosition() {
  CDebugWindowFeed* window = DebugFeed();
  if (!window) return;
  window->SetSourceName(ScriptPosition.labelName);
  window->SetLabelNumber(ScriptPosition.label);
  window->SetIndex(ScriptPosition.kind, ScriptPosition.entry);
  window->SetLineNumber(ScriptPosition.line);
}

void CGame::ShowDebugMusic(const std::string& path) {
  if (!DebugOptions[DEBUG_WINDOW]) return;
  DebugTexts.music = path;
  if (CDebugWindowFeed* window = DebugFeed()) window->SetBgmName(path);
}

void CGame::ShowDebugVoice(const std::string& name) {
  if (!DebugOptions[DEBUG_WINDOW]) return;
  DebugTexts.preparedVoice = name;
  if (CDebugWindowFeed* window = DebugFeed()) window->SetVoiceName(name);
}

void CGame::ShowDebugPlayingVoice() {
  if (!DebugOptions[DEBUG_WINDOW]) return;
  SoundManager.GetSpeakerName(DebugTexts.playingVoice);
  if (CDebugWindowFeed* window = DebugFeed()) window->SetPlayingVoiceName(DebugTexts.playingVoice);
}

void CGame::ClearDebugVoices(bool playingToo) {
  ShowDebugVoice("");
  if (!playingToo || !DebugOptions[DEBUG_WINDOW]) return;
  DebugTexts.playingVoice.clear();
  if (CDebugWindowFeed* window = DebugFeed()) window->SetPlayingVoiceName("");
}

void CGame::ShowDebugDate(const std::string* group, const std::string& month, const std::string& day,
                          const std::string& weekday) {
  if (!DebugOptions[DEBUG_WINDOW]) return;
  const std::string texts[5] = {group ? *group : "", "", group ? month : "", group ? day : "", group ? weekday : ""};
  for (int i = 0; i < 5; ++i) DebugTexts.info[i] = texts[i];
  if (CDebugWindowFeed* window = DebugFeed()) window->SetInfoData(group, month, day, weekday);
}

void CGame::ClearDebugPictures() {
  if (!DebugOptions[DEBUG_WINDOW]) return;
  for (int slot = 0; slot < 3; ++slot) {
    DebugTexts.pictureGroup[slot].clear();
    DebugTexts.pictureName[slot].clear();
  }
  RefreshDebugNames();
}
