#pragma once
// What a save keeps of the screen: the three picture slots, the names of the corner date
// display, and the little picture of the screen shown in the save list.
#include <cstddef>
#include <cstdint>

// Bits of what showing a picture in a slot found.
enum PictureResult : uint8_t {
  PICTURE_NOT_LOADED = 0x01,  // no such picture, or it could not be read
  PICTURE_SAME_NAMES = 0x02,  // the slot already held the same group and name
};

constexpr size_t kPictureNameSize = 64;

// One picture slot in the save image (background, character, event, in that order).
struct PictureSaveRec {
  char group[kPictureNameSize] = {};  // NUL-terminated
  char name[kPictureNameSize] = {};
  int32_t entryIndex = -1;  // -1 none
  int32_t spriteId = -1;    // -1 none
  uint8_t flag = 0;         // the fill colour of a background without a picture
  uint8_t padding[3] = {};
};

// Bytes of a record in the save image, little-endian, field by field.
constexpr size_t kPictureSaveRecSize = 140;
void WritePictureSaveRec(const PictureSaveRec& rec, uint8_t* out);
// Reads a record back; names without a NUL inside their field are cut to 63 bytes.
void ReadPictureSaveRec(const uint8_t* in, PictureSaveRec& rec);

// The corner date display's group, then the names of its parts 1 to 4.
constexpr size_t kDateOverlayNameCount = 5;
constexpr size_t kDateOverlayNamesSize = kDateOverlayNameCount * kPictureNameSize;

// The thumbnail of a save.
constexpr uint32_t kThumbnailWidth = 80;
constexpr uint32_t kThumbnailHeight = 60;
