// The map screen: the map picture with one picture per point, the point under the cursor
// hovered or pressed with its name, built over the story screen it replaces.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

// A name field of a record that may come from a damaged save: at most its size, with or
// without its terminator.
template <size_t N>
std::string Field(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace

void CScreen::ForgetMapSpriteIds() {
  for (CImagePart& part : Map.points) part.SpriteId = kNoSpriteId;
  for (CImagePart& part : Map.names) part.SpriteId = kNoSpriteId;
  Map.picture.SpriteId = kNoSpriteId;
}

void CScreen::ClearMapScene(CInputState* input) {
  if (input) input->ClearHitAreas();
  MainScene.ClearAnims();
  MainScene.ClearAll();
  ForgetMainSceneIds();
  ReleaseMapParts();
  if (input) input->ClearHitAreas();
}

void CScreen::ReleaseMapParts() {
  ReleaseExtrasPart(Map.picture);
  for (CImagePart& part : Map.points) ReleaseExtrasPart(part);
  for (CImagePart& part : Map.names) ReleaseExtrasPart(part);
  Map.points.clear();
  Map.names.clear();
  Map.pointCount = 0;
}

bool CScreen::BuildMapScreen(host::Window*, CInputState* input, const MapMoveRecord& mapMove,
                             const std::vector<MapPointRecord>& mapPoints) {
  // A period whose low byte is 0 shows the map at once.
  FadeFrames = static_cast<uint8_t>(mapMove.period & 0xFFu);
  FadeCounter = 0;

  // The story's window and text go.
  ClearTextImage();
  ReleaseSprite(&NameFramePart.SpriteId);
  if (MessageWindowUp == 1) {
    ReleaseSprite(&WindowBaseParts[0].SpriteId);
  } else {
    ReleaseSprite(&TextAreaFillSpriteId);
  }
  for (uint32_t& id : WindowButtonHoverIds) ReleaseSprite(&id);

  // The fade starts from the pictures alone, which the map then leaves black.
  if (OldImage.HasPixels() && BaseImage.HasPixels()) {
    std::memcpy(OldImage.GetBits(), BaseImage.GetBits(), std::min(OldImage.GetBuffer().size, BaseImage.GetBuffer().size));
  }
  SetBgColor(0);
  ClearPart(&ChrPart);
  ClearPart(&EventPart);
  ClearMapScene(input);

  Map.pointCount = static_cast<uint32_t>(mapPoints.size());
  // Sized once: the hit areas keep pointers to the hit pictures.
  Map.points.resize(size_t{Map.pointCount} * MAP_POINT_PICTURE_COUNT);
  Map.names.resize(Map.pointCount);
  for (uint32_t i = 0; i < Map.pointCount; ++i) {
    const MapPointRecord& rec = mapPoints[i];
    const std::string group = Field(rec.group);
    const std::string pictures[MAP_POINT_PICTURE_COUNT] = {Field(rec.normalImage), Field(rec.hoverImage),
                                                           Field(rec.pressedImage), Field(rec.hitImage)};
    for (uint32_t k = 0; k < MAP_POINT_PICTURE_COUNT; ++k) {
      LoadSysPart(Map.points[size_t{i} * MAP_POINT_PICTURE_COUNT + k], group, pictures[k]);
    }
    LoadSysPart(Map.names[i], Field(rec.nameGroup), Field(rec.nameImage));
  }
  LoadSysPart(Map.picture, Field(mapMove.group), Field(mapMove.name));
  ShowExtrasPart(Map.picture, kMapPictureLayer);
  for (uint32_t i = 0; i < Map.pointCount; ++i) {
    ShowExtrasPart(Map.points[size_t{i} * MAP_POINT_PICTURE_COUNT + MAP_POINT_NORMAL], kMapPointLayer);
  }

  MainScene.SetTarget(TargetScreen);
  ComposeMainSceneInto(NewImage);
  PrepareMapWipe(mapMove);
  return true;
}

bool CScreen::RegisterMapHits(host::Window* window, CInputState* input) {
  for (uint32_t i = 0; input && i < Map.pointCount; ++i) {
    input->AddHitImage(kFirstMapHit + i, &Map.points[size_t{i} * MAP_POINT_PICTURE_COUNT + MAP_POINT_HIT].Image, true);
  }
  Map.lastSelected = -1;
  Map.lastHeld = 0;
  MainScene.Render(window);
  return false;
}

bool CScreen::DrawMapEntries(host::Window* window, CInputState* input, const std::vector<MapPointRecord>&) {
  const int32_t selected = input ? input->GetSelectedId() : 0;
  const uint32_t held = input && input->HeldBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE ? 1 : 0;
  // The points change only with the selection or the press; the frame is rendered either way.
  if (selected != Map.lastSelected || held != Map.lastHeld) {
    Map.lastSelected = selected;
    Map.lastHeld = held;
    for (uint32_t i = 0; i < Map.pointCount; ++i) {
      CImagePart* pictures = &Map.points[size_t{i} * MAP_POINT_PICTURE_COUNT];
      ReleaseSprite(&pictures[MAP_POINT_NORMAL].SpriteId);
      ReleaseSprite(&Map.names[i].SpriteId);
      const bool isSelected = selected == static_cast<int32_t>(kFirstMapHit + i);
      CImagePart& shown = pictures[isSelected ? (held ? MAP_POINT_PRESSED : MAP_POINT_HOVER) : MAP_POINT_NORMAL];
      pictures[MAP_POINT_NORMAL].SpriteId = DrawPartInto(shown, shown.Image.rect, kMapPointLayer);
      if (isSelected) ShowExtrasPart(Map.names[i], kMapNameLayer);
    }
  }
  MainScene.Render(window);
  return false;
}
