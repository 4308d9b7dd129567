/*
 * Builds a complete default settings block and repairs the texts of one read from a file. The
 * defaults start from an all-zero block and set what differs, writing texts through a helper that
 * cuts them to their field. The repair touches nothing but missing zero bytes, so numbers from a
 * file pass through unchanged.
 */
#include "game/SettingsBlock.h"

#include <algorithm>
#include <cstring>

#include "graphics/TextRenderer.h"
#include "host/Text.h"

namespace {

// Copies text into a fixed field, cut so that its zero byte still fits.
template <size_t N>
void SetText(char (&field)[N], const std::string& text) {
  // Clearing the whole field first supplies the zero byte and leaves nothing of an older, longer
  // text. The cut counts bytes: a 10-byte text in an 8-byte field keeps 7.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// A text field without its zero byte gets one in its last byte; a terminated one is left
// as it is, bytes after its zero included.
template <size_t N>
void TerminateInside(char (&field)[N]) {
  if (std::memchr(field, 0, N) == nullptr) field[N - 1] = 0;
}

const std::string& DefaultFace() { return SJ("ＭＳ ゴシック"); }

void FillDefaultFont(LogFont& font) { MakeLogFont(&font, 28, DefaultFace().c_str(), 400); }

void FillDefaultPadIdentity(PadConfigRec& pad) {
  pad.inUse = 0;
  SetText(pad.deviceName, "NO_PAD");
}

constexpr uint8_t kDefaultSpeed = 5;
constexpr uint32_t kDefaultGlyphFormat = 6;
// Counted from 0, so this is the last of the hundred slots, shown to the player as number 100. The
// save screen refuses to write to the slot set here.
constexpr uint32_t kDefaultAutosaveSlot = 99;
constexpr int32_t kDefaultBgmVolume = -20;
constexpr int32_t kDefaultVoiceVolume = -10;
constexpr int32_t kDefaultSeVolume = -20;
constexpr int32_t kDefaultSpeakerVolume = 100;
constexpr uint32_t kDefaultDeadZone = 30;
constexpr int32_t kDefaultThreadPriority = 1;

}  // namespace

void FillDefaultSettings(SettingsBlock& block, const std::string& heroSurname, const std::string& heroGivenName) {
  // Has to come first, since it wipes everything; a field not set below keeps the value 0.
  std::memset(&block, 0, sizeof block);
  block.SettingsSpeedPreset = 2;

  TextSettingsRec& text = block.text;
  text.messageSpeed = kDefaultSpeed;
  text.effectSpeed = kDefaultSpeed;
  text.glyphFormat = kDefaultGlyphFormat;
  text.dropShadow = 1;
  SetText(text.faceName, DefaultFace());
  FillDefaultFont(text.font);
  text.confirmClose = 1;
  text.confirmStartOver = 1;

  OptionSettingsRec& option = block.option;
  option.skipUnread = 0;
  option.playThreadPriority = kDefaultThreadPriority;
  option.keepWindowMode = 0;
  option.windowMode = 1;
  option.textColour = 0xFFFFFF;
  option.backlogColour = 0xFFFFFF;

  SaveDialogSettingsRec& save = block.saveDialog;
  save.confirmOverwrite = save.closeOnSaveDoubleClick = save.selectLastOnSave = save.notAutosaveOnSave = 1;
  save.confirmLoad = save.closeOnLoadDoubleClick = save.selectLastOnLoad = save.notAutosaveOnLoad = 1;
  save.autosaveOn = 1;
  save.autosaveSlot = kDefaultAutosaveSlot;
  SetText(save.autosaveComment, SJ("オートセーブ"));
  SetText(save.saveComment, SJ("セーブデータ"));

  block.sound.bgmVolume = kDefaultBgmVolume;
  block.sound.voiceVolume = kDefaultVoiceVolume;
  block.sound.seVolume = kDefaultSeVolume;

  for (int i = 0; i < kSpeakerGroupCount; ++i) {
    block.voice.speakerOn[i] = 1;
    block.voice.speakerVolume[i] = kDefaultSpeakerVolume;
  }

  FillDefaultPadIdentity(block.pad);
  block.pad.deadZone = kDefaultDeadZone;
  // All codes are cleared before the first two are assigned; the other way round the loop would
  // erase them.
  for (uint32_t& code : block.pad.padCodes) code = kPadCodeNone;
  block.pad.padCodes[0] = 48;
  block.pad.padCodes[1] = 49;

  SetText(block.lastHeroSurname, heroSurname);
  SetText(block.lastHeroGivenName, heroGivenName);
}

// A text field added to the block needs its own line here, or its readers could run past its end.
void SanitiseSettings(SettingsBlock& block) {
  TerminateInside(block.text.faceName);
  TerminateInside(block.text.font.faceName);
  TerminateInside(block.saveDialog.autosaveComment);
  TerminateInside(block.saveDialog.saveComment);
  TerminateInside(block.pad.deviceName);
  TerminateInside(block.lastHeroSurname);
  TerminateInside(block.lastHeroGivenName);
}
