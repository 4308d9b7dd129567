#include "game/Game.h"
#include <SDL.h>

#include "host/gtk/GtkBackend.h"
#include "host/gtk/SdlAudio.h"
#include "platform/EntryPoint.h"

int main(int argc, char** argv) {
  // The toolkit first; the game object lives strictly inside its lifetime.
  host::GtkBackend backend(argc, argv);
  if (!backend.IsReady()) return 1;
  host::SetBackend(&backend);
  // Sound output: SDL's audio subsystem only (never its video); without it the game is silent.
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  int code = 0;
  {
    host::SdlAudioDevice audio;
    host::ScopedAudioDevice installedAudio(audio);
    CGame game;
    code = WinMain(game, nullptr, 1);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  host::SetBackend(nullptr);
  return code;
}
