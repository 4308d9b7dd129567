/*
 * Sets up the display object and holds the basic operations on parts and sprites that the screens
 * share. Pictures are looked up first in the update archive, when the player uses it, and then in
 * the regular one. The picture scene draws the slots into BaseImage, while the main scene draws to
 * the virtual screen. A sprite id has meaning only in the scene that gave it out, so each scene
 * has its own release path, and a sprite is taken down before the image it shows is released.
 */
#include "screens/Screen.h"

namespace {

constexpr uint32_t kDefaultScreenWidth = 800;
constexpr uint32_t kDefaultScreenHeight = 600;

}  // namespace

// The hover ids have no initial value in the class, so they are set to none here before anything
// can try to release them.
CScreen::CScreen() {
  for (uint32_t& id : WindowButtonHoverIds) id = kNoSpriteId;
  ForgetBacklogIds();
  Transition.Reset();
}

CScreen::~CScreen() {
  // The scenes point into the images; empty them before the images go.
  OverlayScene.ClearAll();
  MainScene.ClearAll();
  PictureScene.ClearAll();
  TextRenderer.ReleaseFonts();
}

// The result depends on BaseImage and TextImage alone; an archive that does not open or a message
// window that does not load leaves it unchanged.
bool CScreen::InitScreen(host::Window* window, CDibImage* virtualScreen, uint32_t windowSet) {
  ResetAll();
  Window = window;
  TargetScreen = virtualScreen;

  // A missing archive stays closed: every look-up in it finds nothing. The update pair is optional.
  BackArchive.Open("Image/Back_c.pcd");
  ChrArchive.Open("Image/Chr_c.pcd");
  EventArchive.Open("Image/Event_c.pcd");
  SysArchive.Open("Image/Sys_c.pcd");
  AnimeArchive.Open("Image/Anime_c.pcd");
  updateArchiveOpen_ = UpdateArchive.Open("Image/UpData_c.pcd");
  updateAnimeArchiveOpen_ = UpdateAnimeArchive.Open("Image/UpDataAnime_c.pcd");

  // A virtual screen without pixels has no usable size, so the images then fall back to 800 x 600.
  const bool sized = virtualScreen && virtualScreen->HasPixels();
  const uint32_t w = sized ? virtualScreen->GetWidth() : kDefaultScreenWidth;
  const uint32_t h = sized ? virtualScreen->GetHeight() : kDefaultScreenHeight;
  OldImage.Create(window, w, h);
  NewImage.Create(window, w, h);
  BaseImage.Create(window, w, h);
  BaseImage.ClearOpaque(0);
  TextImage.Create(window, w, h);

  LoadMessageWindow(windowSet);
  PictureScene.SetTarget(&BaseImage);
  MainScene.SetTarget(TargetScreen);
  ResetSimScreen();
  return BaseImage.HasPixels() && TextImage.HasPixels();
}

bool CScreen::HasUpdateArchives() const { return updateArchiveOpen_ && updateAnimeArchiveOpen_; }

// Reads the player's flags, not whether the archives opened, and both must be exactly 1; other
// nonzero values count as off.
bool CScreen::UsesUpdateArchives() const {
  return PersistentFlagsRef && PersistentFlagsRef[kUpdateArchivesOpenFlag] == 1 &&
         PersistentFlagsRef[kUseUpdateArchivesFlag] == 1;
}

// An entry missing from the update archive falls through to the given archive. With no archive the
// image is released, so a failed load leaves no earlier picture behind.
int32_t CScreen::LoadPart(CImageArchive* archive, const char* group, const char* name, CMemImage* image) {
  if (!image) return -1;
  if (UsesUpdateArchives()) {
    const int32_t index = image->LoadFromArchive(UpdateArchive, group, name);
    if (index >= 0) return index;
  }
  if (!archive) {
    image->Release();
    return -1;
  }
  return image->LoadFromArchive(*archive, group, name);
}

bool CScreen::LoadAnime(CAnimeArchive* archive, const char* name, CAnimeImage* anime) {
  if (!anime) return false;
  // Once the update archive has the name, its result is final: a failed load there does not fall
  // back to the regular archive.
  if (UsesUpdateArchives() && UpdateAnimeArchive.Find(name)) return anime->Load(&UpdateAnimeArchive, name);
  return anime->Load(archive, name);
}

