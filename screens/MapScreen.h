#pragma once
// What the display object keeps for the map screen: four pictures and a name per point,
// the map picture, and what the last frame drew.
#include <cstdint>
#include <vector>

#include "screens/ImagePart.h"

constexpr uint32_t kFirstMapHit = 1000;  // + point
// Decisions are taken on ids 1000 to 1020 only: the first 21 points can be chosen.
constexpr uint32_t kChoosableMapPoints = 21;

// A point's pictures, in their order in the point array.
enum MapPointPicture : uint32_t {
  MAP_POINT_NORMAL = 0,
  MAP_POINT_HOVER = 1,
  MAP_POINT_PRESSED = 2,
  MAP_POINT_HIT = 3,  // its opaque pixels are the point's hit area; never shown
  MAP_POINT_PICTURE_COUNT = 4,
};

// Layers of the map on the main scene.
constexpr uint32_t kMapPictureLayer = 100;
constexpr uint32_t kMapPointLayer = 200;
constexpr uint32_t kMapNameLayer = 201;

struct MapScreenState {
  // Four per point; the point's sprite, whichever picture it shows, is the first one's.
  std::vector<CImagePart> points;
  std::vector<CImagePart> names;
  CImagePart picture;
  uint32_t pointCount = 0;
  int32_t lastSelected = -1;
  uint32_t lastHeld = 0;
  // The wipe of this map is ready to run (a mask wipe of a known effect was set up).
  uint8_t wipeReady = 0;
};
