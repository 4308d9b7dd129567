/*
 * Plays a movie in the main window with sound stopped and the game menus off. StartMovie pushes
 * the menu state, and StopMovie pops it, called from IsMovieDone at the end or on a return press.
 */
#include "game/Game.h"

bool CGame::StartMovie(const std::string& path) {
  SoundManager.StopAll();
  InputState.ResetEdges();
  PushMenuState();
  EnableAllGameMenus(false);
  if (MoviePlayer.Open(g_mainWnd, 0, 0, 0, 0) && MoviePlayer.Load(path) && MoviePlayer.Play()) return true;
  // A failed start also ends here, so the push above gets its pop.
  StopMovie();
  return false;
}

bool CGame::IsMovieDone() {
  const bool pressed = InputState.PressedBy(INPUT_CODE_RETURN) != INPUT_DEVICE_NONE;
  if (MoviePlayer.GetDuration() > MoviePlayer.GetPosition() && !pressed) return false;
  StopMovie();
  return true;
}

bool CGame::StopMovie() {
  MoviePlayer.Stop();
  // The video window goes and the window repaints the game's frame.
  MoviePlayer.Release();
  InputState.ResetEdges();
  InputState.ShowMouseCursor();
  PopMenuState();
  return true;
}
