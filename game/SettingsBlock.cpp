#include "game/SettingsBlock.h"

#include <algorithm>
#include <cstring>

#include "graphics/TextRenderer.h"
#include "host/Text.h"

namespace {

// Copies text into a fixed field, cut so that its zero byte still fits.
template <size_t N>
void SetText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

template <size_t N>
bool IsTerminated(const char (&field)[N]) {
  return std::memchr(field, 0, N) != nullptr;
}

const std::string& DefaultFace() { return SJ("ＭＳ ゴシック"); }

void FillDefaultFont(LogFont& font) { MakeLogFont(&font, 28, DefaultFace().c_str(), 400); }

void FillDefaultPadIdentity(PadConfigRec& pad) {
  pad.inUse = 0;
  SetText(pad.deviceName, "NO_PAD");
}

constexpr uint8_t kDefaultSpeed = 5;
constexpr uint32_t kDefaultGlyphFormat = 6;
constexpr uint32_t kDefaultAutosaveSlot = 99;
constexpr uint32_t kSlotCount = 100;
constexpr int32_t kDefaultBgmVolume = -20;
constexpr int32_t kDefaultVoiceVolume = -10;
constexpr int32_t kDefaultSeVolume = -20;
constexpr int32_t kDefaultSpeakerVolume = 100;
constexpr uint32_t kDefaultDeadZone = 30;
constexpr int32_t kDefaultThreadPriority = 1;
// Font heights far beyond any screen size are damage, not a choice.
constexpr int32_t kMaxFontHeight = 1000;

void ClampVolume(int32_t& volume, int32_t fallback) {
  if (volume < -100 || volume > 0) volume = fallback;
}

}  // namespace

void FillDefaultSettings(SettingsBlock& block, const std::string& heroSurname, const std::string& heroGivenName) {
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
  for (uint32_t& code : block.pad.padCodes) code = kPadCodeNone;
  block.pad.padCodes[0] = 48;
  block.pad.padCodes[1] = 49;

  SetText(block.lastHeroSurname, heroSurname);
  SetText(block.lastHeroGivenName, heroGivenName);
}

void SanitiseSettings(SettingsBlock& block) {
  if (block.SettingsSpeedPreset > 2) block.SettingsSpeedPreset = 2;

  TextSettingsRec& text = block.text;
  if (text.messageSpeed > 9) text.messageSpeed = kDefaultSpeed;
  if (text.effectSpeed > 9) text.effectSpeed = kDefaultSpeed;
  const uint32_t format = text.glyphFormat;
  if (format != 1 && format != 4 && format != 5 && format != 6) text.glyphFormat = kDefaultGlyphFormat;
  if (!IsTerminated(text.faceName)) SetText(text.faceName, DefaultFace());
  if (!IsTerminated(text.font.faceName) || text.font.height > kMaxFontHeight ||
      text.font.height < -kMaxFontHeight) {
    FillDefaultFont(text.font);
  }

  OptionSettingsRec& option = block.option;
  if (option.playThreadPriority < -2 || option.playThreadPriority > 3) {
    option.playThreadPriority = kDefaultThreadPriority;
  }
  if (option.windowMode > 1) option.windowMode = 1;

  SaveDialogSettingsRec& save = block.saveDialog;
  if (save.autosaveSlot >= kSlotCount) save.autosaveSlot = kDefaultAutosaveSlot;
  for (int mode = 0; mode < 3; ++mode) {
    if (save.lastSavedSlot[mode] >= kSlotCount) save.lastSavedSlot[mode] = 0;
    if (save.lastUsedSlot[mode] >= kSlotCount) save.lastUsedSlot[mode] = 0;
  }
  if (!IsTerminated(save.autosaveComment)) SetText(save.autosaveComment, SJ("オートセーブ"));
  if (!IsTerminated(save.saveComment)) SetText(save.saveComment, SJ("セーブデータ"));

  ClampVolume(block.sound.bgmVolume, kDefaultBgmVolume);
  ClampVolume(block.sound.voiceVolume, kDefaultVoiceVolume);
  ClampVolume(block.sound.seVolume, kDefaultSeVolume);
  for (int32_t& volume : block.voice.speakerVolume) {
    if (volume < 0 || volume > 100) volume = kDefaultSpeakerVolume;
  }

  if (!IsTerminated(block.pad.deviceName)) FillDefaultPadIdentity(block.pad);
  if (block.pad.deadZone > 100) block.pad.deadZone = kDefaultDeadZone;

  // The hero names are only records; a cut name is better than a read past the field.
  block.lastHeroSurname[kHeroNameSize - 1] = 0;
  block.lastHeroGivenName[kHeroNameSize - 1] = 0;
}
