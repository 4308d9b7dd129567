#pragma once
// The settings block is the head of "SaveData/System.dat" and is copied to and from the
// file as it is in memory, so every record here has a fixed little-endian layout, padding
// included. Each offset is checked below.
#include <cstddef>
#include <cstdint>

#include "records/Font.h"
#include "records/ProductGuid.h"

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the stored records assume a little-endian host"
#endif

struct TextSettingsRec {  // block offset 4
  uint8_t messageSpeed;    // 0..9; 0 = whole text at once
  uint8_t effectSpeed;     // transition frames - 1 when the script gives none
  uint8_t pad0[2];
  uint32_t glyphFormat;    // 1, 4, 5 or 6
  uint8_t dropShadow;
  char faceName[35];
  LogFont font;
  uint8_t confirmClose;
  uint8_t confirmStartOver;
  uint8_t pad1[2];
};

struct OptionSettingsRec {  // block offset 112
  uint8_t skipUnread;
  uint8_t pad0[3];
  int32_t playThreadPriority;  // -2..3
  uint8_t keepWindowMode;
  uint8_t windowMode;  // 1 = window, 0 = full screen
  uint8_t pad1[2];
  ColorRef textColour;
  ColorRef backlogColour;
};

struct SaveDialogSettingsRec {  // block offset 132
  uint8_t confirmOverwrite;
  uint8_t closeOnSaveDoubleClick;
  uint8_t selectLastOnSave;
  uint8_t notAutosaveOnSave;
  uint8_t confirmLoad;
  uint8_t closeOnLoadDoubleClick;
  uint8_t selectLastOnLoad;
  uint8_t notAutosaveOnLoad;
  uint8_t autosaveOn;
  uint8_t pad0[3];
  uint32_t autosaveSlot;
  uint32_t lastSavedSlot[3];  // per StartMode, saves by hand
  uint32_t lastUsedSlot[3];   // per StartMode, autosaves included
  char autosaveComment[256];
  char saveComment[256];
};

struct SoundSettingsRec {  // block offset 684
  uint8_t bgmOff;
  uint8_t pad0[3];
  int32_t bgmVolume;  // -100..0
  uint8_t voiceOff;
  uint8_t pad1[3];
  int32_t voiceVolume;
  uint8_t seOff;
  uint8_t pad2[3];
  int32_t seVolume;
};

constexpr int kSpeakerGroupCount = 64;

struct VoiceSettingsRec {  // block offset 708
  uint8_t speakerOn[kSpeakerGroupCount];
  int32_t speakerVolume[kSpeakerGroupCount];  // percent
};

constexpr int kPadCodeCount = 32;
constexpr int kPadAssignmentCount = 9;  // the first padCodes are the pad assignment
constexpr uint32_t kPadCodeNone = 255;

// The device name the settings store while no pad is used.
constexpr char kNoPadName[] = "NO_PAD";

struct PadConfigRec {  // block offset 1028
  uint8_t inUse;
  char deviceName[263];  // "NO_PAD" when no pad is used
  ProductGuid product;
  uint32_t deadZone;  // percent
  uint32_t padCodes[kPadCodeCount];
};

constexpr int kPersistentFlagCount = 6000;
constexpr int kReadMarkCount = 12000;  // labels 0..11999
constexpr int kHeroNameSize = 32;

// Everything that outlives one game (69,512 bytes). Plain data: value-initialise it
// (SettingsBlock block{}) or fill it with FillDefaultSettings.
struct SettingsBlock {
  uint32_t SettingsSpeedPreset;  // 1 speed first, 0 effects first, 2 custom
  TextSettingsRec text;
  OptionSettingsRec option;
  SaveDialogSettingsRec saveDialog;
  SoundSettingsRec sound;
  VoiceSettingsRec voice;
  PadConfigRec pad;
  uint32_t gameEndMark;
  int32_t PersistentFlags[kPersistentFlagCount];
  uint16_t ReadMarks[kReadMarkCount];  // per label, highest message entry read
  char lastHeroSurname[kHeroNameSize];
  char lastHeroGivenName[kHeroNameSize];
  uint32_t lastFlag20;
  uint8_t reserved[20000];
};

