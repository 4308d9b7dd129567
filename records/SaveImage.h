#pragma once
// The save image: one fixed block, written byte for byte as a save slot file and read back
// whole. The game builds it at each save point; the save screens read its title and
// thumbnail from the slot files, the save list its chapter comment.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "records/PictureSaveRec.h"
#include "records/ScriptRecords.h"

constexpr size_t kSaveImageSize = 102944;
constexpr uint32_t kSaveSlotCount = 100;  // slots 0..99
constexpr uint32_t kQuickSaveSlot = 98;
constexpr uint32_t kSavedValueStackSize = 256;
constexpr uint32_t kSavedChoiceCount = 20;
constexpr uint32_t kSavedMapPointCount = 20;
constexpr uint32_t kSavedCallCount = 64;
constexpr uint32_t kSavedFlagCount = 6000;
constexpr uint32_t kSavedLabelFlagCount = 12000;
constexpr uint32_t kSaveStartModeCount = 3;
constexpr size_t kSaveTagLength = 15;  // of the 16 bytes of each tag, the compared ones

// The three texts at the head of every slot file: two tags that a load compares, and the
// version text that it does not.
constexpr char kSaveTag[] = "ZEMKA_SAVE_DATA";
constexpr char kSaveProductTag[] = "CORVA_3_RELEASE";
constexpr char kSaveVersionText[] = "SKRC 2. 9. 8. 1";

struct SaveImageRecord {
  char tag[16];
  char productTag[16];
  char version[16];
  char title[256];            // the save point's title, Shift-JIS
  char chapterComment[256];
  ScriptPositionRecord position;
  uint32_t startMode;
  uint32_t savePage;          // page of the save and load screens
  uint32_t startOverMark;
  uint32_t windowShown;
  uint32_t valueStackCount;
  int32_t valueStack[kSavedValueStackSize];  // bottom first
  int32_t normalFlags[kSavedFlagCount];
  int32_t labelFlags[kSavedLabelFlagCount];
  uint32_t startModeAgain;
  uint32_t startPoint;        // chosen on the title of StartMode 2
  uint32_t secondStartValue;
  uint8_t messageMode;
  uint8_t joinMode;
  uint8_t padding0[2];
  int32_t textAreaRect[4];    // left, top, right, bottom
  uint32_t textAreaColour;    // 0xAARRGGBB
  MessageBuffersRecord messageBuffers;
  uint32_t choiceCount;
  ChoiceRecord choices[kSavedChoiceCount];
  uint32_t mapPointCount;
  MapMoveRecord mapMove;
  MapPointRecord mapPoints[kSavedMapPointCount];
  uint32_t callCount;
  CallRecord calls[kSavedCallCount];
  PictureSaveRec pictures[3];  // background, character, event
  char dateOverlayNames[kDateOverlayNameCount][kPictureNameSize];
  char bgmName[64];
  char voiceName[64];
  char speakerName[128];
  uint32_t thumbnailValid;
  uint32_t thumbnailWidth;
  uint32_t thumbnailHeight;
  uint32_t thumbnail[kThumbnailWidth * kThumbnailHeight];  // 0xAARRGGBB, rows top-down
  char heroSurname[32];
  char heroGivenName[32];
};

