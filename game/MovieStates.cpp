// The script's movie: it plays over the whole window until its end or a decide press.
#include <string>

#include "game/Game.h"

bool CGame::PlayMovie(host::Window* window, const std::string& file) {
  SoundManager.StopAll();
  Screen.ReleaseMessageWindow(&InputState);
  Screen.MainScene.Render(window);
  if (!StartMovie(file)) return false;
  CurrentState = &CGame::StateWaitMovie;
  return true;
}

bool CGame::StateWaitMovie(host::Window*) {
  // The frame ends without waiting: the movie keeps its own time.
  if (IsMovieDone()) CurrentState = &CGame::Op_PassThrough;
  return true;
}
