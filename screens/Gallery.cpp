// The picture gallery: a page of entries, locked or unlocked by the seen lists, the page
// buttons, the return button and, by StartMode, the music-room button or the track list.
#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

const std::string& GalleryGroup() { return SJ("ギャラリー2"); }

// The return button's group by StartMode.
const std::string& ReturnGroup(uint32_t startMode) {
  // Modes 0 and 2 have a group of their own; 1 and any other value share the default.
  switch (startMode) {
    case 0:
      return SJ("音楽QK");
    case 2:
      return SJ("ギャラリー18");
    default:
      return SJ("音楽2");
  }
}

// The range is half open, and the comparison is signed so that a negative id falls below it
// instead of wrapping to a large number.
bool InRange(int32_t id, uint32_t first, uint32_t count) {
  return id >= static_cast<int32_t>(first) && id < static_cast<int32_t>(first + count);
}

}  // namespace

// Used both to start a build and to close. Without resetEntries the thumbnails still go, but each
// entry's state, seen variants and rectangle stay, which is what the two closes for the viewer ask
// for.
void CScreen::ReleaseGalleryParts(bool resetEntries) {
  ExtrasScreenState& x = Extras;
  ReleaseExtrasPart(x.background);
  ReleaseExtrasPart(x.hoverFrame);
  ReleaseExtrasPart(x.pressedFrame);
  ReleaseSprite(&x.frameSpriteId);
  for (GalleryPageButton& page : x.pages) {
    // The build marks pages only up to the first missing one, so marks left from an earlier build
    // would show buttons that have no picture.
    page.used = 0;
    ReleaseExtrasPart(page.normal);
    ReleaseExtrasPart(page.selected);
  }
  for (GalleryEntrySlot& entry : x.entries) {
    ReleaseExtrasPart(entry.thumbnail);
    if (!resetEntries) continue;
    entry.state = GALLERY_ENTRY_NONE;
    for (uint8_t& seen : entry.variantSeen) seen = 0;
    entry.selectRect = RECT{};
  }
  // No selection is remembered, so the next step treats any id other than -1 as a change and draws
  // its frame afresh.
  x.hoveredEntry = -1;
  x.hoveredPressed = false;
  ReleaseExtrasPart(x.viewerPicture);
  ReleaseExtrasPart(x.viewerCharacter);
  ReleaseExtrasPart(x.returnHover);
  ReleaseExtrasPart(x.returnPressed);
  ReleaseSprite(&x.returnSpriteId);
  ReleaseTrackTitles();
  ReleaseMusicButton();
  ReleaseTrackMark();
  for (MusicTrackSlot& track : x.tracks) track = MusicTrackSlot{};
  for (CImagePart& frame : x.panelFrames) ReleaseExtrasPart(frame);
  ReleaseSprite(&x.panelSpriteId);
}

