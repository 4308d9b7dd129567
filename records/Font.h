#pragma once
// A font as the settings store it and the text renderer makes it, and the colour form
// the settings use. Both are stored in "SaveData/System.dat" as they are in memory.
#include <cstddef>
#include <cstdint>

// Colour as 0x00BBGGRR (red in the low byte).
using ColorRef = uint32_t;

// A font description (60 bytes): height, weight, character set, pitch and face.
struct LogFont {
  int32_t height;
  int32_t width;
  int32_t escapement;
  int32_t orientation;
  int32_t weight;
  uint8_t italic;
  uint8_t underline;
  uint8_t strikeOut;
  uint8_t charSet;
  uint8_t outPrecision;
  uint8_t clipPrecision;
  uint8_t quality;
  uint8_t pitchAndFamily;
  char faceName[32];
};

static_assert(sizeof(LogFont) == 60, "font description layout");
static_assert(offsetof(LogFont, weight) == 16 && offsetof(LogFont, charSet) == 23 &&
                  offsetof(LogFont, pitchAndFamily) == 27 && offsetof(LogFont, faceName) == 28,
              "font description layout");
