#pragma once
#include <cstdint>
#include <string>

#include "graphics/Image.h"
#include "graphics/SpriteScene.h"

// A named image part of a layout: its pixels and place on the screen come from the archive
// entry; the sprite that shows it, if any; and, for the background slot, the colour shown
// when there is no picture.
class CImagePart {
 public:
  CMemImage Image;
  int32_t EntryIndex = -1;            // archive entry last loaded, -1 none
  uint32_t SpriteId = kNoSpriteId;    // sprite showing the part
  uint8_t SaveFlag = 0;               // carried into the save image
  uint32_t FillColor = 0;             // 0xAARRGGBB
  std::string Group;                  // picture slots and the date overlay only
  std::string Name;

  // Sprite -1, entry -1, no pixels, no names (the sprite itself is not taken down).
  void Reset() {
    SpriteId = kNoSpriteId;
    EntryIndex = -1;
    Image.Release();
    Group.clear();
    Name.clear();
  }
};