static_assert(sizeof(SaveImageRecord) == kSaveImageSize, "save image size");
static_assert(offsetof(SaveImageRecord, tag) == 0x0000, "");
static_assert(offsetof(SaveImageRecord, productTag) == 0x0010, "");
static_assert(offsetof(SaveImageRecord, version) == 0x0020, "");
static_assert(offsetof(SaveImageRecord, title) == 0x0030, "");
static_assert(offsetof(SaveImageRecord, chapterComment) == 0x0130, "");
static_assert(offsetof(SaveImageRecord, position) == 0x0230, "");
static_assert(offsetof(SaveImageRecord, position.label) == 0x02B0, "");
static_assert(offsetof(SaveImageRecord, position.line) == 0x02B4, "");
static_assert(offsetof(SaveImageRecord, position.entry) == 0x02B6, "");
static_assert(offsetof(SaveImageRecord, position.kind) == 0x02B8, "");
static_assert(offsetof(SaveImageRecord, startMode) == 0x02BC, "");
static_assert(offsetof(SaveImageRecord, savePage) == 0x02C0, "");
static_assert(offsetof(SaveImageRecord, startOverMark) == 0x02C4, "");
static_assert(offsetof(SaveImageRecord, windowShown) == 0x02C8, "");
static_assert(offsetof(SaveImageRecord, valueStackCount) == 0x02CC, "");
static_assert(offsetof(SaveImageRecord, valueStack) == 0x02D0, "");
static_assert(offsetof(SaveImageRecord, normalFlags) == 0x06D0, "");
static_assert(offsetof(SaveImageRecord, labelFlags) == 0x6490, "");
static_assert(offsetof(SaveImageRecord, startModeAgain) == 0x12010, "");
static_assert(offsetof(SaveImageRecord, startPoint) == 0x12014, "");
static_assert(offsetof(SaveImageRecord, secondStartValue) == 0x12018, "");
static_assert(offsetof(SaveImageRecord, messageMode) == 0x1201C, "");
static_assert(offsetof(SaveImageRecord, joinMode) == 0x1201D, "");
static_assert(offsetof(SaveImageRecord, textAreaRect) == 0x12020, "");
static_assert(offsetof(SaveImageRecord, textAreaColour) == 0x12030, "");
static_assert(offsetof(SaveImageRecord, messageBuffers) == 0x12034, "");
static_assert(offsetof(SaveImageRecord, choiceCount) == 0x12480, "");
static_assert(offsetof(SaveImageRecord, choices) == 0x12484, "");
static_assert(offsetof(SaveImageRecord, mapPointCount) == 0x12EAC, "");
static_assert(offsetof(SaveImageRecord, mapMove) == 0x12EB0, "");
static_assert(offsetof(SaveImageRecord, mapPoints) == 0x12F1C, "");
static_assert(offsetof(SaveImageRecord, callCount) == 0x140EC, "");
static_assert(offsetof(SaveImageRecord, calls) == 0x140F0, "");
static_assert(offsetof(SaveImageRecord, pictures) == 0x142F0, "");
static_assert(offsetof(SaveImageRecord, dateOverlayNames) == 0x14494, "");
static_assert(offsetof(SaveImageRecord, bgmName) == 0x145D4, "");
static_assert(offsetof(SaveImageRecord, voiceName) == 0x14614, "");
static_assert(offsetof(SaveImageRecord, speakerName) == 0x14654, "");
static_assert(offsetof(SaveImageRecord, thumbnailValid) == 0x146D4, "");
static_assert(offsetof(SaveImageRecord, thumbnailWidth) == 0x146D8, "");
static_assert(offsetof(SaveImageRecord, thumbnailHeight) == 0x146DC, "");
static_assert(offsetof(SaveImageRecord, thumbnail) == 0x146E0, "");
static_assert(offsetof(SaveImageRecord, heroSurname) == 0x191E0, "");
static_assert(offsetof(SaveImageRecord, heroGivenName) == 0x19200, "");

// The slot file of a slot, "%s%d%s" from a prefix per StartMode; the three prefixes are
// the same, so the modes share their hundred files. A mode outside the table takes the
// first prefix.
inline std::string SaveSlotFileName(uint32_t slot, uint32_t startMode) {
  static const char* const kPrefixes[kSaveStartModeCount] = {"SaveData/SaveFile", "SaveData/SaveFile",
                                                             "SaveData/SaveFile"};
  char name[64];
  std::snprintf(name, sizeof name, "%s%d%s", kPrefixes[startMode < kSaveStartModeCount ? startMode : 0],
                static_cast<int>(slot), ".dat");
  return name;
}
