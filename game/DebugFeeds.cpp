// What the game keeps for the debug window and tells it as the story runs, only while the
// option is on.
#include "game/Game.h"

// Sends the kept picture names and prepared voice again, as one set. Music and the playing voice
// are not part of it.
void CGame::RefreshDebugNames() {
  CDebugWindow* window = DebugFeed();
  if (!window) return;
  window->SetBackgroundNames(DebugTexts.pictureGroup[SLOT_BACKGROUND], DebugTexts.pictureName[SLOT_BACKGROUND]);
  window->SetCharacterNames(DebugTexts.pictureGroup[SLOT_CHARACTER], DebugTexts.pictureName[SLOT_CHARACTER]);
  window->SetEventNames(DebugTexts.pictureGroup[SLOT_EVENT], DebugTexts.pictureName[SLOT_EVENT]);
  window->SetVoiceName(DebugTexts.preparedVoice);
}

void CGame::RefreshDebugFlags() {
  if (CDebugWindow* window = DebugFeed()) window->RefreshFlags();
}

// Reads the script position at the time of the call and keeps no copy in DebugTexts.
void CGame::ShowDebugPosition() {
  CDebugWindow* window = DebugFeed();
  if (!window) return;
  window->SetSourceName(ScriptPosition.labelName);
  window->SetLabelNumber(ScriptPosition.label);
  window->SetIndex(ScriptPosition.kind, ScriptPosition.entry);
  window->SetLineNumber(ScriptPosition.line);
}

void CGame::ShowDebugMusic(const std::string& path) {
  if (!DebugOptions[DEBUG_WINDOW]) return;
  // Kept before the window is asked for, so the text is there even when DebugFeed gives none.
  DebugTexts.music = path;
  if (CDebugWindow* window = DebugFeed()) window->SetBgmName(path);
}

void CGame::ShowDebugVoice(const std::string& name) {
  if (!DebugOptions[DEBUG_WINDOW]) return;
  DebugTexts.preparedVoice = name;
  if (CDebugWindow* window = DebugFeed()) window->SetVoiceName(name);
}

void CGame::ShowDebugPlayingVoice() {
  if (!DebugOptions[DEBUG_WINDOW]) return;
  // The name is whatever the sound manager reports now, written straight into the kept text.
  SoundManager.GetSpeakerName(DebugTexts.playingVoice);
  if (CDebugWindow* window = DebugFeed()) window->SetPlayingVoiceName(DebugTexts.playingVoice);
}

void CGame::ClearDebugVoices(bool playingToo) {
  // Checks the option itself; the test below guards only the playing voice.
  ShowDebugVoice("");
  if (!playingToo || !DebugOptions[DEBUG_WINDOW]) return;
  DebugTexts.playingVoice.clear();
  if (CDebugWindow* window = DebugFeed()) window->SetPlayingVoiceName("");
}

// A null group means no date: all five fields are emptied and the other arguments ignored.
void CGame::ShowDebugDate(const std::string* group, const std::string& month, const std::string& day,
                          const std::string& weekday) {
  if (!DebugOptions[DEBUG_WINDOW]) return;
  // Field 2 stays empty, so the month goes to index 2: "A", "4", "12", "Mon" are kept as "A", "",
  // "4", "12", "Mon".
  const std::string texts[5] = {group ? *group : "", "", group ? month : "", group ? day : "", group ? weekday : ""};
  for (int i = 0; i < 5; ++i) DebugTexts.info[i] = texts[i];
  if (CDebugWindow* window = DebugFeed()) window->SetInfoData(group, month, day, weekday);
}

void CGame::ClearDebugPictures() {
  if (!DebugOptions[DEBUG_WINDOW]) return;
  for (int slot = 0; slot < 3; ++slot) {
    DebugTexts.pictureGroup[slot].clear();
    DebugTexts.pictureName[slot].clear();
  }
  // The window learns of the cleared names only through this call, which also repeats the prepared
  // voice unchanged.
  RefreshDebugNames();
}
