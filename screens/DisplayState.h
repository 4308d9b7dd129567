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

// Shrinks src (w x h) by scale < 1 into dst (dw x dh, pitch dw) at its top-left: each
// output pixel is the opaque average of the inv x inv source block it starts (inv = 1 /
// scale). Writes at most dw x dh pixels; false for a missing buffer, a size below 1 or a
// scale outside (0, 1).
bool ShrinkByBoxAverage(const uint32_t* src, int32_t w, int32_t h, uint32_t* dst, int32_t dw, int32_t dh,
                        double scale);
