// The music panel over the gallery (StartMode 0 and 1): nine frames opening it, the track
// list while it is open, nine frames closing it.
#include <cstdio>

#include "platform/frame/InputState.h"
#include "screens/Screen.h"

namespace {

constexpr uint32_t kLastPanelFrame = kMusicPanelFrameCount - 1;

}  // namespace

// Prepares the opening: StepMusicPanelOpen needs the frames and the zeroed counter set here. The
// hit areas go first, so nothing can be chosen until RegisterMusicPanelHits.
void CScreen::OpenMusicPanel(CInputState* input, uint32_t startMode) {
  if (input) input->ClearHitAreas();
  ReleaseSprite(&Extras.musicButtonSpriteId);
  ReleaseSprite(&Extras.mark.SpriteId);
  ReleaseSprite(&Extras.panelSpriteId);
  const std::string* group = MusicPanelGroup(startMode);
  for (uint32_t i = 0; i < kMusicPanelFrameCount; ++i) {
    ReleaseExtrasPart(Extras.panelFrames[i]);
    char name[4];
    // The parts are named from 1, so frame 0 loads "01" and frame 8 loads "09".
    std::snprintf(name, sizeof name, "%02u", i + 1);
    if (group) LoadSysPart(Extras.panelFrames[i], *group, name);
  }
  LoadTrackRects();
  LoadTrackMark();
  Extras.frameCounter = 0;
}

// Frame [counter] in place of the one shown.
void CScreen::ShowPanelFrame(host::Window* window) {
  ReleaseSprite(&Extras.panelSpriteId);
  // A counter past the last frame falls back to frame 0 instead of reading outside the array.
  CImagePart& frame = Extras.panelFrames[Extras.frameCounter < kMusicPanelFrameCount ? Extras.frameCounter : 0];
  Extras.panelSpriteId = DrawPartInto(frame, frame.Image.rect, Z_MUSIC_PANEL);
  MainScene.Render(window);
}

bool CScreen::StepMusicPanelOpen(host::Window* window, uint8_t skip) {
  if (skip) Extras.frameCounter = kLastPanelFrame;
  ShowPanelFrame(window);
  // True on the call that shows frame 8, the ninth without a skip. The counter is then 9, and
  // BeginCloseMusicPanel sets it back to 8.
  return Extras.frameCounter++ >= kLastPanelFrame;
}

// Runs the same frames from 8 down to 0 and returns true once frame 0 has been shown; a skip goes
// straight there.
bool CScreen::StepMusicPanelClose(host::Window* window, uint8_t skip) {
  if (skip) Extras.frameCounter = 0;
  ShowPanelFrame(window);
  if (Extras.frameCounter == 0) return true;
  --Extras.frameCounter;
  return false;
}

void CScreen::RegisterMusicPanelHits(CInputState* input) {
  if (!input) return;
  input->AddHitImage(HIT_GALLERY_RETURN, &Extras.returnHover.Image, false);
  RegisterMusicButtonHit(input);
  RegisterTrackHits(input);
}

void CScreen::StepMusicRoom(host::Window* window, int32_t currentTrack, CInputState* input) {
  const bool pressed = DecideHeldOrReleased(input);
  const int32_t selected = input ? input->GetSelectedId() : 0;
  // False selects the button's open-list faces, as the list is showing.
  UpdateMusicButtonHover(false, selected, pressed);
  ShowTrackTitle(currentTrack);
  DrawGalleryReturnFace(selected, pressed);
  UpdateTrackHover(selected, pressed);
  MainScene.Render(window);
}

// The panel's own sprite stays up, so the closing starts from the open panel without a gap.
void CScreen::BeginCloseMusicPanel(CInputState* input) {
  if (input) input->ClearHitAreas();
  ReleaseSprite(&Extras.musicButtonSpriteId);
  ReleaseSprite(&Extras.mark.SpriteId);
  Extras.frameCounter = kLastPanelFrame;
}

void CScreen::FinishMusicPanel(CInputState* input) {
  // The sprite goes before the frame image it was drawn from.
  ReleaseSprite(&Extras.panelSpriteId);
  for (CImagePart& frame : Extras.panelFrames) ReleaseExtrasPart(frame);
  ReleaseTrackMark();
  RemoveTrackHits(input);
  // Gives the gallery back the hit areas that opening the panel removed.
  RegisterGalleryHits(nullptr, input);
}
