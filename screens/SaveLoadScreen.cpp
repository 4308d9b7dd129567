// The save and load screens over the game: opened with a fade from the game screen,
// paged with short fades, and closed with a fade back; their hit areas are the ten tabs
// and the ten rows.
#include <algorithm>
#include <cstdio>

#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr uint8_t kOpenCloseFrames = 15;

// Tabs count from one in the archive: page 0 is "data01" and page 9 is "data10".
std::string TabName(uint32_t page) {
  char name[16];
  std::snprintf(name, sizeof name, "data%02u", page + 1);
  return name;
}

}  // namespace

void CScreen::ForgetSaveLoadSprites() {
  ReleaseOverlaySprite(&SaveBasePart.SpriteId);
  ReleaseOverlaySprite(&SaveHeadingPart.SpriteId);
  for (CImagePart& part : SaveTabParts) ReleaseOverlaySprite(&part.SpriteId);
  for (CImagePart& part : SaveThumbParts) ReleaseOverlaySprite(&part.SpriteId);
  ReleaseOverlaySprite(&SaveNewPart.SpriteId);
  ReleaseOverlaySprite(&SaveTextSpriteId);
}

// Loads the parts, builds the page and leaves the two ends of the fade in OldImage and NewImage;
// the frames of the fade are run by a separate step. The result is false even when the screen was
// built.
bool CScreen::OpenSaveLoadScreen(host::Window*, CInputState*, uint32_t page, uint32_t lastSlot, bool isSave,
                                 uint32_t startMode) {
  // The sprites use the part images that are loaded again below, so the scene is emptied first.
  OverlayScene.ClearAnims();
  OverlayScene.ClearAll();
  ForgetSaveLoadSprites();
  SaveScreenPage = page;
  SaveScreenLastSlot = lastSlot;
  const char* group = LayoutGroup(LAYOUT_SAVE_LOAD, startMode);
  SaveBasePart.EntryIndex = LoadPart(&SysArchive, group, "base", &SaveBasePart.Image);
  SaveHeadingPart.EntryIndex = LoadPart(&SysArchive, group, isSave ? "save" : "load", &SaveHeadingPart.Image);
  for (uint32_t i = 0; i < kSavePageCount; ++i) {
    SaveTabParts[i].SpriteId = kNoSpriteId;
    SaveTabParts[i].EntryIndex = LoadPart(&SysArchive, group, TabName(i).c_str(), &SaveTabParts[i].Image);
  }
  SaveNewPart.EntryIndex = LoadPart(&SysArchive, group, "NEW", &SaveNewPart.Image);

  BuildSavePage(page, startMode);
  CopyScreenInto(OldImage);
  PlaceSavePageSprites(page, lastSlot, startMode);
  // ChangeSavePage does not set the target again and relies on this call.
  OverlayScene.SetTarget(TargetScreen);
  OverlayScene.ComposeTo(&NewImage);
  FadeFrames = kOpenCloseFrames;
  FadeCounter = 0;
  return false;
}

// Builds only the rows again and reuses the base, heading, tabs and mark that OpenSaveLoadScreen
// loaded, so the screen must be open. With force 1 the current page is built again too, which
// reads its slot files afresh.
bool CScreen::ChangeSavePage(host::Window*, uint32_t page, uint32_t lastSlot, uint32_t startMode, uint8_t force,
                             uint8_t frames) {
  if (page == SaveScreenPage && force != 1) return false;
  OverlayScene.ClearAnims();
  OverlayScene.ClearAll();
  SaveScreenPage = page;
  SaveScreenLastSlot = lastSlot;
  ForgetSaveLoadSprites();
  BuildSavePage(page, startMode);
  CopyScreenInto(OldImage);
  PlaceSavePageSprites(page, lastSlot, startMode);
  OverlayScene.ComposeTo(&NewImage);
  // A count of 0 becomes 1, so the fade has at least one frame.
  FadeFrames = std::max<uint8_t>(frames, 1);
  FadeCounter = 0;
  return true;
}

// Needs the tab images from OpenSaveLoadScreen and the rectangles from BuildSavePage. Tab 3 gets
// id 2103 and row 4 gets 2114; a row's id gives its place on the page, not its slot.
void CScreen::RegisterSaveLoadHits(host::Window*, CInputState* input, uint32_t) {
  if (!input) return;
  for (uint32_t i = 0; i < kSavePageCount; ++i) {
    if (SaveTabParts[i].Image.HasPixels()) input->AddHitImage(kSaveTabHit + i, &SaveTabParts[i].Image, false);
  }
  for (uint32_t row = 0; row < kSaveRowCount; ++row) {
    // Rows are registered whether or not they have a file, so an empty slot can be picked as well.
    const RECT& r = SaveDataRects[row];
    if (!RectIsEmpty(r)) input->AddHitRect(kSaveRowHit + row, r.left, r.top, r.right, r.bottom);
  }
}

void CScreen::DrawSaveLoadScreen(host::Window* window, CInputState*, uint32_t) { OverlayScene.Render(window); }

void CScreen::CloseSaveLoadScreen(host::Window*, CInputState* input) {
  if (input) {
    // One loop covers both groups because the row ids follow directly on the tab ids: 2100 to
    // 2109, then 2110 to 2119.
    for (uint32_t id = kSaveTabHit; id < kSaveRowHit + kSaveRowCount; ++id) input->RemoveHitArea(id);
  }
  FadeFrames = kOpenCloseFrames;
  FadeCounter = 0;
  // The save screen must be copied while it is still the one shown; the main scene is then marked
  // dirty as a whole so that all of it is composed, not just its pending changes.
  CopyScreenInto(OldImage);
  MainScene.SetTarget(TargetScreen);
  MarkWholeScreenDirty();
  MainScene.ComposeTo(&NewImage);
}

// The sprites go first because they show the images released after them.
void CScreen::ResetSaveLoadScreen(host::Window*) {
  ForgetSaveLoadSprites();
  for (CImagePart* part : {&SaveBasePart, &SaveHeadingPart, &SaveNewPart}) part->Reset();
  for (CImagePart& part : SaveTabParts) part.Reset();
  for (CImagePart& part : SaveThumbParts) part.Reset();
  SaveTextLayer.Release();
  std::fill(std::begin(saveRowShown_), std::end(saveRowShown_), false);
  SaveScreenLastSlot = UINT32_MAX;  // no mark until the screen opens again
}
