// The picture gallery's states: from the extras menu with the music-room button, and from
// the start-point title with the track list built in. Both take the same pages and entries.
#include "game/Game.h"

namespace {

constexpr uint8_t kOpenFadeFrames = 10;
constexpr uint8_t kPageFadeFrames = 3;

// The range is half open: with first 100 and count 3, ids 100 to 102 pass and 103 does not. The
// bounds are cast to signed so that a negative id fails instead of turning into a large unsigned
// number.
bool InRange(int32_t id, uint32_t first, uint32_t count) {
  return id >= static_cast<int32_t>(first) && id < static_cast<int32_t>(first + count);
}

}  // namespace

// Builds the page that GalleryPage holds at the call, so a caller changing pages must set it
// beforehand. The intro state installed here goes on to the loop of the same form.
void CGame::OpenGalleryScreen(host::Window* window, uint8_t fadeFrames, bool withTracks) {
  PrepareExtrasScreen();
  if (withTracks) {
    Screen.BuildGalleryWithTracks(window, EventSeenList, CharacterSeenList, CurrentTrack, GalleryPage, StartMode,
                                  fadeFrames);
    CurrentState = &CGame::StateGalleryWithTracksIntro;
  } else {
    Screen.BuildGallery(window, EventSeenList, CharacterSeenList, CurrentTrack, GalleryPage, StartMode, fadeFrames);
    CurrentState = &CGame::StateGalleryIntro;
  }
}

bool CGame::StepGalleryIntro(host::Window* window, bool withTracks) {
  if (!Screen.ExtrasCrossFadeStep(window, 0)) return PaceFrame();
  if (withTracks) {
    Screen.RegisterGalleryWithTracksHits(window, &InputState);
    CurrentState = &CGame::StateGalleryWithTracks;
  } else {
    Screen.RegisterGalleryHits(window, &InputState);
    CurrentState = &CGame::StateGallery;
  }
  return false;
}

// Serves page changes and the way back; opening the viewer uses separate close calls in
// RunGallery.
void CGame::CloseGalleryScreen(host::Window* window, bool withTracks) {
  if (withTracks) {
    Screen.CloseGalleryWithTracks(window, &InputState);
  } else {
    Screen.CloseGallery(window, &InputState);
  }
}

// Back: the extras menu, or the title for the gallery of the start-point title.
void CGame::LeaveGallery(host::Window* window, bool withTracks) {
  SoundManager.PlaySystemSound("sys_003");
  CloseGalleryScreen(window, withTracks);
  if (withTracks) {
    ReturnToTitle(window);
  } else {
    EnterExtrasMenu(window);
  }
}

// One frame of the loop. The cancel input is read last, so a page, entry, track or music-room pick
// released in the same frame wins over it, unlike in the extras menu.
bool CGame::RunGallery(host::Window* window, bool withTracks) {
  const int32_t id = ExtrasDecide();
  if (InRange(id, HIT_GALLERY_FIRST_PAGE, kGalleryPageCount)) {
    const uint32_t page = static_cast<uint32_t>(id) - HIT_GALLERY_FIRST_PAGE;
    // The page shown already: nothing, not even a sound.
    if (page != GalleryPage) {
      SoundManager.PlaySystemSound("sys_002");
      CloseGalleryScreen(window, withTracks);
      // Set between the two calls: the old page is closed by now, and the build that follows reads
      // the new number.
      GalleryPage = page;
      OpenGalleryScreen(window, kPageFadeFrames, withTracks);
      // The intro is now the current state, so the loop must not step the gallery in this frame.
      return true;
    }
  } else if (InRange(id, HIT_GALLERY_FIRST_ENTRY, kGalleryEntryCount)) {
    SoundManager.PlaySystemSound("sys_002");
    // Stored before the viewer starts, because the viewer takes its pictures from this entry.
    GalleryEntry = static_cast<uint32_t>(id) - HIT_GALLERY_FIRST_ENTRY;
    if (withTracks) {
      Screen.CloseGalleryWithTracksForViewer(window, &InputState);
    } else {
      Screen.CloseGalleryForViewer(window, &InputState);
    }
    // Leaves none of the gallery's hit areas or saved sets behind for the viewer.
    InputState.ClearHitAreas();
    InputState.ClearSavedHitAreas();
    if (withTracks) {
      StartCgViewerWithTracks(window);
    } else {
      StartCgViewer(window);
    }
    return true;
  } else if (withTracks && InRange(id, HIT_FIRST_TRACK, kMusicTrackCount)) {
    // A track pick stays on this screen, so control falls through to the step below, which gets
    // CurrentTrack as it is after the pick.
    SelectTrack(window, static_cast<uint32_t>(id) - HIT_FIRST_TRACK);
  } else if (!withTracks && id == static_cast<int32_t>(HIT_MUSIC_ROOM)) {
    SoundManager.PlaySystemSound("sys_002");
    OpenMusicRoom(window);
    return true;
  } else if (id == static_cast<int32_t>(HIT_GALLERY_RETURN) || ExtrasCancel()) {
    LeaveGallery(window, withTracks);
    return true;
  }
  if (withTracks) {
    Screen.StepGalleryWithTracks(window, &InputState, CurrentTrack, GalleryPage);
  } else {
    Screen.StepGallery(window, &InputState, CurrentTrack, GalleryPage);
  }
  return PaceFrame();
}

// ---- From the extras menu ----

void CGame::EnterGalleryFromExtras(host::Window*) {
  // The page is reset on entry and not in the open state, which builds whatever page is set.
  GalleryPage = 0;
  CurrentState = &CGame::StateOpenGallery;
}

bool CGame::StateOpenGallery(host::Window* window) {
  OpenGalleryScreen(window, kOpenFadeFrames, false);
  return false;
}

bool CGame::StateGalleryIntro(host::Window* window) { return StepGalleryIntro(window, false); }

// A state handler receives only the window, so each form has its own thin states that fix
// withTracks for the shared code.
bool CGame::StateGallery(host::Window* window) { return RunGallery(window, false); }

// ---- From the start-point title ----

void CGame::EnterGallery(host::Window*) {
  GalleryPage = 0;
  CurrentState = &CGame::StateOpenGalleryWithTracks;
}

// False makes the intro installed by the opening run in this same frame.
bool CGame::StateOpenGalleryWithTracks(host::Window* window) {
  OpenGalleryScreen(window, kOpenFadeFrames, true);
  return false;
}

bool CGame::StateGalleryWithTracksIntro(host::Window* window) { return StepGalleryIntro(window, true); }

bool CGame::StateGalleryWithTracks(host::Window* window) { return RunGallery(window, true); }
