#include <SDL.h>
#include <gtk/gtk.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

#include "game/Game.h"
#include "host/Movie.h"
#include "host/alsa/AlsaMixer.h"
#include "host/gtk/GtkBackend.h"
#include "host/gtk/SdlAudio.h"
#include "host/sdl/SdlPads.h"
#include "program/EntryPoint.h"

namespace {

// Pictures, frames and the archives' read blocks are large blocks that come and go as
// scenes change. A fixed threshold puts every such block in its own mapping, given back
// when it is freed; glibc's sliding threshold would move them onto the heap after the
// first was freed, where each freed one stays resident between the blocks still in use.
constexpr int kOwnMappingBytes = 256 * 1024;

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  // One heap for every thread: the toolkit's, the sound card's and the media framework's
  // threads allocate little, and an arena of their own each kept about 2 MB resident.
  mallopt(M_ARENA_MAX, 1);
  // The toolkit first; the game object lives strictly inside its lifetime.
  host::GtkBackend backend(argc, argv);
  if (!backend.IsReady()) {
    const char* name = gdk_get_display_arg_name();
    if (!name) name = std::getenv("WAYLAND_DISPLAY");
    if (!name) name = std::getenv("DISPLAY");
    if (name && *name) {
      std::fprintf(stderr, "corvanel3: cannot open the display %s: the game needs a desktop to show its window\n", name);
    } else {
      std::fprintf(stderr, "corvanel3: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): the game needs a desktop to show its window\n");
    }
    return 1;
  }
  host::SetBackend(&backend);
  // Controllers and their rumble only: SDL never opens a window or touches the display.
  // They are read whichever window has the focus; the game decides what to do with them.
  // Termination signals are the backend's (they end the game as closing the window does),
  // not SDL's, which would only queue a quit event nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC) != 0) SDL_Init(SDL_INIT_JOYSTICK);
  SDL_JoystickEventState(SDL_IGNORE);  // states are polled once per frame, not queued
  // Movies: the media framework outlives the game object, whose player stops every stream.
  host::MovieFramework movies;
  int code = 0;
  {
    // Sound output: SDL's audio only (never its video); without it the game is silent.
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
  SDL_Quit();
  host::SetBackend(nullptr);
  return code;
}