bool CScreen::LoadPartSprite(CImageArchive* archive, const char* group, const char* name, uint32_t layer,
                             CImagePart* part) {
  if (!part) return false;
  // Also takes the old sprite down, since CreatePartSprite refuses a part that still has one.
  ClearPart(part);
  part->EntryIndex = LoadPart(archive, group, name, &part->Image);
  if (part->EntryIndex == -1) return false;
  CreatePartSprite(part, layer);
  return true;
}

int32_t CScreen::CreatePartSprite(CImagePart* part, uint32_t layer) {
  if (!part || part->SpriteId != kNoSpriteId) return -1;
  // Index -1 means there is no picture, and the part is shown as a plain fill of its colour.
  if (part->EntryIndex == -1) {
    part->SpriteId = PictureScene.AddColorSprite(layer, part->FillColor);
  } else if (part == &BgPart) {
    // A background stands at the top-left corner whatever place its entry gives it.
    const CImage* target = PictureScene.GetTarget();
    const RECT origin = target ? target->rect : RECT{};
    const CMemImage& image = part->Image;
    part->SpriteId = PictureScene.AddSprite(layer, origin.left, origin.top, image.GetRectWidth(),
                                            image.GetRectHeight(), &part->Image, image.rect.left, image.rect.top, 0,
                                            255);
  } else {
    part->SpriteId = PictureScene.AddImageSprite(layer, &part->Image);
  }
  return static_cast<int32_t>(part->SpriteId);
}

void CScreen::ClearPart(CImagePart* part) {
  if (!part) return;
  if (part->SpriteId != kNoSpriteId) PictureScene.RemoveSprite(&part->SpriteId);
  if (part->Image.HasPixels()) {
    part->Image.Release();
    part->EntryIndex = -1;
    part->Group.clear();
    part->Name.clear();
  }
  part->FillColor = 0;
}

void CScreen::SetBgColor(uint8_t index) {
  // The index comes from the script and from save files; the table has three colours.
  if (index >= kBgColorCount) return;
  ClearPart(&BgPart);
  // ClearPart resets the index only for a part that had pixels, and CreatePartSprite makes a
  // colour fill only at -1.
  BgPart.EntryIndex = -1;
  BgPart.FillColor = kBgColorTable[index];
  // Kept with the save, so that a white fill comes back white after a load.
  BgPart.SaveFlag = index;
  CreatePartSprite(&BgPart, Z_BACKGROUND);
}

// For ids of the main scene only: an id from another scene could name an unrelated sprite here.
void CScreen::ReleaseSprite(uint32_t* spriteId) {
  if (!spriteId || *spriteId == kNoSpriteId || *spriteId == 0) return;
  MainScene.RemoveSprite(spriteId);
}

void CScreen::ReleaseOverlaySprite(uint32_t* spriteId) {
  if (!spriteId || *spriteId == kNoSpriteId || *spriteId == 0) return;
  OverlayScene.RemoveSprite(spriteId);
}

void CScreen::ClearImageRect(RECT rect, CImage* image) {
  if (!image) return;
  // Screen coordinates become image coordinates: for an image placed at left 100, a span of 120 to
  // 180 clears columns 20 to 80.
  const RECT& place = image->rect;
  image->FillRectColor(rect.left - place.left, rect.top - place.top, rect.right - place.left,
                       rect.bottom - place.top, 0);
}

// TextImage stands for the screen bounds, so it must have been created before this gives a useful
// result.
RECT CScreen::ClipToScreen(const RECT& rect) const {
  RECT out;
  if (!IntersectRect(out, rect, TextImage.rect)) out = RECT{};
  return out;
}

void CScreen::MarkDirty(const RECT& rect) {
  const RECT r = ClipToScreen(rect);
  if (!RectIsEmpty(r)) MainScene.AddDirtyRect(r.left, r.top, r.right, r.bottom);
}

// TextImage covers the whole screen, so the place on the screen is also the offset into the image.
// A rectangle from -10 to 50 is cut to 0 to 50 and shows the first 50 columns.
uint32_t CScreen::AddTextSprite(uint32_t layer, const RECT& rect) {
  const RECT r = ClipToScreen(rect);
  return MainScene.AddSprite(layer, r.left, r.top, r.right - r.left, r.bottom - r.top, &TextImage, r.left, r.top, 0,
                             255);
}
