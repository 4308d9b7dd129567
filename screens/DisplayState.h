#pragma once
// What a save keeps of the screen: the three picture slots, the names of the corner date
// display, and the little picture of the screen shown in the save list.
#include <cstddef>
#include <cstdint>

#include "records/PictureSaveRec.h"

// Bits of what showing a picture in a slot found.
enum PictureResult : uint8_t {
  PICTURE_NOT_LOADED = 0x01,  // no such picture, or it could not be read
  PICTURE_SAME_NAMES = 0x02,  // the slot already held the same group and name
};

// Bytes of a record in the save image, little-endian, field by field.
constexpr size_t kPictureSaveRecSize = 140;
void WritePictureSaveRec(const PictureSaveRec& rec, uint8_t* out);
// Reads a record back; names without a NUL inside their field are cut to 63 bytes.
void ReadPictureSaveRec(const uint8_t* in, PictureSaveRec& rec);