// Builds both forms of the gallery: everything is released, then loaded, then shown, and
// FinishExtrasBuild ends it with the fade. withTracks chooses between the track list and the
// music-room button, and the hit, step and close methods used afterwards must be those of the same
// form.
void CScreen::BuildGalleryScreen(const std::vector<NamePairRecord>& eventSeenList,
                                 const std::vector<NamePairRecord>& characterSeenList, int32_t currentTrack,
                                 uint32_t page, uint32_t startMode, uint8_t fadeFrames, bool withTracks) {
  ExtrasScreenState& x = Extras;
  BeginExtrasBuild();
  ReleaseGalleryParts(true);

  const std::string& group = GalleryGroup();
  LoadSysPart(x.background, group, SJ("背景"));
  LoadSysPart(x.hoverFrame, group, "sct");
  LoadSysPart(x.pressedFrame, group, "clc");
  // The table must have been set before the build, as the pointer is used without a check.
  const GalleryTable& table = *x.gallery;
  for (uint32_t p = 0; p < kGalleryPageCount; ++p) {
    const GalleryPageRec& rec = table.pages[p];
    // The first page that does not exist or has no button ends the list, so a page filled in after
    // a gap is not reached.
    if (rec.exists == 0 || rec.button.Empty()) break;
    x.pages[p].used = 1;
    LoadSysPart(x.pages[p].normal, rec.button);
    LoadSysPart(x.pages[p].selected, rec.selected);
  }

  GalleryUnlocks unlocks;
  // On false (a page out of range or not existing, or an entry of unknown kind) the entries keep
  // the empty state set by the release above: no thumbnails and no hit areas. On true the page is
  // known to be in range, so indexing the table with it below is sound.
  if (CheckGalleryUnlocks(table, eventSeenList, characterSeenList, page, unlocks)) {
    for (uint32_t e = 0; e < kGalleryEntryCount; ++e) {
      GalleryEntrySlot& entry = x.entries[e];
      const GalleryEntryRec& rec = table.pages[page].entries[e];
      // An entry without variants stays GALLERY_ENTRY_NONE and gets no thumbnail. One with two
      // variants, only the second of them seen, is unlocked with variantSeen 0, 1.
      entry.state = unlocks.state[e];
      for (uint32_t v = 0; v < kGalleryVariantCount; ++v) entry.variantSeen[v] = unlocks.variantSeen[e][v];
      if (entry.state == GALLERY_ENTRY_UNLOCKED) LoadSysPart(entry.thumbnail, rec.unlocked);
      if (entry.state == GALLERY_ENTRY_LOCKED) LoadSysPart(entry.thumbnail, rec.locked);
      entry.selectRect = ReadSysRect(rec.selectRect);
    }
  }

  LoadTrackTitles();
  LoadSysPart(x.returnHover, ReturnGroup(startMode), "sct_rtn");
  LoadSysPart(x.returnPressed, ReturnGroup(startMode), "clc_rtn");
  if (withTracks) {
    LoadTrackRects();
    LoadTrackMark();
  } else {
    LoadMusicButton(startMode);
  }

  ShowExtrasPart(x.background, Z_EXTRAS_BASE);
  for (uint32_t p = 0; p < kGalleryPageCount; ++p) {
    if (x.pages[p].used) ShowExtrasPart(x.pages[p].normal, Z_EXTRAS_PICTURE);
  }
  // Remembered so that the steps redraw the page mark only once the page differs from the one
  // built.
  x.shownPage = page;
  if (page < kGalleryPageCount && x.pages[page].used) ShowExtrasPart(x.pages[page].selected, Z_EXTRAS_MARK);
  for (GalleryEntrySlot& entry : x.entries) {
    if (entry.state != GALLERY_ENTRY_NONE) ShowExtrasPart(entry.thumbnail, Z_EXTRAS_PICTURE);
  }
  ShowTrackTitle(currentTrack);
  FinishExtrasBuild(fadeFrames);
}

void CScreen::BuildGallery(host::Window*, const std::vector<NamePairRecord>& eventSeenList,
                           const std::vector<NamePairRecord>& characterSeenList, int32_t currentTrack, uint32_t page,
                           uint32_t startMode, uint8_t fadeFrames) {
  BuildGalleryScreen(eventSeenList, characterSeenList, currentTrack, page, startMode, fadeFrames, false);
}

void CScreen::BuildGalleryWithTracks(host::Window*, const std::vector<NamePairRecord>& eventSeenList,
                                     const std::vector<NamePairRecord>& characterSeenList, int32_t currentTrack,
                                     uint32_t page, uint32_t startMode, uint8_t fadeFrames) {
  BuildGalleryScreen(eventSeenList, characterSeenList, currentTrack, page, startMode, fadeFrames, true);
}

void CScreen::RegisterGalleryHits(host::Window*, CInputState* input) {
  if (!input) return;
  for (uint32_t e = 0; e < kGalleryEntryCount; ++e) {
    const GalleryEntrySlot& entry = Extras.entries[e];
    // A locked entry shows its thumbnail but gets no hit area, so it can be neither hovered nor
    // chosen. The id is the first entry's id plus the index, which the step subtracts again.
    if (entry.state != GALLERY_ENTRY_UNLOCKED) continue;
    const RECT& r = entry.selectRect;
    input->AddHitRect(HIT_GALLERY_FIRST_ENTRY + e, r.left, r.top, r.right, r.bottom);
  }
  for (uint32_t p = 0; p < kGalleryPageCount; ++p) {
    if (Extras.pages[p].used) input->AddHitImage(HIT_GALLERY_FIRST_PAGE + p, &Extras.pages[p].normal.Image, false);
  }
  // The hover picture also serves as the hit shape, since the button has no resting picture among
  // the loaded parts.
  input->AddHitImage(HIT_GALLERY_RETURN, &Extras.returnHover.Image, false);
  // The music-room button of StartMode 0 and 1 (the gallery with tracks has none loaded).
  RegisterMusicButtonHit(input);
}

void CScreen::RegisterGalleryWithTracksHits(host::Window* window, CInputState* input) {
  RegisterGalleryHits(window, input);
  RegisterTrackHits(input);
}

