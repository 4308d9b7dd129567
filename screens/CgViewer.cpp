// The gallery's viewer: an entry's seen pictures, one after another, full screen.
#include "screens/Screen.h"

bool CScreen::ShowNextCgVariant(host::Window*, uint32_t page, uint32_t entry, uint32_t* variant, uint8_t fadeFrames) {
  if (!variant || page >= kGalleryPageCount || entry >= kGalleryEntryCount) return false;
  const GalleryEntrySlot& slot = Extras.entries[entry];
  uint32_t v = *variant;
  while (v < kGalleryVariantCount && !slot.variantSeen[v]) ++v;
  if (v >= kGalleryVariantCount) return false;

  BeginExtrasBuild();
  // The gallery's pictures go; the entries keep what the seen lists unlocked.
  ReleaseGalleryParts(false);
  const GalleryEntryRec& rec = Extras.gallery->pages[page].entries[entry];
  const GalleryVariant& picture = rec.variants[v];
  // An empty label stands for the group's first picture.
  const char* item = picture.label.empty() ? nullptr : picture.label.c_str();
  CImagePart& shown = Extras.viewerPicture;
  if (rec.kind == GALLERY_CHARACTER) {
    if (!rec.background.Empty()) {
      shown.EntryIndex = LoadPart(&BackArchive, rec.background.group.c_str(), rec.background.name.c_str(), &shown.Image);
      ShowExtrasPart(shown, Z_VIEWER_PICTURE);
    }
    CImagePart& character = Extras.viewerCharacter;
    character.EntryIndex = LoadPart(&ChrArchive, picture.picture.c_str(), item, &character.Image);
    ShowExtrasPart(character, Z_VIEWER_CHARACTER);
  } else {
    shown.EntryIndex = LoadPart(&EventArchive, picture.picture.c_str(), item, &shown.Image);
    ShowExtrasPart(shown, Z_VIEWER_PICTURE);
  }
  FinishExtrasBuild(fadeFrames);
  *variant = v + 1;
  return true;
}

void CScreen::CloseCgViewer(host::Window*) {
  ClearScenes();
  ReleaseExtrasPart(Extras.viewerPicture);
  ReleaseExtrasPart(Extras.viewerCharacter);
}
