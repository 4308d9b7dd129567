#pragma once
// What a save keeps of the screen: the three picture slots, the names of the corner date
// display and the size of the thumbnail.
#include <cstddef>
#include <cstdint>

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
static_assert(sizeof(PictureSaveRec) == 140, "the saved layout");
static_assert(offsetof(PictureSaveRec, name) == 64 && offsetof(PictureSaveRec, entryIndex) == 128 &&
                  offsetof(PictureSaveRec, spriteId) == 132 && offsetof(PictureSaveRec, flag) == 136,
              "the saved layout");

// The corner date display's group, then the names of its parts 1 to 4.
constexpr size_t kDateOverlayNameCount = 5;
constexpr size_t kDateOverlayNamesSize = kDateOverlayNameCount * kPictureNameSize;

// The thumbnail of a save.
constexpr uint32_t kThumbnailWidth = 80;
constexpr uint32_t kThumbnailHeight = 60;
