// What the extras screens and the map share: loading and showing parts of the system
// archive, the start and end of a build, and the sprite ids kept for them.
#include "graphics/BlendKernels.h"
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

// Drops ids without removing sprites, so the scene has to be emptied separately or its sprites
// could no longer be released through them.
template <size_t N>
void ForgetIds(CImagePart (&parts)[N]) {
  for (CImagePart& part : parts) part.SpriteId = kNoSpriteId;
}

}  // namespace

// Images, entry indices and hover records such as hoveredEntry keep their values. A new sprite id
// in ExtrasScreenState needs its own reset here.
void CScreen::ForgetExtrasSpriteIds() {
  ExtrasScreenState& x = Extras;
  ForgetIds(x.menu);
  x.background.SpriteId = x.hoverFrame.SpriteId = x.pressedFrame.SpriteId = kNoSpriteId;
  x.frameSpriteId = kNoSpriteId;
  for (GalleryPageButton& page : x.pages) page.normal.SpriteId = page.selected.SpriteId = kNoSpriteId;
  for (GalleryEntrySlot& entry : x.entries) entry.thumbnail.SpriteId = kNoSpriteId;
  x.viewerPicture.SpriteId = x.viewerCharacter.SpriteId = kNoSpriteId;
  x.returnHover.SpriteId = x.returnPressed.SpriteId = x.returnSpriteId = kNoSpriteId;
  ForgetIds(x.musicButton);
  x.musicButtonSpriteId = kNoSpriteId;
  ForgetIds(x.titles);
  x.mark.SpriteId = kNoSpriteId;
  ForgetIds(x.panelFrames);
  x.panelSpriteId = kNoSpriteId;
  for (ReplaySceneSlot& scene : x.scenes) scene.image.SpriteId = kNoSpriteId;
  for (ReplayEndingSlot& ending : x.endings) {
    ending.normal.SpriteId = ending.selected.SpriteId = ending.pressed.SpriteId = kNoSpriteId;
  }
  x.wallpaper.SpriteId = x.sceneHover.SpriteId = x.scenePressed.SpriteId = kNoSpriteId;
  x.replayReturnHover.SpriteId = x.replayReturnPressed.SpriteId = kNoSpriteId;
  x.sceneFrameSpriteId = x.replayReturnSpriteId = kNoSpriteId;
  ForgetIds(x.hiddenParts);
  ForgetIds(x.hiddenEntries);
  ForgetMapSpriteIds();
}

// The outgoing screen is copied before the scenes are cleared, as the fade needs it as its old
// picture.
void CScreen::BeginExtrasBuild() {
  CopyScreenInto(OldImage);
  ClearScenes();
}

// Call this after the opening parts are shown: NewImage is composed here, so a sprite added later
// is missing from it.
void CScreen::FinishExtrasBuild(uint8_t fadeFrames) {
  MainScene.SetTarget(TargetScreen);
  ComposeMainSceneInto(NewImage);
  FadeFrames = fadeFrames;
  FadeCounter = 0;
}

// An empty group counts as a failed load. On failure the image is released, so an earlier picture
// can't be shown in its place. SpriteId is left alone.
bool CScreen::LoadSysPart(CImagePart& part, const std::string& group, const std::string& name) {
  part.EntryIndex = group.empty() ? -1 : LoadPart(&SysArchive, group.c_str(), name.c_str(), &part.Image);
  if (part.EntryIndex == -1) part.Image.Release();
  return part.EntryIndex != -1;
}

// Any failure gives an all-zero rectangle, which DrawPartInto rejects as empty.
RECT CScreen::ReadSysRect(const NamedPart& named) {
  RECT rect{};
  if (named.Empty() || !SysArchive.GetRect(&rect, named.group.c_str(), named.name.c_str())) return RECT{};
  return rect;
}

// The sprite goes first because it was added with a pointer to this image.
void CScreen::ReleaseExtrasPart(CImagePart& part) {
  ReleaseSprite(&part.SpriteId);
  part.Image.Release();
  part.EntryIndex = -1;
}

// Repeated calls leave one sprite for the part, and a part without pixels ends with none.
void CScreen::ShowExtrasPart(CImagePart& part, uint32_t layer) {
  ReleaseSprite(&part.SpriteId);
  if (part.Image.HasPixels()) part.SpriteId = MainScene.AddImageSprite(layer, &part.Image);
}

// The id is returned and not stored in the part, so the caller has to keep and release it. A
// rectangle from (100, 50) to (180, 110) makes a sprite of 80 by 60.
uint32_t CScreen::DrawPartInto(CImagePart& part, const RECT& rect, uint32_t layer) {
  if (!part.Image.HasPixels() || rect.right <= rect.left || rect.bottom <= rect.top) return kNoSpriteId;
  return MainScene.AddSprite(layer, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, &part.Image,
                             part.Image.rect.left, part.Image.rect.top, BLEND_ALPHA, 255);
}

// Counting the release as well keeps the pressed face up on the frame where the key is let go.
bool CScreen::DecideHeldOrReleased(CInputState* input) {
  return input && (input->HeldBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE ||
                   input->ReleasedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE);
}
