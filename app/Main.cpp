#include <SDL.h>

#include "game/Game.h"
#include "host/Movie.h"
#include "host/alsa/AlsaMixer.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/SdlAudio.h"
#include "host/sdl/SdlPads.h"
#include "program/EntryPoint.h"

int main(int argc, char** argv) {
  // The toolkit first; the game object lives strictly inside its lifetime.
  host::GtkBackend backend(argc, argv);
  if (!backend.IsReady()) return 1;
  host::SetBackend(&backend);
  // Controllers and their rumble only: SDL never opens a window or touches the display.
  // They are read whichever window has the focus; the game decides what to do with them.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC) != 0) SDL_Init(SDL_INIT_JOYSTICK);
  SDL_JoystickEventState(SDL_IGNORE);  // states are polled once per frame, not queued
  // Sound output: SDL's audio subsystem only (never its video); without it the game is silent.
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  // Movies: the media framework outlives the game object, whose player stops every stream.
  host::MovieFramework movies(argc, argv);
  int code = 0;
  {
    host::SdlAudioDevice audio;
    host::ScopedAudioDevice installedAudio(audio);
    host::SdlPads pads;
    host::ScopedPads installedPads(pads);
    // The sound card's own volumes, which the settings dialog shows and changes.
    host::AlsaSystemMixer mixer;
    host::SetSystemMixer(&mixer);
    CGame game;
    code = WinMain(game);
    host::SetSystemMixer(nullptr);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_Quit();
  host::SetBackend(nullptr);
  return code;
}
