// The gallery's viewer: the chosen entry's seen pictures one after another, a decide for
// the next; after the last one, or on cancel, the gallery again at its page. No sounds.
#include "game/Game.h"

namespace {

constexpr uint8_t kPictureFadeFrames = 5;

}  // namespace

void CGame::ShowNextPictureOrGallery(host::Window* window, bool first, bool withTracks) {
  if (first) ViewerNextVariant = 0;
  if (Screen.ShowNextCgVariant(window, GalleryPage, GalleryEntry, &ViewerNextVariant, kPictureFadeFrames)) {
    CurrentState = withTracks ? &CGame::StateCgViewerWithTracksIntro : &CGame::StateCgViewerIntro;
    return;
  }
  // Nothing (more) to show: an entry without a seen picture does not leave the player on
  // an empty screen either.
  Screen.CloseCgViewer(window);
  CurrentState = withTracks ? &CGame::StateOpenGalleryWithTracks : &CGame::StateOpenGallery;
}

bool CGame::StepViewerIntro(host::Window* window, bool withTracks) {
  if (!Screen.ExtrasCrossFadeStep(window, 0)) return PaceFrame();
  CurrentState = withTracks ? &CGame::StateCgViewerWithTracks : &CGame::StateCgViewer;
  return false;
}

bool CGame::RunViewer(host::Window* window, bool withTracks) {
  if (InputState.ReleasedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE) {
    ShowNextPictureOrGallery(window, false, withTracks);
    return true;
  }
  if (ExtrasCancel()) {
    Screen.CloseCgViewer(window);
    CurrentState = withTracks ? &CGame::StateOpenGalleryWithTracks : &CGame::StateOpenGallery;
    return true;
  }
  return PaceFrame();
}

void CGame::StartCgViewer(host::Window* window) { ShowNextPictureOrGallery(window, true, false); }

void CGame::StartCgViewerWithTracks(host::Window* window) { ShowNextPictureOrGallery(window, true, true); }

bool CGame::StateCgViewerIntro(host::Window* window) { return StepViewerIntro(window, false); }

bool CGame::StateCgViewer(host::Window* window) { return RunViewer(window, false); }

bool CGame::StateCgViewerWithTracksIntro(host::Window* window) { return StepViewerIntro(window, true); }

bool CGame::StateCgViewerWithTracks(host::Window* window) { return RunViewer(window, true); }
