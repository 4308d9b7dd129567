// The screens the title opens that this build does not have yet. Each stands in until its
// screen exists: the title stays.
#include "game/Game.h"

// The extras menu of the five-button title.
void CGame::EnterExtrasMenu(host::Window*) {}

// The gallery with the music tracks, and the hidden list, of the start-point title.
void CGame::EnterGallery(host::Window*) {}
void CGame::EnterHiddenList(host::Window*) {}
