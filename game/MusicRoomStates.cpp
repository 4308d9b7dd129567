// The music room: the panel over the gallery opens, a track chosen plays its music, the
// panel closes back to the gallery. And the choice of a track, which the gallery of the
// start-point title shares.
#include "game/Game.h"

void CGame::SelectTrack(host::Window* window, uint32_t track) {
  if (static_cast<int32_t>(track) == CurrentTrack) return;
  SoundManager.PlaySystemSound("sys_002");
  // Track k is music number k + 1. The title shows what plays: a track whose music cannot
  // be played (no such number, a missing file) leaves no track current.
  const std::string path = MusicTablePath(static_cast<int32_t>(track) + 1);
  const bool playing = !path.empty() && SoundManager.PlayBGM(window, path, 1, 0);
  CurrentTrack = playing ? static_cast<int32_t>(track) : -1;
}

void CGame::OpenMusicRoom(host::Window*) { CurrentState = &CGame::StateOpenMusicRoom; }

bool CGame::StateOpenMusicRoom(host::Window*) {
  Screen.OpenMusicPanel(&InputState, StartMode);
  CurrentState = &CGame::StateMusicRoomOpening;
  return false;
}

bool CGame::StateMusicRoomOpening(host::Window* window) {
  if (Screen.StepMusicPanelOpen(window, 0)) {
    Screen.RegisterMusicPanelHits(&InputState);
    CurrentState = &CGame::StateMusicRoom;
  }
  return PaceFrame();
}

bool CGame::StateMusicRoom(host::Window* window) {
  const int32_t id = ExtrasDecide();
  const int32_t track = id - static_cast<int32_t>(HIT_FIRST_TRACK);
  if (track >= 0 && track < static_cast<int32_t>(kMusicTrackCount)) {
    SelectTrack(window, static_cast<uint32_t>(track));
  } else if (id == static_cast<int32_t>(HIT_MUSIC_ROOM)) {
    SoundManager.PlaySystemSound("sys_003");
    CloseMusicRoom(window);
    return true;
  } else if (id == static_cast<int32_t>(HIT_GALLERY_RETURN)) {
    SoundManager.PlaySystemSound("sys_003");
    Screen.FinishMusicPanel(&InputState);
    Screen.CloseGallery(window, &InputState);
    EnterExtrasMenu(window);
    return true;
  } else if (ExtrasCancel()) {
    CloseMusicRoom(window);
    return true;
  }
  Screen.StepMusicRoom(window, CurrentTrack, &InputState);
  return PaceFrame();
}

void CGame::CloseMusicRoom(host::Window*) { CurrentState = &CGame::StateBeginCloseMusicRoom; }

bool CGame::StateBeginCloseMusicRoom(host::Window*) {
  Screen.BeginCloseMusicPanel(&InputState);
  CurrentState = &CGame::StateMusicRoomClosing;
  return false;
}

bool CGame::StateMusicRoomClosing(host::Window* window) {
  if (Screen.StepMusicPanelClose(window, 0)) CurrentState = &CGame::StateFinishMusicRoom;
  return PaceFrame();
}

bool CGame::StateFinishMusicRoom(host::Window*) {
  Screen.FinishMusicPanel(&InputState);
  CurrentState = &CGame::StateGallery;
  return false;
}
