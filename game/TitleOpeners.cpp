// The screens the title opens that this build does not have yet. Each stands in until its
// screen exists: the title stays, or (when it was already closed for the screen) is built
// again.
#include "game/Game.h"

// The config screen of the title: the title was closed for it, so it comes back.
void CGame::OpenConfigFromTitle(host::Window* window) { ReturnToTitle(window); }

// The extras menu of the five-button title.
void CGame::EnterExtrasMenu(host::Window*) {}

// The gallery with the music tracks, and the hidden list, of the start-point title.
void CGame::EnterGallery(host::Window*) {}
void CGame::EnterHiddenList(host::Window*) {}
