// The music room's track list (titles, hit and mark rectangles, the mark) and the
// music-room button, shared by the music panel and the gallery with tracks.
#include "host/Text.h"
#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

const std::string& TrackGroup() { return SJ("音楽2"); }

// Each hover part is followed by its pressed part, because UpdateMusicButtonHover adds 1 for a
// press.
constexpr const char* kMusicButtonNames[MUSIC_BUTTON_PART_COUNT] = {"before_sct_list", "before_clc_list",
                                                                    "after_sct_list", "after_clc_list"};

}  // namespace

// Null means the StartMode has no panel; callers then load no frames and no button.
const std::string* MusicPanelGroup(uint32_t startMode) {
  if (startMode == 0) return &SJ("音楽QK");
  if (startMode == 1) return &SJ("音楽2");
  return nullptr;
}

void CScreen::LoadTrackTitles() {
  ReleaseTrackTitles();
  for (uint32_t k = 0; k < kMusicTrackCount; ++k) {
    const MusicTrackRec& rec = Extras.music->tracks[k];
    // The first empty title ends the list, and RegisterTrackHits stops at the same place.
    if (rec.title.Empty()) break;
    LoadSysPart(Extras.titles[k], rec.title);
  }
}

void CScreen::ReleaseTrackTitles() {
  for (CImagePart& title : Extras.titles) ReleaseExtrasPart(title);
  // Forgets the shown track, so that asking for the same one after a reload draws it again.
  Extras.shownTitle = -1;
}

void CScreen::ShowTrackTitle(int32_t track) {
  ExtrasScreenState& x = Extras;
  // Called every frame by StepMusicRoom, so an unchanged track must cost nothing.
  if (track == x.shownTitle) return;
  if (x.shownTitle >= 0 && x.shownTitle < static_cast<int32_t>(kMusicTrackCount)) {
    ReleaseSprite(&x.titles[x.shownTitle].SpriteId);
  }
  // A track the list does not have shows no title.
  x.shownTitle = track;
  if (track < 0 || track >= static_cast<int32_t>(kMusicTrackCount)) return;
  ShowExtrasPart(x.titles[track], Z_EXTRAS_PICTURE);
}

void CScreen::LoadTrackRects() {
  for (uint32_t k = 0; k < kMusicTrackCount; ++k) {
    MusicTrackSlot& slot = Extras.tracks[k];
    // Reset first, so a track without a title keeps no rectangle from an earlier load.
    slot = MusicTrackSlot{};
    const MusicTrackRec& rec = Extras.music->tracks[k];
    if (rec.title.Empty()) continue;
    slot.used = 1;
    slot.markRect = ReadSysRect(rec.markRect);
    slot.hitRect = ReadSysRect(rec.hitRect);
  }
}

void CScreen::RegisterTrackHits(CInputState* input) {
  if (!input) return;
  // Stops at the first unused slot: with titles at 0, 1 and 3, only tracks 0 and 1 can be chosen.
  for (uint32_t k = 0; k < kMusicTrackCount && Extras.tracks[k].used; ++k) {
    const RECT& r = Extras.tracks[k].hitRect;
    input->AddHitRect(HIT_FIRST_TRACK + k, r.left, r.top, r.right, r.bottom);
  }
}

void CScreen::RemoveTrackHits(CInputState* input) {
  if (!input) return;
  // Covers every possible track id, so it does not depend on which slots are in use now.
  for (uint32_t k = 0; k < kMusicTrackCount; ++k) input->RemoveHitArea(HIT_FIRST_TRACK + k);
}

// One mark image serves all tracks and is moved to the rectangle of the one under the cursor. It
// is taken down first, so an id outside the track range leaves no mark.
void CScreen::UpdateTrackHover(int32_t id, bool) {
  ReleaseSprite(&Extras.mark.SpriteId);
  const int32_t k = id - static_cast<int32_t>(HIT_FIRST_TRACK);
  if (k < 0 || k >= static_cast<int32_t>(kMusicTrackCount)) return;
  Extras.mark.SpriteId = DrawPartInto(Extras.mark, Extras.tracks[k].markRect, Z_EXTRAS_LABEL);
}

void CScreen::LoadTrackMark() {
  ReleaseTrackMark();
  // The mark comes from the same group in every StartMode, unlike the panel frames and the button.
  LoadSysPart(Extras.mark, TrackGroup(), SJ("記号"));
}

void CScreen::ReleaseTrackMark() { ReleaseExtrasPart(Extras.mark); }

void CScreen::LoadMusicButton(uint32_t startMode) {
  ReleaseMusicButton();
  const std::string* group = MusicPanelGroup(startMode);
  if (!group) return;
  for (uint32_t i = 0; i < MUSIC_BUTTON_PART_COUNT; ++i) LoadSysPart(Extras.musicButton[i], *group, kMusicButtonNames[i]);
}

void CScreen::ReleaseMusicButton() {
  for (CImagePart& part : Extras.musicButton) ReleaseExtrasPart(part);
  ReleaseSprite(&Extras.musicButtonSpriteId);
}

void CScreen::RegisterMusicButtonHit(CInputState* input) {
  CImagePart& button = Extras.musicButton[MUSIC_BUTTON_CLOSED_HOVER];
  // The closed-list hover picture shapes the hit area even while the list is open. A StartMode
  // without a panel loads no picture, so it gets no hit area.
  if (input && button.Image.HasPixels()) input->AddHitImage(HIT_MUSIC_ROOM, &button.Image, false);
}

void CScreen::RemoveMusicButtonHit(CInputState* input) {
  if (input) input->RemoveHitArea(HIT_MUSIC_ROOM);
}

void CScreen::UpdateMusicButtonHover(bool listClosed, int32_t id, bool pressed) {
  ReleaseSprite(&Extras.musicButtonSpriteId);
  if (id != static_cast<int32_t>(HIT_MUSIC_ROOM)) return;
  // The list's state picks the pair of faces and a press moves to the second of it.
  const uint32_t face = (listClosed ? MUSIC_BUTTON_CLOSED_HOVER : MUSIC_BUTTON_OPEN_HOVER) + (pressed ? 1 : 0);
  CImagePart& part = Extras.musicButton[face];
  Extras.musicButtonSpriteId = DrawPartInto(part, part.Image.rect, Z_MUSIC_BUTTON);
}