constexpr size_t kSettingsBlockSize = 69512;

static_assert(sizeof(SettingsBlock) == kSettingsBlockSize, "settings block size");
static_assert(offsetof(SettingsBlock, text) == 4, "");
static_assert(offsetof(SettingsBlock, text.messageSpeed) == 4, "");
static_assert(offsetof(SettingsBlock, text.effectSpeed) == 5, "");
static_assert(offsetof(SettingsBlock, text.glyphFormat) == 8, "");
static_assert(offsetof(SettingsBlock, text.dropShadow) == 12, "");
static_assert(offsetof(SettingsBlock, text.faceName) == 13, "");
static_assert(offsetof(SettingsBlock, text.font) == 48, "");
static_assert(offsetof(SettingsBlock, text.font.faceName) == 76, "");
static_assert(offsetof(SettingsBlock, text.confirmClose) == 108, "");
static_assert(offsetof(SettingsBlock, text.confirmStartOver) == 109, "");
static_assert(offsetof(SettingsBlock, option) == 112, "");
static_assert(offsetof(SettingsBlock, option.skipUnread) == 112, "");
static_assert(offsetof(SettingsBlock, option.playThreadPriority) == 116, "");
static_assert(offsetof(SettingsBlock, option.keepWindowMode) == 120, "");
static_assert(offsetof(SettingsBlock, option.windowMode) == 121, "");
static_assert(offsetof(SettingsBlock, option.textColour) == 124, "");
static_assert(offsetof(SettingsBlock, option.backlogColour) == 128, "");
static_assert(offsetof(SettingsBlock, saveDialog) == 132, "");
static_assert(offsetof(SettingsBlock, saveDialog.autosaveOn) == 140, "");
static_assert(offsetof(SettingsBlock, saveDialog.autosaveSlot) == 144, "");
static_assert(offsetof(SettingsBlock, saveDialog.lastSavedSlot) == 148, "");
static_assert(offsetof(SettingsBlock, saveDialog.lastUsedSlot) == 160, "");
static_assert(offsetof(SettingsBlock, saveDialog.autosaveComment) == 172, "");
static_assert(offsetof(SettingsBlock, saveDialog.saveComment) == 428, "");
static_assert(offsetof(SettingsBlock, sound) == 684, "");
static_assert(offsetof(SettingsBlock, sound.bgmVolume) == 688, "");
static_assert(offsetof(SettingsBlock, sound.voiceOff) == 692, "");
static_assert(offsetof(SettingsBlock, sound.voiceVolume) == 696, "");
static_assert(offsetof(SettingsBlock, sound.seOff) == 700, "");
static_assert(offsetof(SettingsBlock, sound.seVolume) == 704, "");
static_assert(offsetof(SettingsBlock, voice.speakerOn) == 708, "");
static_assert(offsetof(SettingsBlock, voice.speakerVolume) == 772, "");
static_assert(offsetof(SettingsBlock, pad.inUse) == 1028, "");
static_assert(offsetof(SettingsBlock, pad.deviceName) == 1029, "");
static_assert(offsetof(SettingsBlock, pad.product) == 1292, "");
static_assert(offsetof(SettingsBlock, pad.deadZone) == 1308, "");
static_assert(offsetof(SettingsBlock, pad.padCodes) == 1312, "");
static_assert(offsetof(SettingsBlock, gameEndMark) == 1440, "");
static_assert(offsetof(SettingsBlock, PersistentFlags) == 1444, "");
static_assert(offsetof(SettingsBlock, ReadMarks) == 25444, "");
static_assert(offsetof(SettingsBlock, lastHeroSurname) == 49444, "");
static_assert(offsetof(SettingsBlock, lastHeroGivenName) == 49476, "");
static_assert(offsetof(SettingsBlock, lastFlag20) == 49508, "");
static_assert(offsetof(SettingsBlock, reserved) == 49512, "");
