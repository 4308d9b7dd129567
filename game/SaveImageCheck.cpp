// What a slot file must be before a load takes it. Nothing read from the file is used
// before these checks pass.
#include <cstring>

#include "game/SaveFile.h"
#include "game/ScriptFile.h"
#include "host/Files.h"
#include "records/FixedText.h"

namespace {

constexpr uint32_t kMessageFontCount = 5;  // the sizes a message can ask for
constexpr uint32_t kWindowBaseCount = 4;   // by speaker, base1..base3

// Compares exactly kSaveTagLength bytes, so the field needs no closing zero and bytes behind that
// length do not count.
bool TagIs(const char (&field)[16], const char* tag) { return std::memcmp(field, tag, kSaveTagLength) == 0; }

// Walks the whole arrays, not just the entries their counts cover, so unused choices and map
// points also end inside their fields. A text field added to the record needs its line here.
void TerminateTexts(SaveImageRecord& image) {
  TerminateFixedText(image.title);
  TerminateFixedText(image.chapterComment);
  TerminateFixedText(image.position.labelName);
  TerminateFixedText(image.messageBuffers.speaker);
  TerminateFixedText(image.messageBuffers.text);
  for (ChoiceRecord& choice : image.choices) TerminateFixedText(choice.text);
  TerminateFixedText(image.mapMove.group);
  TerminateFixedText(image.mapMove.name);
  TerminateFixedText(image.mapMove.maskName);
  for (MapPointRecord& point : image.mapPoints) {
    TerminateFixedText(point.group);
    TerminateFixedText(point.normalImage);
    TerminateFixedText(point.hoverImage);
    TerminateFixedText(point.pressedImage);
    TerminateFixedText(point.hitImage);
    TerminateFixedText(point.nameGroup);
    TerminateFixedText(point.nameImage);
  }
  for (PictureSaveRec& picture : image.pictures) {
    TerminateFixedText(picture.group);
    TerminateFixedText(picture.name);
  }
  for (char(&name)[kPictureNameSize] : image.dateOverlayNames) TerminateFixedText(name);
  TerminateFixedText(image.bgmName);
  TerminateFixedText(image.voiceName);
  TerminateFixedText(image.speakerName);
  TerminateFixedText(image.heroSurname);
  TerminateFixedText(image.heroGivenName);
}

}  // namespace

bool MakeSavePath(std::string& out, uint32_t slot, uint32_t startMode) {
  host::CreateFolder("SaveData/");
  out = SaveSlotFileName(slot, startMode);
  return true;
}

SaveFileRefusal ReadSaveImageFile(const std::string& path, SaveImageRecord& image) {
  host::File file;
  if (!file.Open(path, host::OpenMode::Read)) return SaveFileRefusal::Unreadable;
  // Checked before the read, so a longer file is refused as well as a shorter one.
  if (file.Size() != static_cast<int64_t>(kSaveImageSize)) return SaveFileRefusal::WrongSize;
  // A short read may leave image partly overwritten, so its content counts only when the result is
  // None.
  if (file.Read(&image, sizeof image) != sizeof image) return SaveFileRefusal::Unreadable;
  return SaveFileRefusal::None;
}

// The first check that fails gives the reason, and a refused image keeps its bytes as they were
// read.
SaveFileRefusal CheckSaveImage(SaveImageRecord& image, const CScriptFile& script) {
  if (!TagIs(image.tag, kSaveTag) || !TagIs(image.productTag, kSaveProductTag)) return SaveFileRefusal::WrongTag;
  // These four are numbers of used entries, so a count equal to the capacity passes: it is a full
  // block, which BuildSaveImage can write.
  if (image.valueStackCount > kSavedValueStackSize) return SaveFileRefusal::ValueStackCount;
  if (image.choiceCount > kSavedChoiceCount) return SaveFileRefusal::ChoiceCount;
  if (image.mapPointCount > kSavedMapPointCount) return SaveFileRefusal::MapPointCount;
  if (image.callCount > kSavedCallCount) return SaveFileRefusal::CallCount;
  // BuildSaveImage writes StartMode into both fields, but a file can hold two different values, so
  // each is tested.
  if (image.startMode >= kSaveStartModeCount || image.startModeAgain >= kSaveStartModeCount) {
    return SaveFileRefusal::StartMode;
  }
  // This value and the next are indexes from 0, so the limit itself is refused: with 5 fonts, 4
  // passes and 5 does not.
  if (image.messageBuffers.TextSize >= kMessageFontCount) return SaveFileRefusal::TextSize;
  if (image.messageBuffers.windowBaseMode >= kWindowBaseCount) return SaveFileRefusal::WindowBase;
  // The position is looked up in the script passed in, so a save made with other script data can
  // fail here.
  if (!script.HasLabelEntry(image.position.label, image.position.entry)) return SaveFileRefusal::NoSuchPosition;
  TerminateTexts(image);
  return SaveFileRefusal::None;
}