// The part of a step that both forms share. It changes sprites only; the callers render
// afterwards. A new page moves just the button mark here, while the thumbnails and rectangles stay
// those of the last build.
void CScreen::StepGalleryCommon(CInputState* input, int32_t currentTrack, uint32_t page, bool pressed) {
  ExtrasScreenState& x = Extras;
  const int32_t selected = input ? input->GetSelectedId() : 0;
  // The entry frame follows the pointer; it changes only when the entry or the press does.
  if (selected != x.hoveredEntry || pressed || x.hoveredPressed) {
    // hoveredPressed covers the step in which a press ends: the entry is the same and pressed is
    // already false, yet the pressed frame must give way to the hover frame.
    ReleaseSprite(&x.frameSpriteId);
    if (InRange(selected, HIT_GALLERY_FIRST_ENTRY, kGalleryEntryCount)) {
      // InRange has passed, so the subtraction gives a valid index: the first entry's id plus 3
      // selects entries[3].
      const RECT& at = x.entries[static_cast<uint32_t>(selected) - HIT_GALLERY_FIRST_ENTRY].selectRect;
      x.frameSpriteId = DrawPartInto(pressed ? x.pressedFrame : x.hoverFrame, at, Z_EXTRAS_MARK);
    }
    // Despite its name this holds the whole selected id, whatever it belongs to, not an entry
    // index.
    x.hoveredEntry = selected;
    x.hoveredPressed = pressed;
  }
  if (page != x.shownPage) {
    for (GalleryPageButton& button : x.pages) ReleaseSprite(&button.selected.SpriteId);
    // A page out of range or unused leaves no mark, and it is still remembered below, so the steps
    // do not try it again.
    if (page < kGalleryPageCount && x.pages[page].used) ShowExtrasPart(x.pages[page].selected, Z_EXTRAS_MARK);
    x.shownPage = page;
  }
  ShowTrackTitle(currentTrack);
  DrawGalleryReturnFace(selected, pressed);
}

void CScreen::DrawGalleryReturnFace(int32_t selected, bool pressed) {
  // Taken down and drawn anew on each step, so no change of selection or press has to be tracked
  // for this button.
  ReleaseSprite(&Extras.returnSpriteId);
  if (selected != static_cast<int32_t>(HIT_GALLERY_RETURN)) return;
  CImagePart& face = pressed ? Extras.returnPressed : Extras.returnHover;
  Extras.returnSpriteId = DrawPartInto(face, face.Image.rect, Z_EXTRAS_LABEL);
}

void CScreen::StepGallery(host::Window* window, CInputState* input, int32_t currentTrack, uint32_t page) {
  // Decided once and passed on, so that the entry frame, the return button and the music button
  // agree on the press within one frame.
  const bool pressed = DecideHeldOrReleased(input);
  StepGalleryCommon(input, currentTrack, page, pressed);
  UpdateMusicButtonHover(true, input ? input->GetSelectedId() : 0, pressed);
  MainScene.Render(window);
}

void CScreen::StepGalleryWithTracks(host::Window* window, CInputState* input, int32_t currentTrack, uint32_t page) {
  const bool pressed = DecideHeldOrReleased(input);
  StepGalleryCommon(input, currentTrack, page, pressed);
  UpdateTrackHover(input ? input->GetSelectedId() : 0, pressed);
  MainScene.Render(window);
}

// Goes over every possible id instead of asking the entries and pages which were registered: the
// closes release the parts first, and by then the used marks, and in a full close the states too,
// are cleared.
void CScreen::RemoveGalleryHits(CInputState* input, bool withTracks) {
  if (!input) return;
  for (uint32_t e = 0; e < kGalleryEntryCount; ++e) input->RemoveHitArea(HIT_GALLERY_FIRST_ENTRY + e);
  for (uint32_t p = 0; p < kGalleryPageCount; ++p) input->RemoveHitArea(HIT_GALLERY_FIRST_PAGE + p);
  input->RemoveHitArea(HIT_GALLERY_RETURN);
  if (withTracks) {
    RemoveTrackHits(input);
  } else {
    RemoveMusicButtonHit(input);
  }
}

void CScreen::CloseGallery(host::Window*, CInputState* input) {
  ClearScenes();
  ReleaseGalleryParts(true);
  RemoveGalleryHits(input, false);
}

void CScreen::CloseGalleryWithTracks(host::Window*, CInputState* input) {
  ClearScenes();
  ReleaseGalleryParts(true);
  RemoveGalleryHits(input, true);
}

void CScreen::CloseGalleryForViewer(host::Window*, CInputState* input) {
  ClearScenes();
  // The kept entry data lasts until the next build or full close, both of which release with true.
  ReleaseGalleryParts(false);
  RemoveGalleryHits(input, false);
}

void CScreen::CloseGalleryWithTracksForViewer(host::Window*, CInputState* input) {
  ClearScenes();
  ReleaseGalleryParts(false);
  RemoveGalleryHits(input, true);
}
